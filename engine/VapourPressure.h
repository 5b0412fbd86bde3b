// SPDX-License-Identifier: GPL-3.0-or-later
// Vapour pressures of the species other than water (water has its own line in Saturation.h):
// published equations with their ranges, the test whether a species' partial pressure is above
// its vapour pressure, and the saturation temperature at a partial pressure.
#pragma once

#include "engine/PropertyState.h"
#include "engine/Translation.h"

#include <optional>
#include <string>
#include <string_view>

namespace keld {

//! The form of a species' vapour-pressure equation.
enum class VapourForm {
    None,    //!< no equation here (water: Saturation.h)
    Wagner,  //!< ln(p/pc) = (A tau + B tau^1.5 + C tau^2.5 + D tau^5)/Tr, tau = 1 - Tr
    Antoine, //!< log10(p/Pa) = A - B/(T + C) + 0.43429 x^n + E x^8 + F x^12 (extended Antoine),
             //!< x = max(0, (T - To)/Tc); E = F = 0 and To = Tc for the plain form
    CarbonDioxide, //!< Span and Wagner: over the liquid from the triple point, over the solid
                   //!< below it
};

//! One species' equation. Units: K and Pa.
struct VapourPressureEquation {
    VapourForm Form;
    double A, B, C, D; //!< Wagner's A..D, or Antoine's A, B, C and the exponent n as D
    double E, F, To;   //!< the extended Antoine terms
    double Tc;         //!< critical temperature: no condensation from here up
    double Pc;         //!< critical pressure (Wagner)
    double Tmin, Tmax; //!< range of the data the equation was fitted to
};

//! The equations of the species, in species order (Poling, Prausnitz, O'Connell, The
//! Properties of Gases and Liquids, 5th ed., Appendix A; CO2: Span and Wagner, J. Phys. Chem.
//! Ref. Data 25 (1996) 1509, eqs. 3.12 and 3.13).
extern const PerSpecies<VapourPressureEquation> VapourPressureTable;

//! True when species has an equation here (every species but water).
bool HasVapourPressure(int species);

//! Vapour pressure [Pa] of species at temperatureK [K], below its critical temperature. Below
//! the equation's lowest temperature it is held at the value there: an upper bound of the real
//! one, so that a species flagged above it is above it.
double VapourPressure(int species, double temperatureK);

//! True when the partial pressure partialPressurePa [Pa] of species (not water) is strictly
//! above its vapour pressure at temperatureK [K] below its critical temperature.
bool AboveVapourPressure(int species, double partialPressurePa, double temperatureK);

//! Per species, whether its partial pressure in state is above its vapour pressure (water not
//! included: AboveSaturation in Saturation.h).
PerSpecies<bool> CondensingSpecies(const PropertyState& state);

//! Saturation temperature [K] of species at partialPressurePa [Pa]: where VapourPressure equals
//! it, by bisection between the equation's lowest and the critical temperature. None outside
//! that span's pressures or for a species without an equation.
std::optional<double> VapourSaturationTemperature(int species, double partialPressurePa);

//! "%sの分圧が飽和蒸気圧(%.4g[MPa])を超えています" of a species and its vapour pressure.
std::string CondensingHint(int species, double vapourPressurePa, char decimalSeparator,
                           Language language);

//! The "Tsat ..." line of a condensing species: its name, saturation temperature [℃] and
//! partial pressure [MPa].
std::string VapourSaturationText(int species, double partialPressurePa, char decimalSeparator,
                                 Language language);

} // namespace keld
