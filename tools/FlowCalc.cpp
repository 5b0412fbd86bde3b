#include "tools/FlowCalc.h"

#include "engine/NumberText.h"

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

std::optional<FlowResult> CalcFlowProperty(const FlowInput& input, const FlowGas& gas) {
    // A negative flow or dimension has no physical reading; carried through the formulas it
    // gives results of the right look and the wrong size or sign.
    if (!(input.Flow >= 0))
        return std::nullopt;
    const double factor = SizeFactor(input.SizeUnit);

    double massFlow = input.Flow; // kg/s
    if (input.FlowUnit == 1) {
        const double volumeFlow = input.Flow / 60.0 * gas.Temperature / 273.15 * 101325.0 /
                                  gas.Pressure * 0.001; // m3/s at T and P
        massFlow = volumeFlow * gas.Density;
    }

    const double d1 = factor * input.Dimension1;
    double area = 0, diameter = 0;
    switch (input.Shape) {
    case FlowShape::Annulus: {
        const double d2 = factor * input.Dimension2;
        if (d2 < 0)
            return std::nullopt;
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
    // An inner diameter at or above the outer one, or a zero dimension, ends here.
    if (!(area > 0) || !(diameter > 0))
        return std::nullopt;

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
            return std::nullopt;
    return r;
}

std::array<std::string, FlowResultCount> FlowResultTexts(const FlowTextInput& input,
                                                         const FlowGas& gas) {
    std::array<std::string, FlowResultCount> texts;
    const char sep = input.DecimalSeparator;
    FlowInput in;
    in.FlowUnit = input.FlowUnit;
    in.Shape = input.Shape;
    in.SizeUnit = input.SizeUnit;
    if (!TryParseNumber(input.FlowText, sep, in.Flow) ||
        !TryParseNumber(input.Dimension1Text, sep, in.Dimension1))
        return texts;
    if (input.Shape != FlowShape::CircularPipe &&
        !TryParseNumber(input.Dimension2Text, sep, in.Dimension2))
        return texts;
    const std::optional<FlowResult> r = CalcFlowProperty(in, gas);
    if (!r)
        return texts;
    for (int k = 0; k < FlowResultCount; ++k)
        texts[k] = FormatValue(ResultFormat, (*r).*FlowResults[k].Member, sep);
    return texts;
}

} // namespace keld
