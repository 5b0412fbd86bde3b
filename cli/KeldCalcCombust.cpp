// SPDX-License-Identifier: GPL-3.0-or-later
// keld-calc combust: the combustion tool on the mixture of the command line as the fuel; its
// options, its JSON, text and report output, the air-ratio sweep as CSV or JSON lines and the
// flue gas handed on as the main window takes it (--to-main).
#include "cli/KeldCalc_p.h"

#include "engine/KeldError.h"
#include "engine/NumberText.h"
#include "output/Report.h"
#include "platform/TextFile.h"
#include "tools/CombustionValues.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace keld::cli {

namespace {

constexpr std::array<std::string_view, 3> HandOffArgNames = {"flame", "equilibrium", "stack"};

// "O2=30,N2=70": the O2 share of the dry oxidiser.
double OxidizerOf(std::string_view text) {
    double o2 = 0, n2 = 0;
    bool seenO2 = false;
    for (size_t start = 0;;) {
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view part = text.substr(start, comma - start);
        const size_t equals = part.find('=');
        const std::string_view name = part.substr(0, equals);
        if (equals == std::string_view::npos || (name != "O2" && name != "N2"))
            throw UsageError{"--oxidizer '" + std::string(text) + "' is not O2=..,N2=.."};
        const double v = NumberOf("--oxidizer", part.substr(equals + 1)).Value;
        if (v < 0)
            throw UsageError{"a negative share in --oxidizer '" + std::string(text) + "'"};
        (name == "O2" ? o2 : n2) = v;
        seenO2 = seenO2 || name == "O2";
        if (comma == text.size())
            break;
        start = comma + 1;
    }
    if (!seenO2)
        throw UsageError{"--oxidizer '" + std::string(text) + "' names no O2"};
    return o2 + n2 > 0 ? o2 / (o2 + n2) : 0.0;
}

// The request's inputs around the mixture's state (pressure, temperature, composition).
CombustionInput InputOf(const CombustRequest& c, const PropertyState& state) {
    CombustionInput in;
    in.Fuel = state.MoleFraction;
    in.FuelTemperatureK = state.Temperature;
    in.PressurePa = state.Pressure;
    if (c.Oxidizer)
        in.OxidizerO2 = *c.Oxidizer;
    if (c.AirTemperature)
        in.AirTemperatureK = c.AirTemperature->Value + ZeroCelsius;
    if (c.Humidity) {
        in.Humidity = HumidityUnit::RelativePercent;
        in.HumidityValue = c.Humidity->Value;
    } else if (c.HumidityGkg) {
        in.Humidity = HumidityUnit::GramsPerKg;
        in.HumidityValue = c.HumidityGkg->Value;
    }
    if (c.O2Dry) {
        in.Amount = AirAmount::O2Dry;
        in.O2DryPercent = c.O2Dry->Value;
    } else if (c.AirRatio) {
        in.AirRatio = c.AirRatio->Value;
    }
    if (c.Stack)
        in.StackTemperatureK = c.Stack->Value + ZeroCelsius;
    in.CombustionReferenceC = c.CombustionReferenceC;
    in.MeteringReferenceC = c.MeteringReferenceC;
    return in;
}

void AppendNumber(std::string& json, std::optional<double> value) {
    if (value && std::isfinite(*value))
        AppendShortest(json, *value);
    else
        json += "null";
}

// "key":{"H2":x,...} of species first, first + 1, ...; "key":null when not set.
template <class Fractions>
void AppendFractions(std::string& json, std::string_view key, const Fractions& x, bool set,
                     int first = 0) {
    json += '"';
    json += key;
    json += "\":";
    if (!set) {
        json += "null";
        return;
    }
    json += '{';
    for (size_t i = 0; i < x.size(); ++i) {
        json += i ? ",\"" : "\"";
        json += FlameSpeciesName(first + static_cast<int>(i));
        json += "\":";
        AppendNumber(json, x[i]);
    }
    json += '}';
}

// The JSON object of one calculation, on one line.
std::string CombustJson(const CombustionInput& in, const CombustionResult& r, Language language) {
    std::string json = "{\"pressure_pa\":";
    AppendNumber(json, in.PressurePa);
    json += ",\"fuel_temperature_k\":";
    AppendNumber(json, in.FuelTemperatureK);
    json += ",\"air_temperature_k\":";
    AppendNumber(json, in.AirTemperatureK);
    json += ",\"oxidizer_o2\":";
    AppendNumber(json, in.OxidizerO2);
    json += ",\"reference_combustion_c\":" + std::to_string(in.CombustionReferenceC) +
            ",\"reference_metering_c\":" + std::to_string(in.MeteringReferenceC) + ",";
    AppendFractions(json, "fuel", in.Fuel, true);
    for (const CombustionValue& v : CombustionValues) {
        json += ",\"";
        json += v.Key;
        json += "\":";
        AppendNumber(json, v.Read(in, r));
    }
    json += ",\"flue_gas_dew_point_is_frost_point\":";
    json += r.FlueSet && r.DewPointC ? (r.FrostPoint ? "true" : "false") : "null";
    json += ',';
    AppendFractions(json, "flue_gas", r.FlueWet, r.FlueSet);
    json += ',';
    AppendFractions(json, "flue_gas_dry", r.FlueDry, r.FlueSet);
    json += ',';
    AppendFractions(json, "equilibrium", r.Equilibrium, r.EquilibriumSet);
    json += ",\"status\":";
    json += r.Status == CombustionStatus::Ok
                ? std::string("null")
                : JsonString(Translate(CombustionStatusText(r.Status), language));
    json += "}\n";
    return json;
}

std::string HandOffJson(const HandOff& h, Language language) {
    std::string json = "{\"temperature_k\":";
    AppendNumber(json, h.Set ? std::optional(h.TemperatureK) : std::nullopt);
    json += ",\"pressure_pa\":";
    AppendNumber(json, h.PressurePa);
    json += ',';
    AppendFractions(json, "mole_fractions", h.MoleFraction, h.Set);
    json += ',';
    AppendFractions(json, "left_out", h.Minor, h.FromEquilibrium, SpeciesCount);
    json += ",\"note\":";
    json += h.FromEquilibrium ? JsonString(HandOffNote(h, language)) : std::string("null");
    json += ",\"status\":";
    json += h.Status == CombustionStatus::Ok
                ? std::string("null")
                : JsonString(Translate(CombustionStatusText(h.Status), language));
    json += "}\n";
    return json;
}

std::string CsvHeader() {
    std::string header;
    for (const CombustionValue& v : CombustionValues) {
        header += v.Key;
        header += ',';
    }
    return header + "status\n";
}

std::string CsvRow(const CombustionInput& in, const CombustionResult& r, Language language) {
    std::string row;
    for (const CombustionValue& v : CombustionValues) {
        if (const std::optional<double> value = v.Read(in, r))
            AppendShortest(row, *value);
        row += ',';
    }
    if (r.Status != CombustionStatus::Ok)
        row += QuoteCsvField(Translate(CombustionStatusText(r.Status), language));
    return row + "\n";
}

int RunSweep(const CombustRequest& c, CombustionInput in, bool json, Language language,
             std::ostream& out) {
    if (!json)
        out << CsvHeader();
    const AirRatioSweep& s = *c.Sweep;
    in.Amount = AirAmount::AirRatio;
    bool allOk = true;
    for (std::int64_t k = 0; k < s.Points && out.good(); ++k) {
        in.AirRatio = k == s.Points - 1 ? s.Stop
                                        : s.Start + (s.Stop - s.Start) * static_cast<double>(k) /
                                                        static_cast<double>(s.Points - 1);
        const CombustionResult r = CalcCombustion(in);
        allOk = allOk && r.Status == CombustionStatus::Ok;
        out << (json ? CombustJson(in, r, language) : CsvRow(in, r, language));
    }
    out.flush();
    return out.good() ? ExitOk : ExitCalcFailed;
}

} // namespace

