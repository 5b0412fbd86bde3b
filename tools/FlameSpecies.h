// SPDX-License-Identifier: GPL-3.0-or-later
// The seventeen species of the combustion tool: the twelve gas species, then the atoms and
// radicals of a flame (H, O, OH, NO, N); their elements, molar masses and NASA polynomials
// (heats of formation included), and the constants the tool uses. No window toolkit here.
#pragma once

#include "engine/SpeciesTable.h"

#include <array>
#include <string_view>

namespace keld {

// The constants of the combustion tool, named in one place.
inline constexpr double FlameGasConstant = 8.314462618;      //!< CODATA 2018. Units: J/(mol K).
inline constexpr double ZeroCelsius = 273.15;                //!< Units: K.
inline constexpr double StandardAtmosphere = 101325.0;       //!< Units: Pa.
inline constexpr double ThermoReferenceTemperature = 298.15; //!< Units: K.
//! The standard state of the NASA polynomials' entropy, 1 bar. Units: Pa.
inline constexpr double ThermoReferencePressure = 100000.0;
//! Molar volume of the ideal gas at 0 C and 101325 Pa, the normal cubic metre. Units: m3/mol.
inline constexpr double NormalMolarVolume = FlameGasConstant * ZeroCelsius / StandardAtmosphere;
//! The range of the polynomials. Units: K.
inline constexpr double FlameLowestTemperature = 200.0;
inline constexpr double FlameHighestTemperature = 6000.0;

inline constexpr int FlameSpeciesCount = 17;
inline constexpr int ElementCount = 4; //!< C, H, O, N
inline constexpr int CarbonElement = 0, HydrogenElement = 1, OxygenElement = 2, NitrogenElement = 3;
//! Index of the species after the twelve.
inline constexpr int HAtomIndex = 12, OAtomIndex = 13, OHIndex = 14, NOIndex = 15, NAtomIndex = 16;
//! Indices of the twelve that the tool names.
inline constexpr int H2Index = 0, O2Index = 1, N2Index = 2, COIndex = 3, CO2Index = 4;

template <class T> using PerFlameSpecies = std::array<T, FlameSpeciesCount>;
using ElementAmounts = std::array<double, ElementCount>;

//! Names as keld-calc's JSON writes them: the twelve's short names, then "H", "O", "OH", "NO",
//! "N".
std::string_view FlameSpeciesName(int species);

//! Atoms of C, H, O and N in one molecule.
inline constexpr PerFlameSpecies<std::array<int, ElementCount>> SpeciesElements = {{
    {0, 2, 0, 0},  // H2
    {0, 0, 2, 0},  // O2
    {0, 0, 0, 2},  // N2
    {1, 0, 1, 0},  // CO
    {1, 0, 2, 0},  // CO2
    {0, 2, 1, 0},  // H2O
    {1, 4, 1, 0},  // CH3OH
    {1, 4, 0, 0},  // CH4
    {2, 6, 0, 0},  // C2H6
    {3, 8, 0, 0},  // C3H8
    {4, 10, 0, 0}, // n-C4H10
    {4, 10, 0, 0}, // i-C4H10
    {0, 1, 0, 0},  // H
    {0, 0, 1, 0},  // O
    {0, 1, 1, 0},  // OH
    {0, 0, 1, 1},  // NO
    {0, 0, 0, 1},  // N
}};

//! Molar mass: the twelve's of SpeciesTable, the others from the same atomic weights (C 12.0107,
//! H 1.00794, O 15.9994, N 14.0067), so that the molar masses are sums of atoms and a mass
//! balance closes with the element balance. Units: g/mol.
double FlameMolarMass(int species);

//! Cp/R, H/(RT) and S/R (at 1 bar) of every species at temperatureK from the NASA polynomials;
//! H includes the heat of formation at 298.15 K. Any of the outputs may be null.
void FlameThermo(double temperatureK, PerFlameSpecies<double>* cpR, PerFlameSpecies<double>* hRT,
                 PerFlameSpecies<double>* sR);

//! Molar enthalpy of one species, heat of formation included. Units: J/mol.
double FlameEnthalpy(int species, double temperatureK);

//! Heat of formation at 298.15 K, the polynomial's enthalpy there. Units: J/mol.
double FormationEnthalpy(int species);

} // namespace keld
