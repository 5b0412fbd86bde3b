// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/FlowCalc.h"

#include "engine/NumberText.h"
#include "engine/PhysicalConstants.h"

#include <cmath>

namespace keld {

const std::array<std::string_view, FlowUnitCount> FlowUnitNames = {"kg/s", "Nl/min"};
const std::array<std::string_view, FlowShapeCount> FlowShapeNames = {
    KELD_TR_NOOP("keld", "円管"), KELD_TR_NOOP("keld", "二重管"), KELD_TR_NOOP("keld", "矩形")};

namespace {

// 3.14159265358979 / 4, a digit short of pi/4; the results depend on it in the last places.
constexpr double QuarterPi = 0.7853981633974475;
constexpr double LaminarNusselt = 3.66;
constexpr double TransitionReynolds = 2300.0;
constexpr double OneThird = 0.3333333333333333;
constexpr const char* ResultFormat = "%11.4E";
// The narrowest annulus gap taken, as a fraction of the outer diameter.
constexpr double MinimumGapRatio = 1e-6;

} // namespace

double SizeFactor(int sizeUnit) {
    switch (sizeUnit) {
    case 1:
        return 0.01;
    case 2:
        return 0.001;
    default:
        return 1.0;
    }
}

std::string_view SizeUnitCaption(int sizeUnit) {
    switch (sizeUnit) {
    case 1:
        return "[cm]";
    case 2:
        return "[mm]";
    default:
        return "[m]";
    }
}

DimensionLabels ShapeDimensionLabels(FlowShape shape, int sizeUnit, Language language) {
    const std::string_view unit = SizeUnitCaption(sizeUnit);
    const auto label = [unit, language](std::string_view name) {
        return std::string(Translate(name, language)) + std::string(unit);
    };
    switch (shape) {
    case FlowShape::Annulus:
        return {label(KELD_TR_NOOP("keld", "外径")), label(KELD_TR_NOOP("keld", "内径")), true};
    case FlowShape::Rectangle:
        return {label(KELD_TR_NOOP("keld", "縦")), label(KELD_TR_NOOP("keld", "横")), true};
    default:
        return {label(KELD_TR_NOOP("keld", "管径")), "", false};
    }
}

FlowGas FlowGasOf(const PropertyState& state) {
    return {state.Pressure,        state.Temperature,           state.MixDensity,
            state.MixConductivity, state.MixKinematicViscosity, state.MixPrandtl};
}

FlowOutcome CalcFlowOutcome(const FlowInput& input, const FlowGas& gas) {
    // A negative flow or dimension has no physical reading; carried through the formulas it
    // gives results of the right look and the wrong size or sign.
    if (std::isnan(input.Flow))
        return {std::nullopt, ToolBlank::NotANumber};
    if (NegativeFlow(input.Flow))
        return {std::nullopt, ToolBlank::NegativeFlow};
    const double factor = SizeFactor(input.SizeUnit);

    double massFlow = input.Flow; // kg/s
    if (input.FlowUnit == 1) {
        const double volumeFlow =
            NormalLitresToVolumeFlow(input.Flow, gas.Temperature, gas.Pressure); // m3/s at T and P
        massFlow = volumeFlow * gas.Density;
    }

    const double d1 = factor * input.Dimension1;
    double area = 0, diameter = 0;
    switch (input.Shape) {
    case FlowShape::Annulus: {
        const double d2 = factor * input.Dimension2;
        if (d2 < 0 || !(d1 > 0))
            return {std::nullopt, ToolBlank::NotPositiveSize};
        if (!(d2 < d1))
            return {std::nullopt, ToolBlank::InnerNotBelowOuter};
        // A gap of a millionth of the diameter is no duct: an inner diameter an ulp below the
        // outer one would give a heat-transfer coefficient of 1e18.
        if (d1 - d2 < MinimumGapRatio * d1)
            return {std::nullopt, ToolBlank::NoGap};
        area = (d1 * d1 - d2 * d2) * QuarterPi;
        diameter = d1 - d2;
        break;
    }
    case FlowShape::Rectangle: {
        const double d2 = factor * input.Dimension2;
        area = d1 * d2;
        diameter = 2.0 * d1 * d2 / (d1 + d2);
        break;
    }
    default:
        area = QuarterPi * d1 * d1;
        diameter = d1;
        break;
    }
    // A zero or negative dimension ends here, and a size so large or small that the area or
    // diameter does not hold.
    if (!(area > 0) || !(diameter > 0)) {
        const bool positive =
            d1 > 0 && (input.Shape != FlowShape::Rectangle || factor * input.Dimension2 > 0);
        return {std::nullopt, positive ? ToolBlank::Overflow : ToolBlank::NotPositiveSize};
    }

    FlowResult r;
    r.Area = area;
    r.HydraulicDiameter = diameter;
    r.Velocity = massFlow / gas.Density / area;
    r.Reynolds = r.Velocity * diameter / gas.KinematicViscosity;
    const double nusselt = r.Reynolds > TransitionReynolds
                               ? std::pow(r.Reynolds, 0.8) * 0.023 * std::pow(gas.Prandtl, OneThird)
                               : LaminarNusselt;
    r.HeatTransfer = nusselt * gas.Conductivity / diameter;
    r.MassVelocity = massFlow / area;

    // Every step is checked: a step that overflowed can turn finite again further on
    // (u = m/rho/A is 0 when A overflowed).
    for (double v : {massFlow, area, diameter, r.Velocity, r.Reynolds, nusselt, r.HeatTransfer,
                     r.MassVelocity})
        if (!std::isfinite(v))
            return {std::nullopt, ToolBlank::Overflow};
    return {r, ToolBlank::None};
}

std::optional<FlowResult> CalcFlowProperty(const FlowInput& input, const FlowGas& gas) {
    return CalcFlowOutcome(input, gas).Result;
}

FlowTexts FlowTextsOf(const FlowTextInput& input, const FlowGas& gas) {
    FlowTexts texts;
    const char sep = input.DecimalSeparator;
    FlowInput in;
    in.FlowUnit = input.FlowUnit;
    in.Shape = input.Shape;
    in.SizeUnit = input.SizeUnit;
    if (!TryParseNumber(input.FlowText, sep, in.Flow) ||
        !TryParseNumber(input.Dimension1Text, sep, in.Dimension1) ||
        (input.Shape != FlowShape::CircularPipe &&
         !TryParseNumber(input.Dimension2Text, sep, in.Dimension2))) {
        texts.Reason = ToolBlank::NotANumber;
        return texts;
    }
    const FlowOutcome outcome = CalcFlowOutcome(in, gas);
    texts.Reason = outcome.Reason;
    if (outcome.Result)
        for (int k = 0; k < FlowResultCount; ++k)
            texts.Results[k] =
                FormatValue(ResultFormat, (*outcome.Result).*FlowResults[k].Member, sep);
    return texts;
}

std::array<std::string, FlowResultCount> FlowResultTexts(const FlowTextInput& input,
                                                         const FlowGas& gas) {
    return FlowTextsOf(input, gas).Results;
}

} // namespace keld