std::string CombustUsageText() {
    std::string text =
        "Usage: keld-calc combust [--air-ratio L | --o2-dry X] [--oxidizer O2=A,N2=B]\n"
        "                         [--air-temperature T] [--humidity RH | --humidity-gkg W]\n"
        "                         [--stack T] [--reference C/M] [mixture options]\n"
        "                         [--json | --report FILE | --to-main flame|equilibrium|stack\n"
        "                          | --sweep air_ratio=START:STOP:POINTS]\n"
        "\n"
        "The mixture of keld-calc's options burnt as a fuel gas at its temperature and\n"
        "pressure, as the combustion window gives it: stoichiometric and actual air, the\n"
        "flue gas wet and dry (complete combustion, air ratio >= 1) with its dew point and\n"
        "CO2max, heating values, Wobbe indices and relative density after ISO 6976:2016,\n"
        "the adiabatic flame temperature of complete combustion and of chemical\n"
        "equilibrium over 17 species (the twelve, H, O, OH, NO, N), and the stack loss.\n"
        "\n"
        "  --air-ratio L      air / stoichiometric air, 0.5 to 10 (default 1.2)\n"
        "  --o2-dry X         the O2 content of the dry flue gas in %; the air ratio is\n"
        "                     solved for\n"
        "  --oxidizer O2=A,N2=B\n"
        "                     the dry oxidiser's shares (default O2=20.95,N2=79.05: air\n"
        "                     with its argon counted as nitrogen), up to pure O2\n"
        "  --air-temperature T  the oxidiser's temperature in C (default 25)\n"
        "  --humidity RH      relative humidity of the oxidiser in % at its temperature\n"
        "                     and the mixture's pressure (default 0)\n"
        "  --humidity-gkg W   its water in g per kg of dry oxidiser instead\n"
        "  --stack T          the flue gas temperature at the stack in C, for the losses\n"
        "  --reference C/M    ISO 6976 combustion/metering reference temperatures in C:\n"
        "                     C one of 25, 20, 15, 0; M one of 0, 15, 20 (default 25/0)\n"
        "  --json             one JSON object: the inputs, fuel, ";
    for (const CombustionValue& v : CombustionValues) {
        text += v.Key;
        text += ", ";
    }
    text += "flue_gas_dew_point_is_frost_point, flue_gas and flue_gas_dry (mole fractions by\n"
            "                     species), equilibrium (the 17 species), status (why values\n"
            "                     are null; null when all are set)\n"
            "  --report FILE      the window's text report of the fuel with a combustion\n"
            "                     section (- for the standard output)\n"
            "  --to-main P        the flue gas as the main window takes it, one JSON object:\n"
            "                     flame (complete combustion at its flame temperature, or\n"
            "                     the equilibrium below air ratio 1), equilibrium, or stack\n"
            "  --sweep air_ratio=START:STOP:POINTS\n"
            "                     the air ratio from START to STOP: CSV with the --json\n"
            "                     keys as columns, or JSON lines with --json\n"
            "\n"
            "Exit status: 0 calculated, 1 a result is blank (its reason is given) or the\n"
            "output could not be written, 2 usage error.\n";
    return text;
}

