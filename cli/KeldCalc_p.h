// SPDX-License-Identifier: GPL-3.0-or-later
// keld-calc's parts and what they share: the request of a command line and its parser
// (KeldCalcArgs.cpp), the usage texts (KeldCalcUsage.cpp), the writers of the text and JSON
// output (KeldCalcWriter.cpp), the subcommands (KeldCalcTools.cpp), the sweep and the report
// (KeldCalcSweep.cpp, KeldCalcReport.cpp); KeldCalcCli.cpp dispatches. Private to cli/.
#pragma once

#include "cli/KeldCalcCli.h"
#include "driver/CalcDriver.h"
#include "driver/Sweep.h"
#include "driver/SweepText.h"
#include "tools/CombustionValues.h"
#include "tools/FlowCalc.h"
#include "tools/WaterHeating.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace keld::cli {

// ---- the request (KeldCalcArgs.cpp) -----------------------------------------------------------

//! The tool windows, each a subcommand; None is the mixture calculation alone.
enum class Subcommand { None, Flow, Duty, Water, Combust };

//! The subcommand named first on a command line ("flow"), or nothing.
std::optional<Subcommand> SubcommandNamed(std::string_view name);
//! The name of a subcommand on the command line; empty for None.
std::string_view SubcommandName(Subcommand tool);

//! A number of the command line with the text it was given as: the tools read the text as the
//! windows do.
struct NumberArg {
    std::string Text;
    double Value = 0;
};

struct ToolRequest {
    Subcommand Tool = Subcommand::None;
    std::optional<NumberArg> Flow;
    std::optional<int> FlowUnit;
    std::optional<FlowShape> Shape;
    std::optional<std::string> SizeText;
    std::vector<NumberArg> Size; //!< one or two parts, by the shape
    std::optional<int> SizeUnit;
    std::optional<NumberArg> Inlet, Outlet;
    std::optional<WaterPhase> OutletPhase;
};

//! combust's --sweep air_ratio=START:STOP:POINTS, evenly spaced.
struct AirRatioSweep {
    double Start = 0, Stop = 0;
    std::int64_t Points = 0;
};

//! combust's options (KeldCalcCombust.cpp); temperatures in C.
struct CombustRequest {
    std::optional<NumberArg> AirRatio, O2Dry, AirTemperature, Humidity, HumidityGkg, Stack;
    std::optional<double> Oxidizer; //!< O2 share of the dry oxidiser
    int CombustionReferenceC = 25, MeteringReferenceC = 0;
    std::optional<AirRatioSweep> Sweep;
    std::optional<HandOffPoint> ToMain;
    std::optional<std::string> Report; //!< "-": the standard output
};

//! The number of an option's text. Throws UsageError naming the option when it is none.
NumberArg NumberOf(std::string_view option, std::string_view text);

//! The shortest text of a number, as the start conditions are written on a command line.
std::string ShortestText(double value);

//! What a command line asks for; what it leaves out is the start conditions.
struct Request {
    std::string PressureText = ShortestText(StartConditions.PressurePa);
    int PressureUnit = 0; //!< index into PressureUnitNames
    std::string TemperatureText = ShortestText(StartConditions.TemperatureC);
    int TemperatureUnit = 0; //!< 0 C, 1 K
    PerSpecies<std::string> Amount = [] {
        PerSpecies<std::string> texts;
        for (int i = 0; i < SpeciesCount; ++i)
            texts[i] = ShortestText(StartConditions.Amounts[i]);
        return texts;
    }();
    bool Json = false;
    bool Defaults = false;
    bool Log = false;
    std::optional<std::string> ConfigFile;
    std::optional<DataSet> Data; //!< --data: replaces the settings file's data set
    ToolRequest Tool;
    std::optional<std::string> ReportFile; //!< "-": the standard output
    std::optional<SweepRange> Sweep;
    std::optional<std::vector<SweepColumn>> Columns;
    CombustRequest Combust;
};

