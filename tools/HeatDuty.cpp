// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/HeatDuty.h"

#include "engine/KeldError.h"
#include "engine/NumberText.h"
#include "engine/PhysicalConstants.h"

#include <cmath>

namespace keld {

const std::array<std::string_view, HeatDutyUnitCount> HeatDutyUnitNames = {"kg/s", "Nl/min",
                                                                           "mol/h"};

namespace {

constexpr const char* ResultFormat = "%11.4E";

// EachProp, then MixProp if that succeeded; true when the state failed.
bool Failed(RPropState& state) {
    return state.EachProp() != CalcOk || state.MixProp() != CalcOk;
}

double Finite(double value, const char* what) {
    if (!std::isfinite(value))
        throw ArithmeticError(std::string("Floating point overflow or invalid operation in ") +
                              what);
    return value;
}

} // namespace

HeatDutyResult CalcHeatDuty(HeatDutyStates& states, double flow, int flowUnit, double inletC,
                            double outletC) {
    HeatDutyResult r;
    if (NegativeFlow(flow)) {
        r.NegativeFlow = true;
        return r;
    }
    RPropState& in = states.Inlet;
    RPropState& out = states.Outlet;
    in.Temperature = CelsiusToKelvin(inletC);
    out.Temperature = CelsiusToKelvin(outletC);

    r.InletFailed = Failed(in);
    // MixProp writes the molar mass and density before it can fail, so the conversion reads
    // this temperature's values even for a failed inlet.
    switch (flowUnit) {
    case 1:
        r.MassFlow = NormalLitresToMassFlow(flow, in.MixDensity, in.Temperature, in.Pressure);
        break;
    case 2:
        r.MassFlow = 0.001 * (flow / 3600.0 * in.MixMolarMass);
        break;
    default:
        r.MassFlow = flow;
        break;
    }
    Finite(r.MassFlow, "the mass flow");
    r.OutletFailed = Failed(out);
    if (r.Failed())
        return r;

    r.Duty = Finite(r.MassFlow * (out.MixEnthalpy - in.MixEnthalpy), "the heat flow");
    const double w = in.MassFraction[H2OIndex];
    if (w > 0) {
        r.LatentShown = true;
        r.Latent = Finite(w * r.MassFlow * WaterLatentHeat, "the latent heat flow");
    }
    return r;
}

HeatDutyTexts HeatDutyResultTexts(HeatDutyStates& states, std::string_view flowText, int flowUnit,
                                  std::string_view inletText, std::string_view outletText,
                                  char decimalSeparator) {
    HeatDutyTexts texts;
    double flow = 0, inletC = 0, outletC = 0;
    if (!TryParseNumber(flowText, decimalSeparator, flow) ||
        !TryParseNumber(inletText, decimalSeparator, inletC) ||
        !TryParseNumber(outletText, decimalSeparator, outletC)) {
        texts.Reason = ToolBlank::NotANumber;
        return texts;
    }
    const HeatDutyResult r = CalcHeatDuty(states, flow, flowUnit, inletC, outletC);
    texts.InletFrame = r.InletFailed;
    texts.OutletFrame = r.OutletFailed;
    texts.Reason = r.NegativeFlow   ? ToolBlank::NegativeFlow
                   : r.InletFailed  ? ToolBlank::InletFailed
                   : r.OutletFailed ? ToolBlank::OutletFailed
                                    : ToolBlank::None;
    if (r.Failed())
        return texts;
    texts.Duty = FormatValue(ResultFormat, r.Duty, decimalSeparator);
    if (r.LatentShown) {
        texts.LatentShown = true;
        texts.Latent = FormatValue(ResultFormat, r.Latent, decimalSeparator);
    }
    return texts;
}

} // namespace keld
