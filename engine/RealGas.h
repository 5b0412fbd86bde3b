// SPDX-License-Identifier: GPL-3.0-or-later
// How far the real gas departs from the ideal one at a calculated state: the compressibility
// factor from second and third virial coefficients (Tsonopoulos, Orbey and Vera), the residual
// heat capacity from the second (Tsonopoulos), the
// dense-gas excess of viscosity (Jossi, Stiel and Thodos) and of conductivity (Stiel and
// Thodos). An estimate that says where the ideal-gas results stop being true, not a correction:
// the results shown stay those of the ideal gas.
#pragma once

#include "engine/PropertyState.h"

#include <optional>

namespace keld {

//! The mixture properties whose ideal-gas value the real gas leaves by more than its tolerance.
enum IdealGasBits : unsigned {
    IdealGasDensity = 1,
    IdealGasCp = 2,
    IdealGasConductivity = 4,
    IdealGasViscosity = 8,
};

//! Tolerances of the departures, those the correlation ranges are judged by: density and cp
//! 2 %, viscosity 5 %, conductivity 8 %.
inline constexpr double IdealGasDensityTolerance = 0.02;
inline constexpr double IdealGasCpTolerance = 0.02;
inline constexpr double IdealGasViscosityTolerance = 0.05;
inline constexpr double IdealGasConductivityTolerance = 0.08;

//! Acentric factor and critical compressibility factor of each species (Poling, Prausnitz,
//! O'Connell, The Properties of Gases and Liquids, 5th ed., McGraw-Hill 2001, Appendix A).
struct RealGasParameters {
    double AcentricFactor;
    double CriticalCompressibility;
};
extern const PerSpecies<RealGasParameters> RealGasTable;

//! Second virial coefficient [m3/mol] of the pair i, j at temperatureK [K] from the critical
//! constants of state (Tc in K, Pc in MPa), Tsonopoulos, AIChE J. 20 (1974) 263:
//! B Pc/(R Tc) = f0(Tr) + omega f1(Tr),
//! f0 = 0.1445 - 0.330/Tr - 0.1385/Tr^2 - 0.0121/Tr^3 - 0.000607/Tr^8,
//! f1 = 0.0637 + 0.331/Tr^2 - 0.423/Tr^3 - 0.008/Tr^8;
//! for i != j the combining rules Tcij = sqrt(Tci Tcj), omegaij = (omegai + omegaj)/2,
//! Zcij = (Zci + Zcj)/2, Vcij = ((Vci^(1/3) + Vcj^(1/3))/2)^3 with Vc = Zc R Tc/Pc, and
//! Pcij = Zcij R Tcij/Vcij (Poling et al., 5th ed., section 5-4). The second derivative with
//! respect to the temperature [m3/(mol K2)] goes to *secondDerivative when it is not null.
double SecondVirialCoefficient(const PropertyState& state, int i, int j, double temperatureK,
                               double* secondDerivative = nullptr);

//! Third virial coefficient [m6/mol2] of the pair i, j at temperatureK [K], Orbey and Vera,
//! AIChE J. 29 (1983) 107: C Pc^2/(R Tc)^2 = g0(Tr) + omega g1(Tr),
//! g0 = 0.01407 + 0.02432/Tr^2.8 - 0.00313/Tr^10.5,
//! g1 = -0.02676 + 0.0177/Tr^2.8 + 0.04/Tr^3 - 0.003/Tr^6 - 0.00228/Tr^10.5,
//! with the pair's constants of SecondVirialCoefficient; a mixture takes
//! C = sum y_i y_j y_k (C_ij C_jk C_ik)^(1/3) (Orbey and Vera).
double ThirdVirialCoefficient(const PropertyState& state, int i, int j, double temperatureK);

struct RealGasDeparture {
    //! Z = P/(rho R T), rho the gas-like root of Z = 1 + B rho + C rho^2 (the virial equation
    //! in the density to its third coefficient). None where the series has no such root, beyond
    //! what it can say; every property is marked then.
    std::optional<double> Compressibility;
    double Density = 0;      //!< rho/rho_ideal - 1 = 1/Z - 1
    double Cp = 0;           //!< cp_residual/cp_ideal, cp_residual = -P T d2B/dT2 per mole
    double Viscosity = 0;    //!< (mu - mu_ideal)/mu_ideal
    double Conductivity = 0; //!< (lambda - lambda_ideal)/lambda_ideal
    unsigned Bits = 0;       //!< IdealGasBits of the departures beyond their tolerance
};

//! The departures of a state whose mixture properties were calculated (CalcOk). The dense-gas
//! terms take the pseudo-critical constants of the mixture, Tcm = sum y Tc, Zcm = sum y Zc,
//! Vcm = sum y Vc, Pcm = Zcm R Tcm/Vcm, M = sum y M, and the reduced density
//! rho_r = Vcm rho (Poling et al., 5th ed., sections 9-7 and 10-5). Viscosity, Jossi,
//! Stiel and Thodos, AIChE J. 8 (1962) 59: [(mu - mu0) xi + 1e-4]^(1/4) = 0.1023 +
//! 0.023364 rho_r + 0.058533 rho_r^2 - 0.040758 rho_r^3 + 0.0093324 rho_r^4, mu in cP,
//! xi = Tc^(1/6) M^(-1/2) Pc^(-2/3), Pc in atm; taken here as the difference to its value at
//! rho_r = 0, so that the excess vanishes with the density as a dense-gas excess does.
//! Conductivity, Stiel and Thodos, AIChE J. 10 (1964) 26: (lambda - lambda0) Gamma Zc^5 =
//! 1.22e-2 [exp(0.535 rho_r) - 1] (rho_r < 0.5), 1.14e-2 [exp(0.67 rho_r) - 1.069]
//! (rho_r < 2), 2.60e-3 [exp(1.155 rho_r) + 2.016] above, lambda in W/(m K),
//! Gamma = 210 (Tc M^3/Pc^4)^(1/6), Pc in bar.
RealGasDeparture IdealGasDeparture(const PropertyState& state);

} // namespace keld
