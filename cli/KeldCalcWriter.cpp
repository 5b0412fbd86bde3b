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
    std::string text = "{\"code\":" + std::to_string(code) +
                       ",\"status\":" + JsonString(Translate(StatusText(code), language));
    // A member after another, or after the opening brace when first.
    auto member = [&text](std::string_view key, bool has, double value, bool first = false) {
        text += first ? "\"" : ",\"";
        text += key;
        text += "\":";
        AppendJsonNumber(text, has ? std::optional(value) : std::nullopt);
    };
    member("pressure_pa", converted, state.Pressure);
    member("temperature_k", converted, state.Temperature);
    member("total_amount", valid, outcome.TotalAmount);
    text += ",\"species\":";
    if (computed) {
        for (int i = 0; i < SpeciesCount; ++i) {
            text += i ? ",{\"name\":" : "[{\"name\":";
            text += JsonString(SpeciesTable::ShortName(i));
            for (const GridColumnInfo& column : GridColumns)
                member(column.JsonKey, true, GridValue(state, i, column));
            text += "}";
        }
        text += "]";
    } else {
        text += "null";
    }
    text += ",\"mixture\":";
    if (computed) {
        text += "{";
        for (const MixValueInfo& value : MixValues)
            member(value.JsonKey, code == CalcOk || value.BeforeRatioTest, MixValue(state, value),
                   value.Id == MixValues[0].Id);
        text += "}";
    } else {
        text += "null";
    }
    const std::optional<double> dew = computed ? DewPoint(state) : std::nullopt;
    member("saturation_pressure_mpa", valid, PsatFromTable(state.Temperature));
    text += ",\"h2o_above_saturation\":";
    text += outcome.OverSaturated ? "true" : "false";
    member("dew_point_c", dew.has_value(), dew.value_or(0));
    if (!toolMember.empty()) {
        text += ",";
        text += toolMember;
    }
    text += ",\"error\":";
    text += error ? JsonString(*error) : std::string("null");
    out << text << "}\n";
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
