// SPDX-License-Identifier: GPL-3.0-or-later
// The water heating tool's calculation: the heat flow that brings a stream of liquid water from
// an inlet temperature to an outlet temperature, the outlet liquid or vapour. It uses neither the
// gas mixture nor the saturation line. No window toolkit here.
#pragma once

#include "engine/SpeciesTable.h"
#include "engine/Translation.h"
#include "tools/ToolStatus.h"

#include <array>
#include <string>
#include <string_view>

namespace keld {

inline constexpr int WaterUnitCount = 3;
inline constexpr int WaterPhaseCount = 2;

//! Items of the flow unit list: 0 "g/min", 1 "mol/h", 2 "kg/h".
extern const std::array<std::string_view, WaterUnitCount> WaterUnitNames;

//! Phases of the outlet, in the order of its list: 0 "液体" (liquid), 1 "気体" (vapour).
enum class WaterPhase : int { Liquid = 0, Vapour = 1 };
extern const std::array<std::string_view, WaterPhaseCount> WaterPhaseNames;

//! Specific enthalpy of water at t [C]: ((c0 + c1*t) + c2*t^2) + c3*t^3 [kJ/kg], the liquid or
//! the vapour cubic; both share the reference of liquid water at 0 C (0.112 kJ/kg), so a
//! liquid-to-vapour difference contains the latent heat. Throws ArithmeticError when the value
//! would not be finite.
double WaterEnthalpy(WaterPhase phase, double t);

//! The temperatures in which the enthalpy cubics were checked against IAPWS-IF97 (python3-iapws
//! 1.5.3): the liquid one against saturated liquid, within 0.1 % of the enthalpy from 0 C, from
//! 0 C to 200 C (-0.5 % at 250 C, -1.8 % at 300 C); the vapour one against steam at 101325 Pa,
//! within 0.1 %, from 100 C to 1000 C. Units: C.
inline constexpr double WaterLiquidLowestC = 0.0;
inline constexpr double WaterLiquidHighestC = 200.0;
inline constexpr double WaterVapourLowestC = 100.0;
inline constexpr double WaterVapourHighestC = 1000.0;

//! True when the inlet (liquid) or the outlet in its phase lies outside the checked range.
bool WaterOutsideRange(double inletC, double outletC, WaterPhase outletPhase);

//! The warning that goes with a heat flow outside the checked range.
inline constexpr std::string_view WaterRangeWarning =
    KELD_TR_NOOP("keld", "計算式の確認範囲外です（液体 0～200 ℃、気体 100～1000 ℃・1 atm）");

//! Mass flow [kg/s] of a flow in unit 0 g/min (Q/60*0.001), 1 mol/h (M*Q/3600*0.001 with M the
//! molar mass of H2O, 18.01528 kg/kmol), 2 kg/h (Q/3600); any other index leaves Q. Throws
//! ArithmeticError when it would not be finite.
double WaterMassFlow(double flow, int flowUnit);

//! Heat flow [kW] m*(h_out - h_in) that takes liquid water at inletC [C] to outletC [C] in the
//! outlet phase. Negative for cooling; no range checks. Throws ArithmeticError when a step would
//! not be finite.
double CalcWaterHeating(double flow, int flowUnit, double inletC, double outletC,
                        WaterPhase outletPhase);

//! What the window shows: the result "%12.5E" in kW, or empty with the reason (a text that does
//! not hold a number, a negative flow, -0 included); and whether the temperatures leave the
//! checked range of the method (then the result is shown with WaterRangeWarning).
struct WaterHeatingTexts {
    std::string Result;
    ToolBlank Reason = ToolBlank::None;
    bool OutsideRange = false;
};
//! Throws as CalcWaterHeating.
WaterHeatingTexts WaterHeatingTextsOf(std::string_view flowText, int flowUnit,
                                      std::string_view inletText, std::string_view outletText,
                                      WaterPhase outletPhase, char decimalSeparator);

//! The result text of WaterHeatingTextsOf alone.
std::string WaterHeatingText(std::string_view flowText, int flowUnit, std::string_view inletText,
                             std::string_view outletText, WaterPhase outletPhase,
                             char decimalSeparator);

} // namespace keld
