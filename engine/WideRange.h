// SPDX-License-Identifier: GPL-3.0-or-later
// The wide-range data set of the per-species properties, from 200 K to at least 3000 K:
// heat capacity and enthalpy from NASA 7-coefficient polynomials, viscosity from
// Chapman-Enskog theory (Lennard-Jones potential, Neufeld's collision integral; Chung et al.'s
// form for the polar H2O and CH3OH) and conductivity by Chung et al. (1988), except inside the
// ranges of the reference correlations that beat it (water, hydrogen, methanol, propane and the
// butanes; ReferenceWindows in WideRange.cpp). The sources of
// every number are listed in WideRange.cpp and docs/wide-range-sources.md.
#pragma once

#include "engine/DataSet.h"
#include "engine/PropertyState.h"

#include <array>

namespace keld {

//! Temperature limits of the polynomials' two intervals. Units: K.
inline constexpr double WideLowestTemperature = 200.0;
inline constexpr double WideIntervalBreak = 1000.0;

//! The NASA 7-coefficient polynomial of a species: a1..a7 of the interval below 1000 K (Low)
//! and of the one from 1000 to 6000 K (High). Cp/R = a1 + a2 T + a3 T^2 + a4 T^3 + a5 T^4,
//! H/(RT) = a1 + a2 T/2 + a3 T^2/3 + a4 T^3/4 + a5 T^4/5 + a6/T (heat of formation at 298.15 K
//! included), S/R = a1 ln T + a2 T + a3 T^2/2 + a4 T^3/3 + a5 T^4/4 + a7 at 1 bar.
struct NasaPolynomial {
    std::array<double, 7> Low;
    std::array<double, 7> High;
};

//! The polynomial of one of the twelve species the wide set uses (its sources in WideRange.cpp).
NasaPolynomial WideNasaPolynomial(int species);

//! Conductivity, viscosity, Cp, enthalpy and Prandtl number of every species at
//! state.Temperature from the wide-range set:
//! Cp = R*(a1 + a2 T + a3 T^2 + a4 T^3 + a5 T^4) [J/(mol K)] with the coefficients of the
//! interval holding T (T < 1000 K: the low one);
//! H = R*(a1 T + a2 T^2/2 + a3 T^3/3 + a4 T^4/4 + a5 T^5/5 + a6) - the same at 298.15 K [J/mol],
//! exactly 0 at 298.15 K;
//! mu = C sqrt(T)/Omega(T/eps) [Pa s], Omega Neufeld's fit
//! 1.16145 T*^-0.14874 + 0.52487 exp(-0.77320 T*) + 2.16178 exp(-2.43787 T*);
//! lambda = 3.75 Psi mu R/M [W/(m K)], Psi of Chung et al. from Cv/R, omega and T/Tc;
//! Pr = Cp*1000*mu/lambda/M, as the standard set. Throws ArithmeticError, leaving the state
//! unchanged, when a result would not be finite.
void CalcWideSpeciesProperties(PropertyState& state);

//! The per-species properties from the chosen data set, whatever the settings choose.
//! DataSet::Standard is exactly CalcStandardSpeciesProperties(state, settings); the wide set
//! reads no settings.
void CalcSpeciesProperties(PropertyState& state, const SpeciesSettings& settings, DataSet dataSet);

} // namespace keld
