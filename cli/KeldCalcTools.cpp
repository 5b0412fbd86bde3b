// keld-calc's subcommands, the tool windows: flow and duty on the mixture of the command line,
// water on water alone.
#include "cli/KeldCalc_p.h"

#include "engine/KeldError.h"
#include "tools/HeatDuty.h"

#include <algorithm>

namespace keld::cli {

namespace {

constexpr char FlowLabel[] = KELD_TR_NOOP("keld", "流量");

int RunFlow(const ToolRequest& request, const ConfigData& config, const PropertyState& state,
            const CalcOutcome& outcome, bool json, Language language, std::ostream& out) {
    const FlowShape shape = *request.Shape;
    const int sizeUnit = request.SizeUnit.value_or(config.SizeUnit);
    const FlowGas gas = FlowGasOf(state);
    if (json) {
        FlowInput input;
        input.Flow = request.Flow->Value;
        input.FlowUnit = *request.FlowUnit;
        input.Shape = shape;
        input.Dimension1 = request.Size[0].Value;
        input.Dimension2 = request.Size.size() > 1 ? request.Size[1].Value : 0.0;
        input.SizeUnit = sizeUnit;
        const std::optional<FlowResult> r = CalcFlowProperty(input, gas);
        std::string member = "\"flow\":";
        const char* separator = "{";
        for (const FlowResultInfo& info : FlowResults) {
            member += std::string(separator) + "\"" + std::string(info.JsonKey) + "\":";
            AppendJsonNumber(member, r ? std::optional((*r).*info.Member) : std::nullopt);
            separator = ",";
        }
        WriteJson(out, state, outcome, language, member + "}");
        return ExitOk;
    }
    FlowTextInput input;
    input.FlowText = request.Flow->Text;
    input.FlowUnit = *request.FlowUnit;
    input.Shape = shape;
    input.Dimension1Text = request.Size[0].Text;
    if (request.Size.size() > 1)
        input.Dimension2Text = request.Size[1].Text;
    input.SizeUnit = sizeUnit;
    const std::array<std::string, FlowResultCount> texts = FlowResultTexts(input, gas);
    const DimensionLabels labels = ShapeDimensionLabels(shape, sizeUnit, language);
    size_t width = LabelColumns;
    for (const FlowResultInfo& info : FlowResults)
        width = std::max(width, DisplayWidth(Translate(info.Caption, language)));
    out << PadRight(Translate(FlowLabel, language), width) << "  " << request.Flow->Text << " "
        << FlowUnitNames[*request.FlowUnit] << "\n"
        << PadRight(Translate(KELD_TR_NOOP("keld", "流路"), language), width) << "  "
        << Translate(FlowShapeNames[int(shape)], language) << "\n"
        << PadRight(labels.First, width) << "  " << request.Size[0].Text << "\n";
    if (labels.SecondShown)
        out << PadRight(labels.Second, width) << "  " << request.Size[1].Text << "\n";
    for (int k = 0; k < FlowResultCount; ++k)
        WriteField(out, Translate(FlowResults[k].Caption, language), texts[k], FlowResults[k].Unit,
                   width);
    return ExitOk;
}

// The heat flows, or the failed states marked as the window marks them with its red frames.
int RunDuty(const ToolRequest& request, const ConfigData& config, const PropertyState& state,
            const CalcOutcome& outcome, bool json, Language language, std::ostream& out,
            std::ostream& err) {
    HeatDutyStates states(state, config);
    bool inletFailed = false, outletFailed = false;
    if (json) {
        const HeatDutyResult r = CalcHeatDuty(states, request.Flow->Value, *request.FlowUnit,
                                              request.Inlet->Value, request.Outlet->Value);
        inletFailed = r.InletFailed;
        outletFailed = r.OutletFailed;
        std::string member = "\"duty\":{\"heat_flow_w\":";
        AppendJsonNumber(member, r.Failed() ? std::nullopt : std::optional(r.Duty));
        member += ",\"latent_heat_flow_w\":";
        AppendJsonNumber(member, r.LatentShown ? std::optional(r.Latent) : std::nullopt);
        member += std::string(",\"inlet_failed\":") + (inletFailed ? "true" : "false") +
                  ",\"outlet_failed\":" + (outletFailed ? "true" : "false") + "}";
        WriteJson(out, state, outcome, language, member);
    } else {
        const HeatDutyTexts t = HeatDutyResultTexts(states, request.Flow->Text, *request.FlowUnit,
                                                    request.Inlet->Text, request.Outlet->Text, '.');
        inletFailed = t.InletFrame;
        outletFailed = t.OutletFrame;
        out << PadRight(Translate(FlowLabel, language), 12) << "  " << request.Flow->Text << " "
            << HeatDutyUnitNames[*request.FlowUnit] << "\n"
            << request.Inlet->Text << " " << Translate(KELD_TR_NOOP("keld", "℃　　　　→"), language)
            << " " << request.Outlet->Text << " ℃\n";
        WriteField(out, "", t.Duty, "W");
        if (t.LatentShown)
            WriteField(out, Translate(KELD_TR_NOOP("keld", "蒸発潜熱"), language), t.Latent, "W");
    }
    if (!inletFailed && !outletFailed)
        return ExitOk;
    err << "keld-calc: the mixture cannot be calculated at the "
        << (inletFailed && outletFailed ? "inlet and the outlet temperature"
            : inletFailed               ? "inlet temperature"
                                        : "outlet temperature")
        << "\n";
    return ExitCalcFailed;
}

} // namespace

int RunWater(const ToolRequest& request, bool json, Language language, std::ostream& out,
             std::ostream& err) {
    const WaterPhase phase = *request.OutletPhase;
    try {
        if (json) {
            const double heatFlow =
                CalcWaterHeating(request.Flow->Value, *request.FlowUnit, request.Inlet->Value,
                                 request.Outlet->Value, phase);
            std::string text = "{\"code\":" + std::to_string(CalcOk) + ",\"heat_flow_kw\":";
            AppendJsonNumber(text, heatFlow);
            out << text << ",\"error\":null}\n";
            return ExitOk;
        }
        const std::string text =
            WaterHeatingText(request.Flow->Text, *request.FlowUnit, request.Inlet->Text,
                             request.Outlet->Text, phase, '.');
        out << PadRight(Translate(FlowLabel, language), 12) << "  " << request.Flow->Text << " "
            << WaterUnitNames[*request.FlowUnit] << "\n"
            << request.Inlet->Text << " ℃ "
            << Translate(WaterPhaseNames[int(WaterPhase::Liquid)], language) << " → "
            << request.Outlet->Text << " ℃ " << Translate(WaterPhaseNames[int(phase)], language)
            << "\n";
        WriteField(out, "", text, "kW");
        return ExitOk;
    } catch (const KeldError& e) {
        if (json)
            out << "{\"code\":" << CalcFailed
                << ",\"heat_flow_kw\":null,\"error\":" << JsonString(e.what()) << "}\n";
        err << "keld-calc: " << e.what() << "\n";
        return ExitCalcFailed;
    }
}

// A failed calculation leaves the tool out, as the window keeps its button disabled; an
// arithmetic fault of the tool ends the run.
int RunTool(const Request& request, const ConfigData& config, const PropertyState& state,
            const CalcOutcome& outcome, const CalcTexts& texts, Language language,
            std::ostream& out, std::ostream& err) {
    const std::string nullMember =
        "\"" + std::string(SubcommandName(request.Tool.Tool)) + "\":null";
    if (outcome.Code != CalcOk) {
        if (request.Json)
            WriteJson(out, state, outcome, language, nullMember);
        else
            out << texts.Status << "\n";
        err << "keld-calc: " << texts.Status << "\n";
        return ExitCalcFailed;
    }
    try {
        if (request.Tool.Tool == Subcommand::Flow)
            return RunFlow(request.Tool, config, state, outcome, request.Json, language, out);
        return RunDuty(request.Tool, config, state, outcome, request.Json, language, out, err);
    } catch (const KeldError& e) {
        if (request.Json)
            WriteJson(out, state, outcome, language, nullMember, e.what());
        err << "keld-calc: " << e.what() << "\n";
        return ExitCalcFailed;
    }
}

} // namespace keld::cli
