// SPDX-License-Identifier: GPL-3.0-or-later
// keld-calc's output: the window's grid and mixture panel as text, a calculation as one JSON
// object, and the lines of the tools' text output.
#include "cli/KeldCalc_p.h"

#include "driver/CalcKeys.h"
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

namespace {

// Appends the opening brace, or a comma after a member, then the key of a member (none for a
// tool's member, which brings its own).
void AppendKey(std::string& text, std::string_view name) {
    text += text.empty() ? '{' : ',';
    if (name.empty())
        return;
    text += '"';
    text += name;
    text += "\":";
}

} // namespace

void WriteJson(std::ostream& out, const PropertyState& state, const CalcOutcome& outcome,
               DataSet dataSet, Language language, std::string_view toolMember,
               std::optional<std::string_view> error) {
    const int code = outcome.Code;
    const bool converted = code != CalcNotNumber;
    const bool valid = HasComposition(code);
    const bool computed = HasSpecies(code);
    bool hasDew = false;
    double dewPointC = 0;
    if (computed) {
        const std::optional<double> dew = DewPoint(state);
        hasDew = dew.has_value();
        dewPointC = dew.value_or(0);
    }
    std::string text;
    auto number = [&text](bool has, double value) {
        AppendJsonNumber(text, has ? std::optional(value) : std::nullopt);
    };
    // A member of an object, after another or after the opening brace when first.
    auto member = [&text, &number](std::string_view key, bool has, double value,
                                   bool first = false) {
        text += first ? "\"" : ",\"";
        text += key;
        text += "\":";
        number(has, value);
    };
    for (const CalcKeyInfo& info : CalcKeys) {
        if (info.Key == CalcKey::Tool && toolMember.empty())
            continue;
        AppendKey(text, info.Name);
        switch (info.Key) {
        case CalcKey::Code:
            text += std::to_string(code);
            break;
        case CalcKey::Status:
            text += JsonString(Translate(StatusText(code), language));
            break;
        case CalcKey::Pressure:
            number(converted, state.Pressure);
            break;
        case CalcKey::Temperature:
            number(converted, state.Temperature);
            break;
        case CalcKey::TotalAmount:
            number(valid, outcome.TotalAmount);
            break;
        case CalcKey::Species:
            if (!computed) {
                text += "null";
                break;
            }
            for (int i = 0; i < SpeciesCount; ++i) {
                text += i ? ",{\"name\":" : "[{\"name\":";
                text += JsonString(SpeciesTable::ShortName(i));
                for (const GridColumnInfo& column : GridColumns)
                    member(column.JsonKey, true, GridValue(state, i, column));
                text += "}";
            }
            text += "]";
            break;
        case CalcKey::Mixture:
            if (!computed) {
                text += "null";
                break;
            }
            text += "{";
            for (const MixValueInfo& value : MixValues)
                member(value.JsonKey, HasMixValue(code, value), MixValue(state, value),
                       value.Id == MixValues[0].Id);
            text += "}";
            break;
        case CalcKey::OutsideRange:
            if (computed)
                AppendJsonKeys(text, OutOfRangeKeys(outcome.MixOutOfRange, state.MoleFraction));
            else
                text += "null";
            break;
        case CalcKey::NotChecked:
            // The properties that no reference checks at this temperature and that may move the
            // mixture's values beyond their tolerance, in outside_range's form.
            if (computed)
                AppendJsonKeys(text, OutOfRangeKeys(outcome.MixNotChecked, state.MoleFraction));
            else
                text += "null";
            break;
        case CalcKey::DataSet:
            text += JsonString(DataSetName(dataSet));
            break;
        case CalcKey::SaturationPressure:
            number(valid, PsatFromTable(state.Temperature));
            break;
        case CalcKey::Saturation:
            text += outcome.OverSaturated ? "true" : "false";
            break;
        case CalcKey::DewPointKind:
            // What the dew point is: "none" when the state has none.
            text += !computed                 ? "null"
                    : !hasDew                 ? "\"none\""
                    : IsFrostPoint(dewPointC) ? "\"frost\""
                                              : "\"dew\"";
            break;
        case CalcKey::DewPoint:
            number(hasDew, dewPointC);
            break;
        case CalcKey::Tool:
            text += toolMember;
            break;
        case CalcKey::Error:
            text += error ? JsonString(*error) : std::string("null");
            break;
        }
    }
    out << text << "}\n";
}

void WriteFaultJson(std::ostream& out, std::string_view error, Subcommand tool, Language language) {
    std::string text;
    for (const CalcKeyInfo& info : CalcKeys) {
        if (info.Key == CalcKey::Tool && tool == Subcommand::None)
            continue;
        AppendKey(text, info.Key == CalcKey::Tool ? SubcommandName(tool) : info.Name);
        switch (info.Key) {
        case CalcKey::Code:
            text += std::to_string(CalcFailed);
            break;
        case CalcKey::Status:
            text += JsonString(Translate(StatusText(CalcFailed), language));
            break;
        case CalcKey::Error:
            text += JsonString(error);
            break;
        default:
            text += "null";
            break;
        }
    }
    out << text << "}\n";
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
