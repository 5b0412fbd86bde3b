// SPDX-License-Identifier: GPL-3.0-or-later
// keld-calc's subcommands, the tool windows: flow and duty on the mixture of the command line,
// water on water alone.
#include "cli/KeldCalc_p.h"

#include "engine/KeldError.h"
#include "tools/HeatDuty.h"

#include <algorithm>

namespace keld::cli {

namespace {

constexpr char FlowLabel[] = KELD_TR_NOOP("keld", "流量");
// The labels of the English layout of duty and water, a line each: the window's one line
// "25 ℃　　　　→ 100 ℃" with an unlabelled result below is kept for Japanese.
constexpr char InletLabel[] = KELD_TR_NOOP("keld", "入口温度");
constexpr char OutletLabel[] = KELD_TR_NOOP("keld", "出口温度");
constexpr char HeatFlowLabel[] = KELD_TR_NOOP("keld", "熱量");

// The first lines of duty's and water's text: the flow, then the inlet and outlet temperatures
// [C], each with its phase when phases are given.
void WriteStream(std::ostream& out, const ToolRequest& request, std::string_view flowUnit,
                 std::string_view inletPhase, std::string_view outletPhase, Language language) {
    out << PadRight(Translate(FlowLabel, language), LabelColumns) << "  " << request.Flow->Text
        << " " << flowUnit << "\n";
    auto phase = [](std::string_view name) {
        return name.empty() ? std::string() : " " + std::string(name);
    };
    if (language == Language::Japanese) {
        if (inletPhase.empty())
            out << request.Inlet->Text << " "
                << Translate(KELD_TR_NOOP("keld", "℃　　　　→"), language) << " "
                << request.Outlet->Text << " ℃\n";
        else
            out << request.Inlet->Text << " ℃" << phase(inletPhase) << " → " << request.Outlet->Text
                << " ℃" << phase(outletPhase) << "\n";
        return;
    }
    out << PadRight(Translate(InletLabel, language), LabelColumns) << "  " << request.Inlet->Text
        << " ℃" << phase(inletPhase) << "\n"
        << PadRight(Translate(OutletLabel, language), LabelColumns) << "  " << request.Outlet->Text
        << " ℃" << phase(outletPhase) << "\n";
}

// The label of a tool's result line: none in the Japanese layout.
std::string_view ResultLabel(Language language) {
    return language == Language::Japanese ? std::string_view() : Translate(HeatFlowLabel, language);
}

// The line that says why a tool's results are blank, when they are.
void WriteReason(std::ostream& out, ToolBlank reason, Language language) {
    if (reason != ToolBlank::None)
        out << Translate(ToolBlankText(reason), language) << "\n";
}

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
        const FlowOutcome r = CalcFlowOutcome(input, gas);
        std::string member = "\"flow\":";
        const char* separator = "{";
        for (const FlowResultInfo& info : FlowResults) {
            member += std::string(separator) + "\"" + std::string(info.JsonKey) + "\":";
            AppendJsonNumber(member,
                             r.Result ? std::optional((*r.Result).*info.Member) : std::nullopt);
            separator = ",";
        }
        member += ",\"status\":" + ToolStatusJson(r.Reason, language);
        WriteJson(out, state, outcome, config.PropertyData, language, member + "}");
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
    const FlowTexts texts = FlowTextsOf(input, gas);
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
        WriteField(out, Translate(FlowResults[k].Caption, language), texts.Results[k],
                   FlowResults[k].Unit, width);
    WriteReason(out, texts.Reason, language);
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
        // The reason the window gives, the inlet's before the outlet's.
        const ToolBlank reason = r.NegativeFlow ? ToolBlank::NegativeFlow
                                 : inletFailed  ? ToolBlank::InletFailed
                                 : outletFailed ? ToolBlank::OutletFailed
                                                : ToolBlank::None;
        std::string member = "\"duty\":{\"heat_flow_w\":";
        AppendJsonNumber(member, r.Failed() ? std::nullopt : std::optional(r.Duty));
        member += ",\"latent_heat_flow_w\":";
        AppendJsonNumber(member, r.LatentShown ? std::optional(r.Latent) : std::nullopt);
        member += std::string(",\"inlet_failed\":") + (inletFailed ? "true" : "false") +
                  ",\"outlet_failed\":" + (outletFailed ? "true" : "false") +
                  ",\"status\":" + ToolStatusJson(reason, language) + "}";
        WriteJson(out, state, outcome, config.PropertyData, language, member);
    } else {
        const HeatDutyTexts t = HeatDutyResultTexts(states, request.Flow->Text, *request.FlowUnit,
                                                    request.Inlet->Text, request.Outlet->Text, '.');
        inletFailed = t.InletFrame;
        outletFailed = t.OutletFrame;
        WriteStream(out, request, HeatDutyUnitNames[*request.FlowUnit], {}, {}, language);
        WriteField(out, ResultLabel(language), t.Duty, "W");
        if (t.LatentShown)
            WriteField(out, Translate(KELD_TR_NOOP("keld", "蒸発潜熱"), language), t.Latent, "W");
        WriteReason(out, t.Reason, language);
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

// A negative flow (-0 included) leaves the heat flow blank with its reason, as in the window; a
// heat flow outside the checked range of the method carries its warning.
int RunWater(const ToolRequest& request, bool json, Language language, std::ostream& out,
             std::ostream& err) {
    const WaterPhase phase = *request.OutletPhase;
    try {
        if (json) {
            const double flow = request.Flow->Value;
            const double inlet = request.Inlet->Value, outlet = request.Outlet->Value;
            const bool negative = NegativeFlow(flow);
            std::string text =
                "{\"code\":" + std::to_string(CalcOk) + ",\"status\":" +
                ToolStatusJson(negative ? ToolBlank::NegativeFlow : ToolBlank::None, language) +
                ",\"heat_flow_kw\":";
            AppendJsonNumber(text, negative ? std::nullopt
                                            : std::optional(CalcWaterHeating(
                                                  flow, *request.FlowUnit, inlet, outlet, phase)));
            text += ",\"outside_range\":";
            text += !negative && WaterOutsideRange(inlet, outlet, phase) ? "true" : "false";
            out << text << ",\"error\":null}\n";
            return ExitOk;
        }
        const WaterHeatingTexts texts =
            WaterHeatingTextsOf(request.Flow->Text, *request.FlowUnit, request.Inlet->Text,
                                request.Outlet->Text, phase, '.');
        WriteStream(out, request, WaterUnitNames[*request.FlowUnit],
                    Translate(WaterPhaseNames[int(WaterPhase::Liquid)], language),
                    Translate(WaterPhaseNames[int(phase)], language), language);
        WriteField(out, ResultLabel(language), texts.Result, "kW");
        WriteReason(out, texts.Reason, language);
        if (texts.OutsideRange)
            out << Translate(WaterRangeWarning, language) << "\n";
        return ExitOk;
    } catch (const KeldError& e) {
        if (json)
            out << "{\"code\":" << CalcFailed
                << ",\"status\":" << ToolStatusJson(ToolBlank::Overflow, language)
                << ",\"heat_flow_kw\":null,\"outside_range\":null,\"error\":"
                << JsonString(e.what()) << "}\n";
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
            WriteJson(out, state, outcome, config.PropertyData, language, nullMember);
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
            WriteJson(out, state, outcome, config.PropertyData, language, nullMember, e.what());
        err << "keld-calc: " << e.what() << "\n";
        return ExitCalcFailed;
    }
}

} // namespace keld::cli
