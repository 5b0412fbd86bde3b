// keld-calc's output: the window's grid and mixture panel as text, a calculation as one JSON
// object, and the lines of the tools' text output.
#include "cli/KeldCalc_p.h"

#include "engine/NumberText.h"
#include "engine/Saturation.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace keld::cli {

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

std::string JsonNumber(std::optional<double> value) {
    if (!value)
        return "null";
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", *value);
    return buffer;
}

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

void WriteJson(std::ostream& out, const PropertyState& state, const CalcOutcome& outcome,
               Language language, std::string_view toolMember,
               std::optional<std::string_view> error) {
    const int code = outcome.Code;
    const bool converted = code != CalcNotNumber;
    const bool valid = code == CalcOk || code == CalcMixFailed || code == CalcNoGas;
    const bool computed = code == CalcOk || code == CalcMixFailed;
    auto orNull = [](bool has, double v) {
        return JsonNumber(has ? std::optional(v) : std::nullopt);
    };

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
                out << ",\"" << column.JsonKey << "\":" << JsonNumber(GridValue(state, i, column));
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
        << ",\"dew_point_c\":" << JsonNumber(dew);
    if (!toolMember.empty())
        out << "," << toolMember;
    out << ",\"error\":" << (error ? JsonString(*error) : std::string("null")) << "}\n";
}

void WriteFaultJson(std::ostream& out, std::string_view error, Subcommand tool, Language language) {
    out << "{\"code\":" << CalcFailed
        << ",\"status\":" << JsonString(Translate(StatusText(CalcFailed), language));
    for (const char* key : {"pressure_pa", "temperature_k", "total_amount", "species", "mixture",
                            "saturation_pressure_mpa", "h2o_above_saturation", "dew_point_c"})
        out << ",\"" << key << "\":null";
    if (tool != Subcommand::None)
        out << ",\"" << SubcommandName(tool) << "\":null";
    out << ",\"error\":" << JsonString(error) << "}\n";
}

void WriteField(std::ostream& out, std::string_view label, std::string_view text,
                std::string_view unit, size_t width) {
    out << PadRight(label, width) << "  " << PadLeft(text, 11) << "  " << unit << "\n";
}

} // namespace keld::cli