bool TakeCombustOption(CombustRequest& c, std::string_view option,
                       const std::function<std::string_view()>& takeValue) {
    if (option == "--air-ratio") {
        c.AirRatio = NumberOf(option, takeValue());
    } else if (option == "--o2-dry") {
        c.O2Dry = NumberOf(option, takeValue());
    } else if (option == "--oxidizer") {
        c.Oxidizer = OxidizerOf(takeValue());
    } else if (option == "--air-temperature") {
        c.AirTemperature = NumberOf(option, takeValue());
    } else if (option == "--humidity") {
        c.Humidity = NumberOf(option, takeValue());
    } else if (option == "--humidity-gkg") {
        c.HumidityGkg = NumberOf(option, takeValue());
    } else if (option == "--stack") {
        c.Stack = NumberOf(option, takeValue());
    } else if (option == "--reference") {
        const std::string_view text = takeValue();
        const size_t slash = text.find('/');
        int combustion = -1, metering = -1;
        const auto whole = [](std::string_view t, int& v) {
            const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
            return r.ec == std::errc() && r.ptr == t.data() + t.size();
        };
        if (slash == std::string_view::npos || !whole(text.substr(0, slash), combustion) ||
            !whole(text.substr(slash + 1), metering) ||
            std::find(CombustionReferences.begin(), CombustionReferences.end(), combustion) ==
                CombustionReferences.end() ||
            std::find(MeteringReferences.begin(), MeteringReferences.end(), metering) ==
                MeteringReferences.end())
            throw UsageError{"--reference '" + std::string(text) +
                             "' is not COMBUSTION/METERING of 25, 20, 15, 0 / 0, 15, 20"};
        c.CombustionReferenceC = combustion;
        c.MeteringReferenceC = metering;
    } else if (option == "--sweep") {
        const std::string_view text = takeValue();
        constexpr std::string_view prefix = "air_ratio=";
        if (!text.starts_with(prefix))
            throw UsageError{"combust sweeps the air ratio: --sweep air_ratio=START:STOP:POINTS"};
        const std::string_view rest = text.substr(prefix.size());
        const size_t first = rest.find(':');
        const size_t second = first == std::string_view::npos ? first : rest.find(':', first + 1);
        if (second == std::string_view::npos)
            throw UsageError{"range '" + std::string(rest) +
                             "' of --sweep is not START:STOP:POINTS"};
        AirRatioSweep s;
        s.Start = NumberOf(option, rest.substr(0, first)).Value;
        s.Stop = NumberOf(option, rest.substr(first + 1, second - first - 1)).Value;
        const std::string_view points = rest.substr(second + 1);
        const auto r = std::from_chars(points.data(), points.data() + points.size(), s.Points);
        if (r.ec != std::errc() || r.ptr != points.data() + points.size() || s.Points < 2 ||
            s.Points > MaxSweepPoints)
            throw UsageError{"number of points '" + std::string(points) +
                             "' of --sweep is not a whole number from 2 to " +
                             std::to_string(MaxSweepPoints)};
        if (!std::isfinite(s.Start) || !std::isfinite(s.Stop))
            throw UsageError{"the range of --sweep is not finite"};
        c.Sweep = s;
    } else if (option == "--to-main") {
        const std::string_view text = takeValue();
        const auto it = std::find(HandOffArgNames.begin(), HandOffArgNames.end(), text);
        if (it == HandOffArgNames.end())
            throw UsageError{"--to-main '" + std::string(text) +
                             "' is not flame, equilibrium or stack"};
        c.ToMain = HandOffPoint(it - HandOffArgNames.begin());
    } else if (option == "--report") {
        c.Report = std::string(takeValue());
    } else {
        return false;
    }
    return true;
}

