#include "main/KeldCalcCli.h"

#include "engine/KeldError.h"
#include "engine/NumberText.h"
#include "engine/Saturation.h"
#include "main/CalcDriver.h"
#include "output/Report.h"
#include "platform/UserLocale.h"
#include "platform/XdgDocuments.h"
#include "settings/ConfigFile.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string_view>

namespace keld {

namespace {

constexpr char Usage[] =
    "Usage: keld-calc [--pressure V] [--pressure-unit Pa|atm|kgf/cm2] [--temperature V]\n"
    "                 [--temperature-unit C|K] [--config FILE | --defaults]\n"
    "                 [--json | --report FILE] [SPECIES=AMOUNT ...]\n"
    "\n"
    "Properties of an ideal-gas mixture. Defaults: 101325 Pa, 25 C, O2=21 N2=79.\n"
    "Species: H2 O2 N2 CO CO2 H2O CH3OH CH4 C2H6 C3H8 n-C4H10 i-C4H10 (any case);\n"
    "amounts are non-negative numbers in any one unit, unlisted species are 0.\n"
    "Numbers use a decimal point.\n"
    "\n"
    "Methods and display formats come from the user's KELD-2 settings file\n"
    "(KELD-2/config.txt in the documents folder), as in the window.\n"
    "\n"
    "  --config FILE  read the settings from FILE instead\n"
    "  --defaults     use the built-in settings\n"
    "  --json         one JSON object with full-precision numbers\n"
    "  --report FILE  write the window's text report to FILE instead (- for the\n"
    "                 standard output); FILE is replaced only once it is complete\n"
    "  --help         this text\n"
    "  --version      the program version\n"
    "\n"
    "Exit status: 0 calculated, 1 the calculation failed or the report could not be\n"
    "written, 2 usage error.\n";

struct Request {
    std::string PressureText = "101325";
    int PressureUnit = 0;
    std::string TemperatureText = "25";
    int TemperatureUnit = 0;
    PerSpecies<std::string> Amount{"0", "21", "79", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
    bool Json = false;
    bool Defaults = false;
    std::optional<std::string> ConfigFile;
    std::optional<std::string> ReportFile; //!< "-": the standard output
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
              std::initializer_list<std::string_view> names) {
    int index = 0;
    for (std::string_view name : names) {
        if (value == name)
            return index;
        ++index;
    }
    throw UsageError{"unknown unit '" + std::string(value) + "' for " + std::string(option)};
}

Request ParseArguments(const std::vector<std::string>& args) {
    Request request;
    bool anyAmount = false;
    std::array<bool, SpeciesCount> given{};
    std::vector<std::string_view> optionsGiven;
    for (size_t i = 0; i < args.size(); ++i) {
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
        if (option == "--json" && option.size() == arg.size()) {
            request.Json = true;
        } else if (option == "--defaults" && option.size() == arg.size()) {
            request.Defaults = true;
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
    return request;
}

// The settings the window would use: the user's settings file unless told otherwise. Messages
// and an error in the text go to err; the settings read so far stay in force, as in the window.
// A file that cannot be read at all (a pipe, a device, far too large) ends the run.
bool LoadSettings(const Request& request, ConfigData& config, std::ostream& err) {
    if (request.Defaults)
        return true;
    std::filesystem::path path;
    if (request.ConfigFile) {
        path = *request.ConfigFile;
    } else {
        const std::filesystem::path documents = XdgDocumentsFolder();
        if (documents.empty())
            return true;
        path = documents / DataFolderName / ConfigFileName;
    }
    const auto show = [&err](const std::string& message) { err << message << "\n"; };
    try {
        if (!LoadConfigFile(path, UserDecimalSeparator(), config, show) && request.ConfigFile) {
            err << "keld-calc: cannot read the settings file '" << path.string() << "'\n";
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

// Columns on a terminal: East Asian characters take two cells.
size_t DisplayWidth(std::string_view s) {
    size_t width = 0;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        width += length >= 3 ? 2 : 1;
        i += length;
    }
    return width;
}

std::string PadLeft(std::string_view s, size_t width) {
    const size_t w = DisplayWidth(s);
    return std::string(w < width ? width - w : 0, ' ') + std::string(s);
}

std::string PadRight(std::string_view s, size_t width) {
    const size_t w = DisplayWidth(s);
    return std::string(s) + std::string(w < width ? width - w : 0, ' ');
}

void WriteText(std::ostream& out, const CalcTexts& texts) {
    if (texts.Grid) {
        const GridTexts& grid = *texts.Grid;
        std::array<size_t, GridColumnCount> width{};
        for (int c = 0; c < GridColumnCount; ++c) {
            width[c] = DisplayWidth(GridColumns[c].Title);
            for (int i = 0; i < SpeciesCount; ++i)
                width[c] = std::max(width[c], DisplayWidth(grid[i][c]));
        }
        out << "       ";
        for (int c = 0; c < GridColumnCount; ++c)
            out << "  " << PadLeft(GridColumns[c].Title, width[c]);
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
        for (const MixValueInfo& value : MixValues) {
            const std::optional<std::string>& text = texts.Mix[static_cast<int>(value.Id)];
            out << PadRight(value.Caption, 12) << "  " << PadLeft(text.value_or(""), 12) << "  "
                << value.Unit << "\n";
        }
    }
}

void WriteJson(std::ostream& out, const PropertyState& state, const CalcOutcome& outcome) {
    const int code = outcome.Code;
    const bool converted = code != CalcNotNumber;
    const bool valid = code == CalcOk || code == CalcMixFailed || code == CalcNoGas;
    const bool computed = code == CalcOk || code == CalcMixFailed;
    auto orNull = [](bool has, double v) { return has ? Number(v) : std::string("null"); };

    out << "{\"code\":" << code << ",\"status\":" << JsonString(StatusText(code))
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
    if (computed && state.MoleFraction[H2OIndex] > 0)
        dew = TsatFromTable(state.Pressure * state.MoleFraction[H2OIndex]);
    out << ",\"saturation_pressure_mpa\":" << orNull(valid, PsatFromTable(state.Temperature))
        << ",\"h2o_above_saturation\":" << (outcome.OverSaturated ? "true" : "false")
        << ",\"dew_point_c\":" << orNull(dew.has_value(), dew.value_or(0)) << ",\"error\":null}\n";
}

// The object of a calculation stopped by an arithmetic fault: the same members, all null but
// the code, the status and the error text.
void WriteFaultJson(std::ostream& out, std::string_view error) {
    out << "{\"code\":" << CalcFailed << ",\"status\":" << JsonString(StatusText(CalcFailed));
    for (const char* key : {"pressure_pa", "temperature_k", "total_amount", "species", "mixture",
                            "saturation_pressure_mpa", "h2o_above_saturation", "dew_point_c"})
        out << ",\"" << key << "\":null";
    out << ",\"error\":" << JsonString(error) << "}\n";
}

// The report of a successful calculation, as the window's "Text file" writes it: to the file
// through a temporary file renamed over it, or to out for "-". A failed calculation writes none.
int WriteReport(const std::string& file, const PropertyState& state, const CalcOutcome& outcome,
                const CalcTexts& texts, std::ostream& out, std::ostream& err) {
    if (outcome.Code != CalcOk) {
        err << "keld-calc: " << texts.Status << "\n";
        return ExitCalcFailed;
    }
    if (file == "-") {
        out << ReportText(state);
        return ExitOk;
    }
    constexpr char WriteFailed[] = "keld-calc: ファイル出力時にエラーが起こりました: ";
    try {
        if (!SaveReport(file, state)) {
            err << WriteFailed << "the file '" << file << "' cannot be created\n";
            return ExitCalcFailed;
        }
    } catch (const FileError& e) {
        err << WriteFailed << e.what() << "\n";
        return ExitCalcFailed;
    }
    return ExitOk;
}

} // namespace

int RunKeldCalc(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    for (const std::string& arg : args) {
        if (arg == "--help") {
            out << Usage;
            return ExitOk;
        }
        if (arg == "--version") {
            out << "keld-calc (KELD-2) " << KELD_VERSION << "\n";
            return ExitOk;
        }
    }
    Request request;
    try {
        request = ParseArguments(args);
    } catch (const UsageError& e) {
        err << "keld-calc: " << e.Message << " (see keld-calc --help)\n";
        return ExitUsage;
    }

    ConfigData config;
    if (!LoadSettings(request, config, err))
        return ExitUsage;
    CalcInput input;
    input.PressureText = request.PressureText;
    input.PressureUnit = request.PressureUnit;
    input.TemperatureText = request.TemperatureText;
    input.TemperatureUnit = request.TemperatureUnit;
    for (int i = 0; i < SpeciesCount; ++i)
        input.AmountText[i] = request.Amount[i];

    PropertyState state;
    CalcTexts texts;
    CalcOutcome outcome;
    try {
        outcome = RunCalculation(state, config, input, &texts);
    } catch (const KeldError& e) {
        if (request.Json)
            WriteFaultJson(out, e.what());
        err << "keld-calc: " << e.what() << "\n";
        return ExitCalcFailed;
    }

    if (request.ReportFile)
        return WriteReport(*request.ReportFile, state, outcome, texts, out, err);
    if (request.Json)
        WriteJson(out, state, outcome);
    else
        WriteText(out, texts);
    if (outcome.Code != CalcOk) {
        if (!request.Json)
            out << texts.Status << "\n";
        err << "keld-calc: " << texts.Status << "\n";
        return ExitCalcFailed;
    }
    return ExitOk;
}

} // namespace keld
