// SPDX-License-Identifier: GPL-3.0-or-later
// keld-calc's command line read into a Request: the options of the mixture, the subcommands and
// their options, the sweep and its columns, and the rules that tie them together.
#include "cli/KeldCalc_p.h"

#include "engine/NumberText.h"
#include "settings/Preferences.h"
#include "tools/HeatDuty.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>
#include <span>

namespace keld::cli {

namespace {

struct SubcommandInfo {
    Subcommand Id;
    std::string_view Name;
};

constexpr SubcommandInfo Subcommands[] = {{Subcommand::Flow, "flow"},
                                          {Subcommand::Duty, "duty"},
                                          {Subcommand::Water, "water"},
                                          {Subcommand::Combust, "combust"}};

constexpr unsigned Bit(Subcommand tool) {
    return 1u << static_cast<int>(tool);
}

// The options of the tools, each with the subcommands that take it as bits.
struct ToolOption {
    std::string_view Name;
    unsigned Takers;
};

constexpr unsigned FlowDutyWater =
    Bit(Subcommand::Flow) | Bit(Subcommand::Duty) | Bit(Subcommand::Water);
constexpr ToolOption ToolOptions[] = {
    {"--flow", FlowDutyWater},
    {"--flow-unit", FlowDutyWater},
    {"--shape", Bit(Subcommand::Flow)},
    {"--size", Bit(Subcommand::Flow)},
    {"--size-unit", Bit(Subcommand::Flow)},
    {"--inlet", Bit(Subcommand::Duty) | Bit(Subcommand::Water)},
    {"--outlet", Bit(Subcommand::Duty) | Bit(Subcommand::Water)},
    {"--outlet-phase", Bit(Subcommand::Water)},
};

// Names of the shapes and phases on the command line, in the order of the tools' lists.
constexpr std::array<std::string_view, FlowShapeCount> ShapeArgNames = {"pipe", "annulus",
                                                                        "rectangle"};
constexpr std::array<std::string_view, WaterPhaseCount> PhaseArgNames = {"liquid", "vapour"};
constexpr std::array<std::string_view, 3> SizeUnitArgNames = {"m", "cm", "mm"};
// The temperature units as a command line writes them (TemperatureUnitNames has "℃").
constexpr std::array<std::string_view, TemperatureUnitCount> TemperatureUnitArgNames = {"C", "K"};
// The data sets in the order of DataSet.
constexpr std::array<std::string_view, DataSetCount> DataSetArgNames = {"standard", "wide"};

int UnitIndex(std::string_view option, std::string_view value,
              std::span<const std::string_view> names, std::string_view what = "unit") {
    int index = 0;
    for (std::string_view name : names) {
        if (value == name)
            return index;
        ++index;
    }
    throw UsageError{"unknown " + std::string(what) + " '" + std::string(value) + "' for " +
                     std::string(option)};
}

// Reads an option of the tools; false when option is none.
template <class TakeValue>
bool TakeToolOption(ToolRequest& request, std::string_view option, TakeValue takeValue) {
    const ToolOption* known =
        std::find_if(std::begin(ToolOptions), std::end(ToolOptions),
                     [option](const ToolOption& o) { return o.Name == option; });
    if (known == std::end(ToolOptions))
        return false;
    const Subcommand tool = request.Tool;
    if (!(known->Takers & Bit(tool))) {
        std::string takers;
        for (const SubcommandInfo& info : Subcommands)
            if (known->Takers & Bit(info.Id))
                takers += std::string(takers.empty() ? "" : ", ") + std::string(info.Name);
        if (tool == Subcommand::None)
            throw UsageError{"option " + std::string(option) +
                             " belongs to a subcommand: " + takers};
        throw UsageError{"option " + std::string(option) + " is not an option of " +
                         std::string(SubcommandName(tool)) + " (it belongs to " + takers + ")"};
    }
    const std::string_view value = takeValue();
    if (option == "--flow") {
        request.Flow = NumberOf(option, value);
    } else if (option == "--flow-unit") {
        if (tool == Subcommand::Flow)
            request.FlowUnit = UnitIndex(option, value, FlowUnitNames);
        else if (tool == Subcommand::Duty)
            request.FlowUnit = UnitIndex(option, value, HeatDutyUnitNames);
        else
            request.FlowUnit = UnitIndex(option, value, WaterUnitNames);
    } else if (option == "--shape") {
        request.Shape = FlowShape(UnitIndex(option, value, ShapeArgNames, "shape"));
    } else if (option == "--size") {
        request.SizeText = std::string(value);
    } else if (option == "--size-unit") {
        request.SizeUnit = UnitIndex(option, value, SizeUnitArgNames);
    } else if (option == "--inlet") {
        request.Inlet = NumberOf(option, value);
    } else if (option == "--outlet") {
        request.Outlet = NumberOf(option, value);
    } else {
        request.OutletPhase = WaterPhase(UnitIndex(option, value, PhaseArgNames, "phase"));
    }
    return true;
}

// Every option a tool needs is there, and the size has as many parts as its shape.
void CheckToolRequest(ToolRequest& request) {
    const Subcommand tool = request.Tool;
    if (tool == Subcommand::None || tool == Subcommand::Combust)
        return;
    const std::string name(SubcommandName(tool));
    auto need = [&name](bool given, const char* option) {
        if (!given)
            throw UsageError{name + " needs " + option};
    };
    need(request.Flow.has_value(), "--flow");
    need(request.FlowUnit.has_value(), "--flow-unit");
    if (tool == Subcommand::Flow) {
        need(request.Shape.has_value(), "--shape");
        need(request.SizeText.has_value(), "--size");
        const std::string_view text = *request.SizeText;
        for (size_t start = 0;;) {
            const size_t comma = std::min(text.find(',', start), text.size());
            request.Size.push_back(NumberOf("--size", text.substr(start, comma - start)));
            if (comma == text.size())
                break;
            start = comma + 1;
        }
        const size_t parts = *request.Shape == FlowShape::CircularPipe ? 1 : 2;
        if (request.Size.size() != parts)
            throw UsageError{"the shape " + std::string(ShapeArgNames[int(*request.Shape)]) +
                             " takes " + (parts == 1 ? "one dimension" : "two dimensions A,B") +
                             ", not --size '" + *request.SizeText + "'"};
    } else {
        need(request.Inlet.has_value(), "--inlet");
        need(request.Outlet.has_value(), "--outlet");
        if (tool == Subcommand::Water)
            need(request.OutletPhase.has_value(), "--outlet-phase");
    }
}

// "temperature=300:1500:1000", "pressure=...", "amount:CH4=...".
SweepRange SweepOf(std::string_view text) {
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        throw UsageError{"--sweep '" + std::string(text) + "' is not VARIABLE=START:STOP:POINTS"};
    const std::string_view variable = text.substr(0, equals);
    SweepRange range;
    if (variable == "temperature") {
        range.Variable = SweepVariable::Temperature;
    } else if (variable == "pressure") {
        range.Variable = SweepVariable::Pressure;
    } else if (variable.starts_with("amount:")) {
        range.Variable = SweepVariable::Amount;
        const std::string_view name = variable.substr(7);
        const std::optional<int> species = SpeciesByName(name);
        if (!species)
            throw UsageError{"unknown species '" + std::string(name) + "' in --sweep"};
        range.Species = *species;
    } else {
        throw UsageError{"unknown variable '" + std::string(variable) +
                         "' of --sweep (temperature, pressure or amount:SPECIES)"};
    }
    const std::string_view rest = text.substr(equals + 1);
    const size_t first = rest.find(':');
    const size_t second = first == std::string_view::npos ? first : rest.find(':', first + 1);
    if (second == std::string_view::npos || rest.find(':', second + 1) != std::string_view::npos)
        throw UsageError{"range '" + std::string(rest) + "' of --sweep is not START:STOP:POINTS"};
    range.Start = NumberOf("--sweep", rest.substr(0, first)).Value;
    range.Stop = NumberOf("--sweep", rest.substr(first + 1, second - first - 1)).Value;
    const std::string_view points = rest.substr(second + 1);
    const bool digits = !points.empty() && std::all_of(points.begin(), points.end(),
                                                       [](char c) { return c >= '0' && c <= '9'; });
    if (!digits)
        throw UsageError{"number of points '" + std::string(points) +
                         "' of --sweep is not a whole number"};
    const std::from_chars_result r =
        std::from_chars(points.data(), points.data() + points.size(), range.Points);
    if (r.ec == std::errc::result_out_of_range)
        range.Points = MaxSweepPoints + 1;
    return range;
}

std::vector<SweepColumn> ColumnsOf(std::string_view text) {
    std::vector<SweepColumn> columns;
    for (size_t start = 0;;) {
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view name = text.substr(start, comma - start);
        const std::optional<SweepColumn> column = SweepColumnNamed(name);
        if (!column)
            throw UsageError{"unknown column '" + std::string(name) + "' of --columns"};
        columns.push_back(*column);
        if (comma == text.size())
            break;
        start = comma + 1;
    }
    return columns;
}

void CheckSweep(Request& request) {
    if (!request.Sweep) {
        if (request.Log)
            throw UsageError{"--log goes with --sweep"};
        if (request.Columns)
            throw UsageError{"--columns goes with --sweep"};
        return;
    }
    if (request.ReportFile)
        throw UsageError{"--sweep and --report exclude each other"};
    if (request.Tool.Tool != Subcommand::None)
        throw UsageError{"--sweep goes without a subcommand"};
    SweepRange& range = *request.Sweep;
    if (request.Log)
        range.Spacing = SweepSpacing::Logarithmic;
    const std::string ends = ShortestText(range.Start) + " to " + ShortestText(range.Stop);
    switch (CheckSweepRange(range)) {
    case SweepRangeError::TooFewPoints:
        throw UsageError{"a sweep needs at least 2 points, not " + std::to_string(range.Points)};
    case SweepRangeError::TooManyPoints:
        throw UsageError{"a sweep takes at most " + std::to_string(MaxSweepPoints) + " points"};
    case SweepRangeError::NotFinite:
        throw UsageError{"the range " + ends + " of --sweep is not finite"};
    case SweepRangeError::LogThroughZero:
        throw UsageError{"a logarithmic sweep cannot reach or cross zero: " + ends};
    case SweepRangeError::None:
        break;
    }
    if (range.Variable == SweepVariable::Amount && (range.Start < 0 || range.Stop < 0))
        throw UsageError{"a swept amount cannot be negative: " + ends};
    // Every point of a sweep is a number: a text that is not one is a mistake of the command
    // line, the swept input's own option included, though the sweep sets its value.
    NumberOf("--pressure", request.PressureText);
    NumberOf("--temperature", request.TemperatureText);
}

} // namespace

std::optional<Subcommand> SubcommandNamed(std::string_view name) {
    for (const SubcommandInfo& info : Subcommands)
        if (info.Name == name)
            return info.Id;
    return std::nullopt;
}

std::string_view SubcommandName(Subcommand tool) {
    for (const SubcommandInfo& info : Subcommands)
        if (info.Id == tool)
            return info.Name;
    return {};
}

std::string_view DataSetName(DataSet dataSet) {
    return DataSetArgNames[DataSetIndex(dataSet)];
}

NumberArg NumberOf(std::string_view option, std::string_view text) {
    NumberArg number{std::string(text)};
    if (!TryParseNumber(text, '.', number.Value))
        throw UsageError{"value '" + std::string(text) + "' of " + std::string(option) +
                         " is not a number"};
    return number;
}

std::string ShortestText(double value) {
    std::string text;
    AppendShortest(text, value);
    return text;
}

Request ParseArguments(const std::vector<std::string>& args) {
    Request request;
    bool anyAmount = false;
    std::array<bool, SpeciesCount> given{};
    std::vector<std::string_view> optionsGiven;
    size_t first = 0;
    if (!args.empty())
        if (const std::optional<Subcommand> tool = SubcommandNamed(args[0])) {
            request.Tool.Tool = *tool;
            first = 1;
        }
    for (size_t i = first; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view value;
        std::string_view option = arg;
        const bool isOption = arg.starts_with("--");
        if (isOption && arg.find('=') != std::string_view::npos) {
            option = arg.substr(0, arg.find('='));
            value = arg.substr(arg.find('=') + 1);
        }
        // Every option is given once: a second value would silently replace the first.
        if (isOption) {
            if (std::find(optionsGiven.begin(), optionsGiven.end(), option) != optionsGiven.end())
                throw UsageError{"option " + std::string(option) + " given twice"};
            optionsGiven.push_back(option);
        }
        auto takeValue = [&]() -> std::string_view {
            if (option.size() != arg.size())
                return value;
            if (i + 1 >= args.size())
                throw UsageError{"option " + std::string(option) + " needs a value"};
            return args[++i];
        };
        // water takes --defaults as the other subcommands do; reading no settings, it changes
        // nothing there.
        if (request.Tool.Tool == Subcommand::Combust && isOption &&
            TakeCombustOption(request.Combust, option, takeValue)) {
        } else if (request.Tool.Tool == Subcommand::Water && arg != "--json" &&
                   arg != "--defaults") {
            if (!TakeToolOption(request.Tool, option, takeValue))
                throw UsageError{"unknown option or argument '" + std::string(arg) +
                                 "' of water (it takes no mixture options)"};
        } else if (option == "--json" && option.size() == arg.size()) {
            request.Json = true;
        } else if (option == "--defaults" && option.size() == arg.size()) {
            request.Defaults = true;
        } else if (option == "--sweep") {
            request.Sweep = SweepOf(takeValue());
        } else if (option == "--log" && option.size() == arg.size()) {
            request.Log = true;
        } else if (option == "--columns") {
            request.Columns = ColumnsOf(takeValue());
        } else if (option == "--report") {
            request.ReportFile = std::string(takeValue());
        } else if (option == "--config") {
            request.ConfigFile = std::string(takeValue());
        } else if (option == "--data") {
            request.Data = DataSetAt(UnitIndex(option, takeValue(), DataSetArgNames, "data set"));
        } else if (option == "--pressure") {
            request.PressureText = takeValue();
        } else if (option == "--temperature") {
            request.TemperatureText = takeValue();
        } else if (option == "--pressure-unit") {
            request.PressureUnit = UnitIndex(option, takeValue(), PressureUnitNames);
        } else if (option == "--temperature-unit") {
            request.TemperatureUnit = UnitIndex(option, takeValue(), TemperatureUnitArgNames);
        } else if (isOption && TakeToolOption(request.Tool, option, takeValue)) {
        } else if (SubcommandNamed(arg)) {
            throw UsageError{"the subcommand '" + std::string(arg) + "' comes first"};
        } else if (isOption || arg.find('=') == std::string_view::npos) {
            throw UsageError{"unknown option or argument '" + std::string(arg) + "'"};
        } else {
            const std::string_view name = arg.substr(0, arg.find('='));
            const std::string_view amount = arg.substr(arg.find('=') + 1);
            const std::optional<int> species = SpeciesByName(name);
            if (!species)
                throw UsageError{"unknown species '" + std::string(name) + "'"};
            if (given[*species])
                throw UsageError{"species '" + std::string(name) + "' given twice"};
            double v = 0;
            if (!TryParseNumber(amount, '.', v) || v < 0)
                throw UsageError{"amount '" + std::string(amount) + "' of " + std::string(name) +
                                 " is not a non-negative number"};
            if (!anyAmount)
                request.Amount.fill("0");
            anyAmount = true;
            given[*species] = true;
            request.Amount[*species] = std::string(amount);
        }
    }
    if (request.Defaults && request.ConfigFile)
        throw UsageError{"--config and --defaults exclude each other"};
    if (request.Json && request.ReportFile)
        throw UsageError{"--json and --report exclude each other"};
    if (request.ReportFile && request.Tool.Tool != Subcommand::None)
        throw UsageError{"--report goes without a subcommand"};
    CheckSweep(request);
    CheckToolRequest(request.Tool);
    if (request.Tool.Tool == Subcommand::Combust)
        CheckCombustRequest(request);
    return request;
}

} // namespace keld::cli
