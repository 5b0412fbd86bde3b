// SPDX-License-Identifier: GPL-3.0-or-later
// keld-calc's output: the window's grid and mixture panel as text, a calculation as one JSON
// object, and the lines of the tools' text output.
#include "cli/KeldCalc_p.h"

#include "engine/NumberText.h"
#include "engine/Saturation.h"
#include "output/Report.h"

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

void WriteText(std::ostream& out, const PropertyState& state, const CalcOutcome& outcome,
               const CalcTexts& texts, DataSet dataSet, Language language) {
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
    // The notes of a state whose species were calculated, after a blank line.
    if (!texts.Grid)
        return;
    std::string notes;
    const auto note = [&notes](std::string_view line) {
        notes += line;
        notes += '\n';
    };
    if (dataSet == DataSet::Wide)
        note(Translate(WideDataLine, language));
    if (outcome.OutsideRange)
        note(OutsideRangeLine(OutOfRangeKeys(outcome.MixOutOfRange, state.MoleFraction), language));
    if (outcome.Code == CalcOk && state.MoleFraction[H2OIndex] > 0)
        note(DewPointMessage(state, '.', language));
    if (!notes.empty())
        out << "\n" << notes;
}

void WriteJson(std::ostream& out, const PropertyState& state, const CalcOutcome& outcome,
               DataSet dataSet, Language language, std::string_view toolMember,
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
    text += ",\"outside_range\":";
    if (computed)
        AppendJsonKeys(text, OutOfRangeKeys(outcome.MixOutOfRange, state.MoleFraction));
    else
        text += "null";
    // The properties that no reference checks at this temperature and that may move the
    // mixture's values beyond their tolerance, in outside_range's form.
    text += ",\"not_checked\":";
    if (computed)
        AppendJsonKeys(text, OutOfRangeKeys(outcome.MixNotChecked, state.MoleFraction));
    else
        text += "null";
    text += ",\"data_set\":";
    text += JsonString(DataSetName(dataSet));
    // The dew point, and what it is: "dew", "frost", "none" when the state has none.
    std::string_view dewKind = "null";
    bool hasDew = false;
    double dewPointC = 0;
    if (computed) {
        const std::optional<double> dew = DewPoint(state);
        hasDew = dew.has_value();
        dewPointC = dew.value_or(0);
        dewKind = !hasDew ? "\"none\"" : IsFrostPoint(dewPointC) ? "\"frost\"" : "\"dew\"";
    }
    member("saturation_pressure_mpa", valid, PsatFromTable(state.Temperature));
    text += ",\"h2o_above_saturation\":";
    text += outcome.OverSaturated ? "true" : "false";
    text += ",\"dew_point_kind\":";
    text += dewKind;
    member("dew_point_c", hasDew, dewPointC);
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
                            "outside_range", "not_checked", "data_set", "saturation_pressure_mpa",
                            "h2o_above_saturation", "dew_point_kind", "dew_point_c"})
        out << ",\"" << key << "\":null";
    if (tool != Subcommand::None)
        out << ",\"" << SubcommandName(tool) << "\":null";
    out << ",\"error\":" << JsonString(error) << "}\n";
}

void WriteField(std::ostream& out, std::string_view label, std::string_view text,
                std::string_view unit, size_t width) {
    out << PadRight(label, width) << "  " << PadLeft(text, 11) << "  " << unit << "\n";
}

std::string ToolStatusJson(ToolBlank reason, Language language) {
    return reason == ToolBlank::None ? std::string("null")
                                     : JsonString(Translate(ToolBlankText(reason), language));
}

} // namespace keld::cli
