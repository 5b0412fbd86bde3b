// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/WaterHeating.h"

#include "engine/KeldError.h"
#include "engine/NumberText.h"

#include <cmath>

namespace keld {

const std::array<std::string_view, WaterUnitCount> WaterUnitNames = {"g/min", "mol/h", "kg/h"};
const std::array<std::string_view, WaterPhaseCount> WaterPhaseNames = {
    KELD_TR_NOOP("keld", "液体"), KELD_TR_NOOP("keld", "気体")};

namespace {

using WaterCubic = std::array<double, 4>;

// kJ/kg, t in C.
constexpr WaterCubic LiquidCoef = {0.112108707611341, 4.20230582897385, -0.000512940385043339,
                                   3.94856910685167e-06};
constexpr WaterCubic VapourCoef = {2480.09416548377, 1.94713141537855, 7.21320309575471e-05,
                                   1.45933398466578e-07};

constexpr const char* ResultFormat = "%12.5E";

double Finite(double value, const char* what) {
    if (!std::isfinite(value))
        throw ArithmeticError(std::string("Floating point overflow or invalid operation in ") +
                              what);
    return value;
}

// kW, from the mass flow in kg/s.
double HeatFlow(double massFlow, double inletC, double outletC, WaterPhase outletPhase) {
    const double hIn = WaterEnthalpy(WaterPhase::Liquid, inletC);
    const double hOut = WaterEnthalpy(outletPhase, outletC);
    return Finite(massFlow * (hOut - hIn), "the heat flow");
}

} // namespace

bool WaterOutsideRange(double inletC, double outletC, WaterPhase outletPhase) {
    const auto within = [](double t, double lowest, double highest) {
        return lowest <= t && t <= highest;
    };
    const bool outletIn = outletPhase == WaterPhase::Vapour
                              ? within(outletC, WaterVapourLowestC, WaterVapourHighestC)
                              : within(outletC, WaterLiquidLowestC, WaterLiquidHighestC);
    return !within(inletC, WaterLiquidLowestC, WaterLiquidHighestC) || !outletIn;
}

double WaterEnthalpy(WaterPhase phase, double t) {
    const WaterCubic& c = phase == WaterPhase::Vapour ? VapourCoef : LiquidCoef;
    const double t2 = t * t;
    const double t3 = t2 * t;
    // t^2 and t^3 can overflow while the sum comes out as an infinity of opposite signs, NaN.
    return Finite(((c[0] + c[1] * t) + c[2] * t2) + c[3] * t3, "the water enthalpy");
}

double WaterMassFlow(double flow, int flowUnit) {
    double massFlow = flow;
    switch (flowUnit) {
    case 0:
        massFlow = flow / 60.0 * 0.001;
        break;
    case 1:
        massFlow = SpeciesTable::MolarMass[H2OIndex] * flow / 3600.0 * 0.001;
        break;
    case 2:
        massFlow = flow / 3600.0;
        break;
    default:
        break;
    }
    return Finite(massFlow, "the water flow");
}

double CalcWaterHeating(double flow, int flowUnit, double inletC, double outletC,
                        WaterPhase outletPhase) {
    return HeatFlow(WaterMassFlow(flow, flowUnit), inletC, outletC, outletPhase);
}

WaterHeatingTexts WaterHeatingTextsOf(std::string_view flowText, int flowUnit,
                                      std::string_view inletText, std::string_view outletText,
                                      WaterPhase outletPhase, char decimalSeparator) {
    WaterHeatingTexts texts;
    double flow = 0, inletC = 0, outletC = 0;
    if (!TryParseNumber(flowText, decimalSeparator, flow)) {
        texts.Reason = ToolBlank::NotANumber;
        return texts;
    }
    if (NegativeFlow(flow)) {
        texts.Reason = ToolBlank::NegativeFlow;
        return texts;
    }
    // The flow is converted before the temperatures are read, as the window does it.
    const double massFlow = WaterMassFlow(flow, flowUnit);
    if (!TryParseNumber(inletText, decimalSeparator, inletC) ||
        !TryParseNumber(outletText, decimalSeparator, outletC)) {
        texts.Reason = ToolBlank::NotANumber;
        return texts;
    }
    texts.Result = FormatValue(ResultFormat, HeatFlow(massFlow, inletC, outletC, outletPhase),
                               decimalSeparator);
    texts.OutsideRange = WaterOutsideRange(inletC, outletC, outletPhase);
    return texts;
}

std::string WaterHeatingText(std::string_view flowText, int flowUnit, std::string_view inletText,
                             std::string_view outletText, WaterPhase outletPhase,
                             char decimalSeparator) {
    return WaterHeatingTextsOf(flowText, flowUnit, inletText, outletText, outletPhase,
                               decimalSeparator)
        .Result;
}

} // namespace keld
