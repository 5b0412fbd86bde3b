#include "cli/KeldCalcCli.h"

#include "driver/CalcDriver.h"
#include "driver/Sweep.h"
#include "driver/SweepText.h"
#include "engine/KeldError.h"
#include "engine/NumberText.h"
#include "engine/Saturation.h"
#include "output/Report.h"
#include "platform/UserLocale.h"
#include "platform/Version.h"
#include "platform/XdgDocuments.h"
#include "settings/ConfigFile.h"
#include "settings/DataPaths.h"
#include "tools/FlowCalc.h"
#include "tools/HeatDuty.h"
#include "tools/WaterHeating.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <ostream>
#include <span>
#include <string_view>

namespace keld {

namespace {

constexpr char Usage[] =
    "Usage: keld-calc [OPTION]... [SPECIES=AMOUNT]...\n"
    "  or:  keld-calc --sweep VARIABLE=START:STOP:POINTS [OPTION]... [SPECIES=AMOUNT]...\n"
    "  or:  keld-calc flow|duty TOOL-OPTION... [OPTION]... [SPECIES=AMOUNT]...\n"
    "  or:  keld-calc water TOOL-OPTION... [--json]\n"
    "\n"
    "Properties of an ideal-gas mixture. Defaults: 101325 Pa, 25 C, O2=21 N2=79.\n"
    "Species: H2 O2 N2 CO CO2 H2O CH3OH CH4 C2H6 C3H8 n-C4H10 i-C4H10 (any case);\n"
    "amounts are non-negative numbers in any one unit, unlisted species are 0.\n"
    "Numbers use a decimal point.\n"
    "\n"
    "Methods and display formats come from the user's KELD-2 settings file\n"
    "(KELD-2/config.txt in the documents folder), as in the window.\n"
    "\n"
    "Options:\n"
    "  --pressure V   the pressure in the unit of --pressure-unit\n"
    "  --pressure-unit Pa|atm|kgf/cm2\n"
    "                 the pressure's unit (default Pa)\n"
    "  --temperature V\n"
    "                 the temperature in the unit of --temperature-unit\n"
    "  --temperature-unit C|K\n"
    "                 the temperature's unit (default C)\n"
    "  --config FILE  read the settings from FILE instead\n"
    "  --defaults     use the built-in settings (not with --config)\n"
    "  --json         one JSON object with full-precision numbers\n"
    "  --report FILE  write the window's text report to FILE instead (- for the\n"
    "                 standard output); FILE is replaced only once it is complete.\n"
    "                 Not with a subcommand, --json or --sweep\n"
    "  --sweep VARIABLE=START:STOP:POINTS\n"
    "                 a property curve: VARIABLE (temperature, pressure, in their\n"
    "                 units, or amount:SPECIES) from START to STOP in POINTS points\n"
    "                 (2 to 100000000), the rest as given; CSV with a header line,\n"
    "                 or JSON lines with --json. A point that fails keeps its row:\n"
    "                 its code and h2o_above_saturation say why its values are empty\n"
    "  --log          logarithmic spacing of the sweep (START and STOP of one sign)\n"
    "  --columns LIST the sweep's columns, comma-separated: pressure_pa,\n"
    "                 temperature_k, amount:SPECIES, code, h2o_above_saturation, the\n"
    "                 mixture's JSON keys (cp, density, ...) and the species' JSON\n"
    "                 keys with a species (cp_j_per_kg_k:CH4). Default: the inputs,\n"
    "                 code, h2o_above_saturation and the ten mixture values\n"
    "  --help         this text\n"
    "  --version      the program version\n"
    "\n"
    "Subcommands, the tool windows of KELD-2 (keld-calc SUBCOMMAND --help):\n"
    "  flow           flow properties of the mixture in a duct\n"
    "  duty           heat flow that takes a stream of the mixture from one\n"
    "                 temperature to another\n"
    "  water          heat flow that warms or evaporates a stream of water\n"
    "\n"
    "Exit status: 0 calculated, 1 the calculation failed or the report could not be\n"
    "written, 2 usage error.\n";

constexpr char FlowUsage[] =
    "Usage: keld-calc flow --flow Q --flow-unit kg/s|Nl/min --shape pipe|annulus|rectangle\n"
    "                      --size A[,B] [--size-unit m|cm|mm] [mixture options] [--json]\n"
    "\n"
    "Flow properties of the mixture in a duct, as the flow properties window gives them:\n"
    "area, velocity, hydraulic diameter, Reynolds number, heat-transfer coefficient and\n"
    "mass velocity, in SI units. The mixture options are those of keld-calc --help.\n"
    "\n"
    "  --flow Q           the flow rate\n"
    "  --flow-unit U      kg/s, or Nl/min (litres at 0 C and 101325 Pa per minute)\n"
    "  --shape S          pipe: A is the diameter; annulus: A the outer and B the inner\n"
    "                     diameter; rectangle: A and B the sides\n"
    "  --size A[,B]       the dimensions of the duct\n"
    "  --size-unit U      m, cm or mm; default: the size unit of the settings\n"
    "  --json             the mixture's JSON object with a member \"flow\": area_m2,\n"
    "                     velocity_m_per_s, hydraulic_diameter_m, reynolds,\n"
    "                     heat_transfer_coefficient_w_per_m2_k, mass_velocity_kg_per_m2_s\n"
    "\n"
    "The results are blank (null in JSON) for a negative flow or dimension, a duct\n"
    "without area, and a calculation that does not come out finite.\n"
    "\n"
    "Exit status: 0 calculated (blank results included), 1 the calculation of the\n"
    "mixture failed, 2 usage error.\n";

constexpr char DutyUsage[] =
    "Usage: keld-calc duty --flow Q --flow-unit kg/s|Nl/min|mol/h --inlet T1 --outlet T2\n"
    "                      [mixture options] [--json]\n"
    "\n"
    "Heat flow that takes a stream of the mixture from the inlet to the outlet\n"
    "temperature at the mixture's pressure, as the heating duty window gives it, and the\n"
    "heat flow of evaporating all the water the stream carries. The mixture options are\n"
    "those of keld-calc --help; the mixture's own temperature does not matter.\n"
    "\n"
    "  --flow Q           the flow rate\n"
    "  --flow-unit U      kg/s, Nl/min (litres at 0 C and 101325 Pa per minute) or mol/h\n"
    "  --inlet T1         inlet temperature in C\n"
    "  --outlet T2        outlet temperature in C\n"
    "  --json             the mixture's JSON object with a member \"duty\": heat_flow_w,\n"
    "                     latent_heat_flow_w (null without water), inlet_failed,\n"
    "                     outlet_failed (the heat flows are null when one is true)\n"
    "\n"
    "Exit status: 0 calculated, 1 the calculation failed (of the mixture, or at the\n"
    "inlet or outlet temperature), 2 usage error.\n";

constexpr char WaterUsage[] =
    "Usage: keld-calc water --flow Q --flow-unit g/min|mol/h|kg/h --inlet T1 --outlet T2\n"
    "                       --outlet-phase liquid|vapour [--json]\n"
    "\n"
    "Heat flow in kW that takes a stream of liquid water from the inlet temperature to\n"
    "the outlet temperature, liquid or vapour, as the water heating window gives it. It\n"
    "uses no gas mixture and no settings.\n"
    "\n"
    "  --flow Q           the flow rate of water\n"
    "  --flow-unit U      g/min, mol/h or kg/h\n"
    "  --inlet T1         inlet temperature in C, liquid\n"
    "  --outlet T2        outlet temperature in C\n"
    "  --outlet-phase P   liquid or vapour, whatever the temperature\n"
    "  --json             one JSON object: code, heat_flow_kw, error\n"
    "\n"
    "Exit status: 0 calculated, 1 the calculation failed, 2 usage error.\n";

// The tool windows, each a subcommand; None is the mixture calculation alone.
enum class Subcommand { None, Flow, Duty, Water };

struct SubcommandInfo {
    Subcommand Id;
    std::string_view Name;
    const char* Usage;
};

constexpr SubcommandInfo Subcommands[] = {{Subcommand::Flow, "flow", FlowUsage},
                                          {Subcommand::Duty, "duty", DutyUsage},
                                          {Subcommand::Water, "water", WaterUsage}};

std::optional<Subcommand> SubcommandNamed(std::string_view name) {
    for (const SubcommandInfo& info : Subcommands)
        if (info.Name == name)
            return info.Id;
    return std::nullopt;
}

const SubcommandInfo& InfoOf(Subcommand tool) {
    return *std::find_if(std::begin(Subcommands), std::end(Subcommands),
                         [tool](const SubcommandInfo& info) { return info.Id == tool; });
}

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

// A number of the command line with the text it was given as: the tools read the text as the
// windows do.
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

struct Request {
    std::string PressureText = "101325";
    int PressureUnit = 0;
    std::string TemperatureText = "25";
    int TemperatureUnit = 0;
    PerSpecies<std::string> Amount{"0", "21", "79", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
    bool Json = false;
    bool Defaults = false;
    bool Log = false;
    std::optional<std::string> ConfigFile;
    ToolRequest Tool;
    std::optional<std::string> ReportFile; //!< "-": the standard output
    std::optional<SweepRange> Sweep;
    std::optional<std::vector<SweepColumn>> Columns;
};

struct UsageError {
    std::string Message;
};

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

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

int UnitIndex(std::string_view option, std::string_view value,
              std::initializer_list<std::string_view> names) {
    return UnitIndex(option, value, std::span(names.begin(), names.size()));
}

NumberArg NumberOf(std::string_view option, std::string_view text) {
    NumberArg number{std::string(text)};
    if (!TryParseNumber(text, '.', number.Value))
        throw UsageError{"value '" + std::string(text) + "' of " + std::string(option) +
                         " is not a number"};
    return number;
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
                         std::string(InfoOf(tool).Name) + " (it belongs to " + takers + ")"};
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
    if (tool == Subcommand::None)
        return;
    const std::string name(InfoOf(tool).Name);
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
        range.Species = SpeciesNamed(name);
        if (range.Species < 0)
            throw UsageError{"unknown species '" + std::string(name) + "' in --sweep"};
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
    std::string ends;
    AppendShortest(ends, range.Start);
    ends += " to ";
    AppendShortest(ends, range.Stop);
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
        if (request.Tool.Tool == Subcommand::Water && arg != "--json") {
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
        } else if (option == "--pressure") {
            request.PressureText = takeValue();
        } else if (option == "--temperature") {
            request.TemperatureText = takeValue();
        } else if (option == "--pressure-unit") {
            request.PressureUnit = UnitIndex(option, takeValue(), {"Pa", "atm", "kgf/cm2"});
        } else if (option == "--temperature-unit") {
            request.TemperatureUnit = UnitIndex(option, takeValue(), {"C", "K"});
        } else if (isOption && TakeToolOption(request.Tool, option, takeValue)) {
        } else if (SubcommandNamed(arg)) {
            throw UsageError{"the subcommand '" + std::string(arg) + "' comes first"};
        } else if (isOption || arg.find('=') == std::string_view::npos) {
            throw UsageError{"unknown option or argument '" + std::string(arg) + "'"};
        } else {
            const std::string_view name = arg.substr(0, arg.find('='));
            const std::string_view amount = arg.substr(arg.find('=') + 1);
            int species = -1;
            for (int k = 0; k < SpeciesCount; ++k)
                if (EqualsNoCase(name, SpeciesTable::ShortName(k)))
                    species = k;
            if (species < 0)
                throw UsageError{"unknown species '" + std::string(name) + "'"};
            if (given[species])
                throw UsageError{"species '" + std::string(name) + "' given twice"};
            double v = 0;
            if (!TryParseNumber(amount, '.', v) || v < 0)
                throw UsageError{"amount '" + std::string(amount) + "' of " + std::string(name) +
                                 " is not a non-negative number"};
            if (!anyAmount)
                request.Amount.fill("0");
            anyAmount = true;
            given[species] = true;
            request.Amount[species] = std::string(amount);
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
    return request;
}

// The settings the window would use: the user's settings file unless told otherwise. Messages
// and an error in the text go to err; the settings read so far stay in force, as in the window.
// A file that cannot be read at all (a pipe, a device, far too large) ends the run.
bool LoadSettings(const Request& request, ConfigData& config, Language language,
                  std::ostream& err) {
    if (request.Defaults)
        return true;
    std::filesystem::path path;
    if (request.ConfigFile) {
        path = PathFromUtf8(*request.ConfigFile);
    } else {
        path = DataPathsIn(XdgDocumentsFolder()).ConfigFile;
        if (path.empty())
            return true;
    }
    const auto show = [&err](const std::string& message) { err << message << "\n"; };
    try {
        if (!LoadConfigFile(path, UserDecimalSeparator(), config, show, language) &&
            request.ConfigFile) {
            err << "keld-calc: cannot read the settings file '" << PathText(path) << "'\n";
            return false;
        }
    } catch (const FileError& e) {
        err << "keld-calc: " << e.what() << "\n";
        return false;
    } catch (const KeldError& e) {
        err << "keld-calc: " << e.what() << "\n"; // the message names the file and line
    }
    return true;
}

std::string Number(double v) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return buffer;
}

std::string JsonString(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out += buffer;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Columns of the labels of the text output, or as many as the widest label of a list needs.
constexpr size_t LabelColumns = 12;

void WriteText(std::ostream& out, const CalcTexts& texts, Language language) {
    if (texts.Grid) {
        const GridTexts& grid = *texts.Grid;
        std::array<std::string_view, GridColumnCount> title{};
        std::array<size_t, GridColumnCount> width{};
        for (int c = 0; c < GridColumnCount; ++c) {
            title[c] = Translate(GridColumns[c].Title, language);
            width[c] = DisplayWidth(title[c]);
            for (int i = 0; i < SpeciesCount; ++i)
                width[c] = std::max(width[c], DisplayWidth(grid[i][c]));
        }
        out << "       ";
        for (int c = 0; c < GridColumnCount; ++c)
            out << "  " << PadLeft(title[c], width[c]);
        out << "\n";
        for (int i = 0; i < SpeciesCount; ++i) {
            out << SpeciesTable::SpeciesName[i];
            for (int c = 0; c < GridColumnCount; ++c)
                out << "  " << PadLeft(grid[i][c], width[c]);
            out << "\n";
        }
        if (texts.Hint)
            out << "* " << *texts.Hint << "\n";
        out << "\n";
    }
    if (texts.Mix[0]) {
        size_t captionWidth = LabelColumns;
        for (const MixValueInfo& value : MixValues)
            captionWidth = std::max(captionWidth, DisplayWidth(Translate(value.Caption, language)));
        for (const MixValueInfo& value : MixValues) {
            const std::optional<std::string>& text = texts.Mix[static_cast<int>(value.Id)];
            out << PadRight(Translate(value.Caption, language), captionWidth) << "  "
                << PadLeft(text.value_or(""), 12) << "  " << value.Unit << "\n";
        }
    }
}

// The error member: null, or the text of the fault that stopped the run.
std::string JsonError(std::optional<std::string_view> error) {
    return error ? JsonString(*error) : std::string("null");
}

// toolMember, when not empty, is a subcommand's member ("flow":{...}), put before "error".
void WriteJson(std::ostream& out, const PropertyState& state, const CalcOutcome& outcome,
               Language language, std::string_view toolMember = {},
               std::optional<std::string_view> error = std::nullopt) {
    const int code = outcome.Code;
    const bool converted = code != CalcNotNumber;
    const bool valid = code == CalcOk || code == CalcMixFailed || code == CalcNoGas;
    const bool computed = code == CalcOk || code == CalcMixFailed;
    auto orNull = [](bool has, double v) { return has ? Number(v) : std::string("null"); };

    out << "{\"code\":" << code
        << ",\"status\":" << JsonString(Translate(StatusText(code), language))
        << ",\"pressure_pa\":" << orNull(converted, state.Pressure)
        << ",\"temperature_k\":" << orNull(converted, state.Temperature)
        << ",\"total_amount\":" << orNull(valid, outcome.TotalAmount) << ",\"species\":";
    if (computed) {
        out << "[";
        for (int i = 0; i < SpeciesCount; ++i) {
            out << (i ? "," : "") << "{\"name\":" << JsonString(SpeciesTable::ShortName(i));
            for (const GridColumnInfo& column : GridColumns)
                out << ",\"" << column.JsonKey << "\":" << Number(GridValue(state, i, column));
            out << "}";
        }
        out << "]";
    } else {
        out << "null";
    }
    out << ",\"mixture\":";
    if (computed) {
        const char* separator = "{";
        for (const MixValueInfo& value : MixValues) {
            out << separator << "\"" << value.JsonKey
                << "\":" << orNull(code == CalcOk || value.BeforeRatioTest, MixValue(state, value));
            separator = ",";
        }
        out << "}";
    } else {
        out << "null";
    }
    std::optional<double> dew;
    if (computed)
        dew = DewPoint(state);
    out << ",\"saturation_pressure_mpa\":" << orNull(valid, PsatFromTable(state.Temperature))
        << ",\"h2o_above_saturation\":" << (outcome.OverSaturated ? "true" : "false")
        << ",\"dew_point_c\":" << orNull(dew.has_value(), dew.value_or(0));
    if (!toolMember.empty())
        out << "," << toolMember;
    out << ",\"error\":" << JsonError(error) << "}\n";
}

// The object of a calculation stopped by an arithmetic fault: the same members, all null but
// the code, the status and the error text.
void WriteFaultJson(std::ostream& out, std::string_view error, Subcommand tool, Language language) {
    out << "{\"code\":" << CalcFailed
        << ",\"status\":" << JsonString(Translate(StatusText(CalcFailed), language));
    for (const char* key : {"pressure_pa", "temperature_k", "total_amount", "species", "mixture",
                            "saturation_pressure_mpa", "h2o_above_saturation", "dew_point_c"})
        out << ",\"" << key << "\":null";
    if (tool != Subcommand::None)
        out << ",\"" << InfoOf(tool).Name << "\":null";
    out << ",\"error\":" << JsonString(error) << "}\n";
}

std::string NullableNumber(bool has, double v) {
    return has ? Number(v) : std::string("null");
}

// A line of a tool's text output: the label of a field padded to width, its text and the unit
// after it.
void WriteField(std::ostream& out, std::string_view label, std::string_view text,
                std::string_view unit, size_t width = LabelColumns) {
    out << PadRight(label, width) << "  " << PadLeft(text, 11) << "  " << unit << "\n";
}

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
            member += std::string(separator) + "\"" + std::string(info.JsonKey) +
                      "\":" + NullableNumber(r.has_value(), r ? (*r).*info.Member : 0.0);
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
        const std::string member =
            "\"duty\":{\"heat_flow_w\":" + NullableNumber(!r.Failed(), r.Duty) +
            ",\"latent_heat_flow_w\":" + NullableNumber(r.LatentShown, r.Latent) +
            ",\"inlet_failed\":" + (inletFailed ? "true" : "false") +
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

// The water heating tool reads neither the mixture nor the settings.
int RunWater(const ToolRequest& request, bool json, Language language, std::ostream& out,
             std::ostream& err) {
    const WaterPhase phase = *request.OutletPhase;
    try {
        if (json) {
            const double heatFlow =
                CalcWaterHeating(request.Flow->Value, *request.FlowUnit, request.Inlet->Value,
                                 request.Outlet->Value, phase);
            out << "{\"code\":" << CalcOk << ",\"heat_flow_kw\":" << Number(heatFlow)
                << ",\"error\":null}\n";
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

// A tool on the mixture of a finished calculation. A failed calculation leaves the tool out, as
// the window keeps its button disabled; an arithmetic fault of the tool ends the run.
int RunTool(const Request& request, const ConfigData& config, const PropertyState& state,
            const CalcOutcome& outcome, const CalcTexts& texts, Language language,
            std::ostream& out, std::ostream& err) {
    const std::string nullMember = "\"" + std::string(InfoOf(request.Tool.Tool).Name) + "\":null";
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

// The report of a successful calculation, as the window's "Text file" writes it: to the file
// through a temporary file renamed over it, or to out for "-". A failed calculation writes none.
int WriteReport(const std::string& file, const PropertyState& state, const CalcOutcome& outcome,
                const CalcTexts& texts, Language language, std::ostream& out, std::ostream& err) {
    if (outcome.Code != CalcOk) {
        err << "keld-calc: " << texts.Status << "\n";
        return ExitCalcFailed;
    }
    if (file == "-") {
        out << ReportText(state, language);
        return ExitOk;
    }
    const std::string_view writeFailed =
        Translate(KELD_TR_NOOP("keld", "ファイル出力時にエラーが起こりました"), language);
    try {
        if (!SaveReport(PathFromUtf8(file), state, language)) {
            err << "keld-calc: " << writeFailed << ": the file '" << file
                << "' cannot be created\n";
            return ExitCalcFailed;
        }
    } catch (const FileError& e) {
        err << "keld-calc: " << writeFailed << ": " << e.what() << "\n";
        return ExitCalcFailed;
    }
    return ExitOk;
}

// The sweep streamed to out as CSV or JSON lines. Failed points are rows of their own; only an
// output that cannot be written ends the sweep early.
int RunSweepRequest(const Request& request, const ConfigData& config, std::ostream& out,
                    std::ostream& err) {
    const SweepRange& range = *request.Sweep;
    SweepInput input;
    input.PressureUnit = request.PressureUnit;
    input.TemperatureUnit = request.TemperatureUnit;
    try {
        if (range.Variable != SweepVariable::Pressure)
            input.Pressure = NumberOf("--pressure", request.PressureText).Value;
        if (range.Variable != SweepVariable::Temperature)
            input.Temperature = NumberOf("--temperature", request.TemperatureText).Value;
    } catch (const UsageError& e) {
        err << "keld-calc: " << e.Message << " (see keld-calc --help)\n";
        return ExitUsage;
    }
    for (int i = 0; i < SpeciesCount; ++i)
        input.Amounts[i] = ParseNumber(request.Amount[i], '.');

    const std::vector<SweepColumn> columns = request.Columns.value_or(DefaultSweepColumns(range));
    const std::vector<SweepValue> values = SweepValuesOf(columns);
    if (!request.Json) {
        std::string header;
        AppendCsvHeader(header, columns);
        out << header;
    }
    const bool json = request.Json;
    const bool complete = RunSweepText(
        range, input, config, values,
        [&columns, json](std::string& text, const SweepRow& row) {
            if (json)
                AppendJsonRow(text, row, columns);
            else
                AppendCsvRow(text, row, columns);
        },
        [&out](std::string_view text) {
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            return out.good();
        });
    out.flush();
    return complete && out.good() ? ExitOk : ExitCalcFailed;
}

} // namespace

int RunKeldCalc(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                Language language) {
    const std::optional<Subcommand> tool = args.empty() ? std::nullopt : SubcommandNamed(args[0]);
    const std::string help = tool ? "keld-calc " + std::string(InfoOf(*tool).Name) + " --help"
                                  : std::string("keld-calc --help");
    for (const std::string& arg : args) {
        if (arg == "--help") {
            out << (tool ? InfoOf(*tool).Usage : Usage);
            return ExitOk;
        }
        if (arg == "--version") {
            out << "keld-calc (KELD-2) " << KeldVersion() << "\n";
            return ExitOk;
        }
    }
    Request request;
    try {
        request = ParseArguments(args);
    } catch (const UsageError& e) {
        err << "keld-calc: " << e.Message << " (see " << help << ")\n";
        return ExitUsage;
    }
    if (request.Tool.Tool == Subcommand::Water)
        return RunWater(request.Tool, request.Json, language, out, err);

    ConfigData config;
    if (!LoadSettings(request, config, language, err))
        return ExitUsage;
    if (request.Sweep)
        return RunSweepRequest(request, config, out, err);
    CalcInput input;
    input.PressureText = request.PressureText;
    input.PressureUnit = request.PressureUnit;
    input.TemperatureText = request.TemperatureText;
    input.TemperatureUnit = request.TemperatureUnit;
    for (int i = 0; i < SpeciesCount; ++i)
        input.AmountText[i] = request.Amount[i];
    input.TextLanguage = language;

    PropertyState state;
    CalcTexts texts;
    CalcOutcome outcome;
    try {
        outcome = RunCalculation(state, config, input, &texts);
    } catch (const KeldError& e) {
        if (request.Json)
            WriteFaultJson(out, e.what(), request.Tool.Tool, language);
        err << "keld-calc: " << e.what() << "\n";
        return ExitCalcFailed;
    }
    if (request.Tool.Tool != Subcommand::None)
        return RunTool(request, config, state, outcome, texts, language, out, err);

    if (request.ReportFile)
        return WriteReport(*request.ReportFile, state, outcome, texts, language, out, err);
    if (request.Json)
        WriteJson(out, state, outcome, language);
    else
        WriteText(out, texts, language);
    if (outcome.Code != CalcOk) {
        if (!request.Json)
            out << texts.Status << "\n";
        err << "keld-calc: " << texts.Status << "\n";
        return ExitCalcFailed;
    }
    return ExitOk;
}

} // namespace keld