//! A command line that cannot be run; Message names the argument.
struct UsageError {
    std::string Message;
};

//! Reads a command line (without the program's name). Throws UsageError.
Request ParseArguments(const std::vector<std::string>& args);

//! The name of a data set on the command line and in the JSON output: "standard", "wide".
std::string_view DataSetName(DataSet dataSet);

// ---- the usage texts (KeldCalcUsage.cpp) -------------------------------------------------------

//! The text of --help: keld-calc's own for None, else the subcommand's.
std::string UsageText(Subcommand tool);

// ---- the writers (KeldCalcWriter.cpp) ----------------------------------------------------------

//! Columns of the labels of the text output, or as many as the widest label of a list needs.
inline constexpr std::size_t LabelColumns = 12;

//! A JSON string of s, quoted, with quotes, backslashes and control characters escaped.
std::string JsonString(std::string_view s);

//! The window's grid and mixture panel as text, as far as the run reached, then the notes of
//! a calculated state: the data set when it is the wide one, the out-of-range warning with its
//! keys, and for a success with water the dew point as "Tsat ..." gives it.
void WriteText(std::ostream& out, const PropertyState& state, const CalcOutcome& outcome,
               const CalcTexts& texts, DataSet dataSet, Language language);

//! The JSON object of a calculation with the methods of dataSet. toolMember, when not empty, is
//! a subcommand's member ("flow":{...}), put before "error"; error is the text of the fault that
//! stopped the run.
void WriteJson(std::ostream& out, const PropertyState& state, const CalcOutcome& outcome,
               DataSet dataSet, Language language, std::string_view toolMember = {},
               std::optional<std::string_view> error = std::nullopt);

//! The object of a calculation stopped by an arithmetic fault: the same members, all null but
//! the code, the status and the error text.
void WriteFaultJson(std::ostream& out, std::string_view error, Subcommand tool, Language language);

//! A line of a tool's text output: the label of a field padded to width, its text and the unit
//! after it.
void WriteField(std::ostream& out, std::string_view label, std::string_view text,
                std::string_view unit, std::size_t width = LabelColumns);

//! The JSON value of a tool's status: the text of why its results are blank, in language, or
//! null when they are shown.
std::string ToolStatusJson(ToolBlank reason, Language language);

// ---- the runners ------------------------------------------------------------------------------

//! flow or duty on the mixture of a finished calculation (KeldCalcTools.cpp).
int RunTool(const Request& request, const ConfigData& config, const PropertyState& state,
            const CalcOutcome& outcome, const CalcTexts& texts, Language language,
            std::ostream& out, std::ostream& err);

//! water, which reads neither the mixture nor the settings (KeldCalcTools.cpp).
int RunWater(const ToolRequest& request, bool json, Language language, std::ostream& out,
             std::ostream& err);

//! The sweep streamed to out as CSV or JSON lines (KeldCalcSweep.cpp).
int RunSweepRequest(const Request& request, const ConfigData& config, std::ostream& out);

//! The report of a calculation with the methods of config to a file, or to out for "-"
//! (KeldCalcReport.cpp).
int WriteReport(const std::string& file, const PropertyState& state, const CalcOutcome& outcome,
                const CalcTexts& texts, const ConfigData& config, Language language,
                std::ostream& out, std::ostream& err);

// ---- combust (KeldCalcCombust.cpp) -------------------------------------------------------------

//! The text of combust --help.
std::string CombustUsageText();
//! Reads an option of combust; false when option is none of its own.
bool TakeCombustOption(CombustRequest& request, std::string_view option,
                       const std::function<std::string_view()>& takeValue);
//! The rules that tie combust's options together. Throws UsageError.
void CheckCombustRequest(const Request& request);
//! combust on the mixture of a finished calculation as the fuel.
int RunCombust(const Request& request, const ConfigData& config, const PropertyState& state,
               const CalcOutcome& outcome, Language language, std::ostream& out, std::ostream& err);

} // namespace keld::cli
