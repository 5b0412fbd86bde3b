// SPDX-License-Identifier: GPL-3.0-or-later
// Chemical equilibrium of the seventeen flame species at constant enthalpy and pressure, by
// minimising the Gibbs energy with the element-potential method of Gordon and McBride (NASA
// RP-1311, 1994, chapter 2 and the iteration controls of section 3.3), and the temperature of a
// fixed product mixture of given enthalpy. No window toolkit here.
#pragma once

#include "tools/FlameSpecies.h"

#include <optional>

namespace keld {

struct EquilibriumResult {
    bool Converged = false;
    double TemperatureK = 0;
    PerFlameSpecies<double> Moles{}; //!< amounts in the unit of the element amounts. Units: mol.
    int Iterations = 0;
};

//! The equilibrium of the ideal-gas mixture holding elements (mol of C, H, O, N) whose total
//! enthalpy is enthalpyJ [J] (heats of formation included) at pressurePa [Pa]. Newton steps on
//! the Lagrange multipliers of the elements, ln n and ln T (RP-1311 eqs. 2.24, 2.26, 2.27 with
//! its damping 3.1-3.2), started from the major products at the temperature of their enthalpy
//! (startTemperatureK when that has none), until every relative change is below 1e-12; species
//! whose elements are absent are left out. Not converged when the temperature leaves 200-6000 K or
//! after 300 steps.
EquilibriumResult EquilibriumHP(const ElementAmounts& elements, double enthalpyJ, double pressurePa,
                                double startTemperatureK);

//! The temperature [K] at which the fixed amounts moles [mol] have the enthalpy enthalpyJ [J],
//! by Newton's method on H(T) with dH/dT = sum n Cp, to 1e-12 relative; none outside
//! 200-6000 K.
std::optional<double> MixtureTemperature(const PerFlameSpecies<double>& moles, double enthalpyJ);

//! Total enthalpy of amounts moles [mol] at temperatureK, heats of formation included. Units: J.
double MixtureEnthalpy(const PerFlameSpecies<double>& moles, double temperatureK);

//! Moles of each element in amounts moles [mol].
ElementAmounts ElementsOf(const PerFlameSpecies<double>& moles);

} // namespace keld
