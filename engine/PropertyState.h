// SPDX-License-Identifier: GPL-3.0-or-later
// The property state of a mixture and the two calculation steps over it: the per-species
// properties (fractions, heat capacity, conductivity, viscosity, Prandtl number, enthalpy) and
// the ten mixture properties (Wilke viscosity, Wassiljewa/Mason-Saxena conductivity, ...).
// The main window's state and RPropState snapshots share these routines.
#pragma once

#include "engine/SpeciesTable.h"

#include <cstdint>

namespace keld {

//! Status bits of the engine's calculation steps; the calculation driver adds its own codes.
enum CalcStatus : int {
    CalcOk = 0,
    CalcNoGas = 8,      //!< the amounts add up to zero
    CalcMixFailed = 16, //!< a species with an amount IsImpossible, or a viscosity ratio of the
                        //!< mixing rule is not positive
};

inline constexpr int MixPropCount = 10;

struct PropertyState {
    std::int32_t SpeciesCount = keld::SpeciesCount;
    double Pressure = 0;                                    //!< Units: Pa.
    double Temperature = 0;                                 //!< Units: K.
    PerSpecies<double> MolarMass = SpeciesTable::MolarMass; //!< Units: kg/kmol.
    PerSpecies<double> MoleFraction{};
    PerSpecies<double> MassFraction{};
    PerSpecies<double> Cp{};           //!< Units: J/(mol K).
    PerSpecies<double> Conductivity{}; //!< Units: W/(m K).
    PerSpecies<double> Viscosity{};    //!< Units: Pa s.
    PerSpecies<double> Prandtl{};
    PerSpecies<double> Enthalpy{}; //!< Above 298.15 K. Units: J/mol.
    PerSpecies<double> CriticalPressure = SpeciesTable::CriticalPressure;       //!< Units: MPa.
    PerSpecies<double> CriticalTemperature = SpeciesTable::CriticalTemperature; //!< Units: K.
    double MixMolarMass = 0;                                                    //!< Units: kg/kmol.
    double MixDensity = 0;                                                      //!< Units: kg/m3.
    double MixCp = 0;                 //!< Units: J/(kg K).
    double MixConductivity = 0;       //!< Units: W/(m K).
    double MixViscosity = 0;          //!< Units: Pa s.
    double MixKinematicViscosity = 0; //!< Units: m2/s.
    double MixGasConstant = 0;        //!< Units: J/(kg K).
    double MixPrandtl = 0;
    double MixPrandtlEucken = 0;
    double MixEnthalpy = 0; //!< Above 298.15 K. Units: J/kg.
    //! The sums of the mixing rules, written with the seven mixture values above on success:
    //! D_i = sum_j x_j*1.065*phi_ij (1 for j = i), by which x_i*lambda_i divides, and E_i =
    //! sum_j x_j*phi_ij, by which x_i*mu_i divides. Only the species with a fraction other than
    //! zero have theirs; the others hold 0.
    PerSpecies<double> MixConductivityDivisor{};
    PerSpecies<double> MixViscosityDivisor{};
    //! Wilke's parameters of the same calculation, [j][i] of species i with partner j:
    //! MixWilkeRoot[j][i] = sqrt(mu_i/mu_j)*(M_j/M_i)^0.25 and MixWilkeParameter[j][i] = phi_ij =
    //! (1 + that)^2/sqrt(8*(1 + M_i/M_j)), of every pair of different species with a fraction
    //! other than zero, valid after CalcOk; the other entries, and all of them after a failure,
    //! are unspecified (the calculation writes them as it goes). A new state holds zeros, so that
    //! two states calculated alike compare equal byte for byte.
    double MixWilkeRoot[keld::SpeciesCount][keld::SpeciesCount]{};
    double MixWilkeParameter[keld::SpeciesCount][keld::SpeciesCount]{};
};

//! Sum of the amounts in index order. Throws ArithmeticError when it overflows.
double TotalAmount(const PerSpecies<double>& amounts);

//! Mole fractions amount/total and mass fractions amount*M/sum(amount*M) from non-negative
//! amounts. Returns CalcNoGas, leaving the state unchanged, when the total is exactly zero.
int CalcComposition(PropertyState& state, const PerSpecies<double>& amounts);
//! CalcComposition with the total TotalAmount(amounts) already summed.
int CalcComposition(PropertyState& state, const PerSpecies<double>& amounts, double total);

//! Conductivity, viscosity, Cp, enthalpy and Prandtl number of every species from the standard
//! correlations at state.Temperature, with the methods read now. Cp = CpCoef(T) [J/(mol K)], or
//! with SpecHeatMethod 0 1000*(0*a/T + b + 2cT + 3dT^2) of EnthalpyCoef; H = integral of CpCoef
//! from 298.15 K [J/mol], or with EnthalpyMethod 0 1000*EnthalpyCoef(T); Pr = Cp*1000*mu/lambda/M.
//! Throws ArithmeticError, leaving the state unchanged, when a result would not be finite.
void CalcStandardSpeciesProperties(PropertyState& state, const SpeciesSettings& settings);

//! The per-species properties from the data set the settings choose: the standard correlations
//! above, or the wide-range set of WideRange.h.
void CalcSpeciesProperties(PropertyState& state, const SpeciesSettings& settings);

//! True when the heat capacity, conductivity, viscosity or Prandtl number of species (0..11) in
//! state is zero, negative or not a number: values no gas has, which the correlations give
//! outside their temperature range (CO2's conductivity below about 120 K).
bool IsImpossible(const PropertyState& state, int species);

//! The first species in index order that has an amount (MoleFraction > 0) and IsImpossible; -1
//! when there is none. Species without an amount do not count.
int ImpossibleSpecies(const PropertyState& state);

//! The ten mixture properties from the per-species results. Returns CalcMixFailed, in this
//! order, when ImpossibleSpecies finds a species or when some viscosity ratio mu_i/mu_j of all
//! twelve species is not positive; MixMolarMass, MixDensity and MixCp are written before these
//! tests, the other seven only on success. Throws ArithmeticError, writing nothing more, when a
//! result would not be finite.
int CalcMixtureProperties(PropertyState& state);

//! How the mixing rules answer a change of one transport property of species i with an amount
//! (MoleFraction[i] > 0), for a state whose mixture was calculated (CalcOk): the conductivity's
//! d ln lambda_mix / d ln lambda_i = (x_i lambda_i / D_i) / lambda_mix, exact, lambda_mix being
//! linear in lambda_i; the viscosity's d ln mu_mix / d ln mu_i of Wilke's rule, phi's dependence
//! on mu_i included (first order). They take D_i, E_i, Wilke's parameters, lambda_mix and
//! mu_mix from the state.
double ConductivitySensitivity(const PropertyState& state, int i);
double ViscositySensitivity(const PropertyState& state, int i);

//! Snapshot of a property state that can be recomputed at another temperature. It copies
//! pressure, temperature, molar masses and fractions, and reads the methods of the settings it
//! was given at each EachProp, so later changes of the methods take effect. It keeps a reference
//! to those settings, which must outlive the snapshot, and is neither copied nor moved.
class RPropState : public PropertyState {
public:
    //! settings must outlive the snapshot.
    RPropState(const PropertyState& source, const SpeciesSettings& settings);
    //! A temporary settings record would be gone before the first EachProp.
    RPropState(const PropertyState& source, const SpeciesSettings&& settings) = delete;
    RPropState(const RPropState&) = delete;
    RPropState& operator=(const RPropState&) = delete;

    //! Per-species properties at this snapshot's Temperature. Returns 0.
    int EachProp();
    //! Mixture properties. Returns 0 or CalcMixFailed.
    int MixProp();

private:
    const SpeciesSettings& Settings;
};

} // namespace keld