void CheckCombustRequest(const Request& request) {
    const CombustRequest& c = request.Combust;
    if (c.AirRatio && c.O2Dry)
        throw UsageError{"--air-ratio and --o2-dry exclude each other"};
    if (c.Humidity && c.HumidityGkg)
        throw UsageError{"--humidity and --humidity-gkg exclude each other"};
    const int outputs = (c.Sweep ? 1 : 0) + (c.ToMain ? 1 : 0) + (c.Report ? 1 : 0);
    if (outputs > 1)
        throw UsageError{"--sweep, --to-main and --report exclude each other"};
    if (c.Sweep && c.O2Dry)
        throw UsageError{"--sweep of the air ratio and --o2-dry exclude each other"};
    if (c.Report && request.Json)
        throw UsageError{"--json and --report exclude each other"};
    if (c.ToMain == HandOffPoint::Stack && !c.Stack)
        throw UsageError{"--to-main stack needs --stack"};
}

int RunCombust(const Request& request, const ConfigData& config, const PropertyState& state,
               const CalcOutcome& outcome, Language language, std::ostream& out,
               std::ostream& err) {
    const CombustRequest& c = request.Combust;
    const CombustionInput in = InputOf(c, state);
    if (c.Sweep)
        return RunSweep(c, in, request.Json, language, out);
    CombustionResult r;
    try {
        r = CalcCombustion(in);
    } catch (const KeldError& e) {
        err << "keld-calc: " << e.what() << "\n";
        return ExitCalcFailed;
    }
    const bool ok = r.Status == CombustionStatus::Ok;
    if (!ok)
        err << "keld-calc: " << Translate(CombustionStatusText(r.Status), language) << "\n";
    if (c.ToMain) {
        const HandOff h = MainWindowHandOff(in, r, *c.ToMain);
        out << HandOffJson(h, language);
        return h.Set ? ExitOk : ExitCalcFailed;
    }
    if (c.Report) {
        if (outcome.Code != CalcOk) {
            err << "keld-calc: the fuel's own calculation failed; no report\n";
            return ExitCalcFailed;
        }
        const ReportNotes notes = {config.PropertyData,
                                   OutOfRangeKeys(outcome.OutOfRange, state.MoleFraction)};
        const std::string text =
            ReportText(state, language, notes) + "\n" + CombustionReportText(in, r, language);
        if (*c.Report == "-") {
            out << text;
        } else if (!ReplaceFile(PathFromUtf8(*c.Report), text)) {
            err << "keld-calc: the file '" << *c.Report << "' cannot be written\n";
            return ExitCalcFailed;
        }
        return ok ? ExitOk : ExitCalcFailed;
    }
    if (request.Json) {
        out << CombustJson(in, r, language);
    } else {
        for (const CombustionValue& v : CombustionValues)
            if (const std::optional<double> value = v.Read(in, r))
                WriteField(out, Translate(v.Caption, language), FormatValue("%.6g", *value, '.'),
                           v.Unit, 44);
        if (r.FlueSet)
            for (int i = 0; i < SpeciesCount; ++i)
                if (r.FlueWet[i] > 0.0)
                    WriteField(out, FlameSpeciesName(i),
                               FormatValue("%.4f", 100.0 * r.FlueWet[i], '.'), "%", 44);
        if (!ok)
            out << Translate(CombustionStatusText(r.Status), language) << "\n";
    }
    return ok ? ExitOk : ExitCalcFailed;
}

} // namespace keld::cli
