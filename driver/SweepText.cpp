// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/SweepText.h"

#include "driver/CalcKeys.h"
#include "engine/CorrelationRanges.h"
#include "engine/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace keld {

namespace {

// The columns of a name of their own: the state of a point beside its values, each named as the
// member of keld-calc's single calculation.
struct PointColumnInfo {
    SweepColumnKind Kind;
    CalcKey Key;
};

constexpr PointColumnInfo PointColumns[] = {
    {SweepColumnKind::Pressure, CalcKey::Pressure},
    {SweepColumnKind::Temperature, CalcKey::Temperature},
    {SweepColumnKind::Code, CalcKey::Code},
    {SweepColumnKind::Saturation, CalcKey::Saturation},
    {SweepColumnKind::SaturationPressure, CalcKey::SaturationPressure},
    {SweepColumnKind::DewPoint, CalcKey::DewPoint},
    {SweepColumnKind::OutsideRange, CalcKey::OutsideRange},
};

// Most bytes of an outside_range value: every property of every species, each key
// ("conductivity:n-C4H10") quoted and separated.
constexpr std::size_t OutsideRangeBytes = SpeciesCount * 4 * 24;

// The out-of-range keys of a row, whose bits are those of the species present.
std::vector<std::string> OutsideRangeKeys(const SweepRow& row) {
    PerSpecies<double> present;
    present.fill(1.0);
    return OutOfRangeKeys(row.OutOfRange, present);
}

constexpr std::string_view AmountName = "amount";

const PointColumnInfo* PointColumnOf(SweepColumnKind kind) {
    for (const PointColumnInfo& info : PointColumns)
        if (info.Kind == kind)
            return &info;
    return nullptr;
}

std::string_view UnitOf(const SweepColumn& column) {
    if (column.Kind == SweepColumnKind::Value)
        return SweepValueUnit(column.Value);
    const PointColumnInfo* info = PointColumnOf(column.Kind);
    return info ? CalcKeyOf(info->Key).Unit : std::string_view();
}

// Calls write(column, value index) for every column, value index counting the Value columns.
template <class Write> void ForEachColumn(const std::vector<SweepColumn>& columns, Write write) {
    size_t v = 0;
    for (const SweepColumn& column : columns) {
        write(column, v);
        if (column.Kind == SweepColumnKind::Value)
            ++v;
    }
}

// The number of a column of row; NaN for a value the row does not have and for a column that
// is not a number.
double NumberAt(const SweepRow& row, const SweepColumn& column, size_t v) {
    switch (column.Kind) {
    case SweepColumnKind::Pressure:
        return row.PressurePa;
    case SweepColumnKind::Temperature:
        return row.TemperatureK;
    case SweepColumnKind::Amount:
        return row.Amounts[column.Species];
    case SweepColumnKind::SaturationPressure:
        return row.SaturationPressureMPa;
    case SweepColumnKind::DewPoint:
        return row.DewPointC;
    case SweepColumnKind::Value:
        return v < row.Values.size() ? row.Values[v] : std::numeric_limits<double>::quiet_NaN();
    default:
        return std::numeric_limits<double>::quiet_NaN();
    }
}

// The number of a column of row; nothing for a value the row does not have (NaN marks one) and
// for a number that is not finite, so that no output holds inf or nan.
std::optional<double> NumberOf(const SweepRow& row, const SweepColumn& column, size_t v) {
    const double number = NumberAt(row, column, v);
    return std::isfinite(number) ? std::optional(number) : std::nullopt;
}

// Bytes a CSV field other than the out-of-range keys may take while it is written: a separator
// and a number's room.
constexpr std::size_t CsvFieldRoom = 1 + ShortestCharsRoom;

void AppendInteger(std::string& text, int value) {
    char buffer[16];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
    text.append(buffer, r.ptr);
}

} // namespace

std::string_view SweepValueUnit(const SweepValue& value) {
    if (!value.PerSpecies)
        return MixValues[value.Index].Unit;
    // A grid column's unit is the bracketed end of its title ("Cp[J/kg/K]" -> "[J/kg/K]").
    const std::string_view title = GridColumns[value.Index].Title;
    const size_t open = title.find('[');
    return open == std::string_view::npos ? std::string_view() : title.substr(open);
}

std::optional<SweepColumn> SweepColumnNamed(std::string_view name) {
    SweepColumn column;
    const size_t colon = name.find(':');
    if (colon == std::string_view::npos) {
        for (const PointColumnInfo& info : PointColumns)
            if (CalcKeyOf(info.Key).Name == name) {
                column.Kind = info.Kind;
                return column;
            }
        for (const MixValueInfo& value : MixValues)
            if (value.JsonKey == name) {
                column.Value = {false, static_cast<int>(value.Id), 0};
                return column;
            }
        return std::nullopt;
    }
    const std::string_view key = name.substr(0, colon);
    const std::optional<int> species = SpeciesByName(name.substr(colon + 1));
    if (!species)
        return std::nullopt;
    if (key == AmountName) {
        column.Kind = SweepColumnKind::Amount;
        column.Species = *species;
        return column;
    }
    for (const GridColumnInfo& grid : GridColumns)
        if (grid.JsonKey == key) {
            column.Value = {true, static_cast<int>(grid.Id), *species};
            return column;
        }
    return std::nullopt;
}

namespace {

// Appends the name of column: the name of a point column or a mixture value, or a key and the
// species ("cp:CO2").
void AppendColumnName(std::string& text, const SweepColumn& column) {
    std::string_view key, species;
    if (column.Kind == SweepColumnKind::Amount) {
        key = AmountName;
        species = SpeciesTable::ShortName(column.Species);
    } else if (const PointColumnInfo* info = PointColumnOf(column.Kind)) {
        key = CalcKeyOf(info->Key).Name;
    } else if (!column.Value.PerSpecies) {
        key = MixValues[column.Value.Index].JsonKey;
    } else {
        key = GridColumns[column.Value.Index].JsonKey;
        species = SpeciesTable::ShortName(column.Value.Species);
    }
    text += key;
    if (!species.empty()) {
        text += ':';
        text += species;
    }
}

} // namespace

std::string SweepColumnName(const SweepColumn& column) {
    std::string name;
    AppendColumnName(name, column);
    return name;
}

std::vector<SweepColumn> DefaultSweepColumns(const SweepRange& range) {
    auto of = [](SweepColumnKind kind) {
        SweepColumn column;
        column.Kind = kind;
        return column;
    };
    std::vector<SweepColumn> columns = {of(SweepColumnKind::Pressure),
                                        of(SweepColumnKind::Temperature)};
    if (range.Variable == SweepVariable::Amount) {
        columns.push_back(of(SweepColumnKind::Amount));
        columns.back().Species = range.Species;
    }
    columns.push_back(of(SweepColumnKind::Code));
    columns.push_back(of(SweepColumnKind::Saturation));
    for (int k = 0; k < MixPropCount; ++k) {
        columns.push_back(of(SweepColumnKind::Value));
        columns.back().Value.Index = k;
    }
    return columns;
}

std::vector<SweepValue> SweepValuesOf(const std::vector<SweepColumn>& columns) {
    std::vector<SweepValue> values;
    for (const SweepColumn& column : columns)
        if (column.Kind == SweepColumnKind::Value)
            values.push_back(column.Value);
    return values;
}

void AppendShortest(std::string& text, double value) {
    char buffer[ShortestCharsRoom];
    text.append(buffer, ShortestChars(buffer, value));
}

void AppendJsonKeys(std::string& text, const std::vector<std::string>& keys) {
    char separator = '[';
    for (const std::string& key : keys) {
        text += separator;
        text += '"';
        text += key;
        text += '"';
        separator = ',';
    }
    text += separator == '[' ? "[]" : "]";
}

void AppendJsonNumber(std::string& text, std::optional<double> value) {
    if (value && std::isfinite(*value))
        AppendShortest(text, *value);
    else
        text += "null";
}

std::size_t SweepRowTextBytes(const std::vector<SweepColumn>& columns) {
    // A JSON member: the quoted name, a colon, the longest shortest double
    // ("-2.2250738585072014e-308") and a separator; a CSV field takes less.
    constexpr std::size_t NumberBytes = 24;
    std::size_t bytes = 2;
    for (const SweepColumn& column : columns)
        bytes += SweepColumnName(column).size() + 4 +
                 (column.Kind == SweepColumnKind::OutsideRange ? OutsideRangeBytes : NumberBytes);
    return bytes;
}

void AppendCsvHeader(std::string& text, const std::vector<SweepColumn>& columns) {
    const char* separator = "";
    for (const SweepColumn& column : columns) {
        text += separator;
        text += SweepColumnName(column);
        if (const std::string_view unit = UnitOf(column); !unit.empty()) {
            text += ' ';
            text += unit;
        }
        separator = ",";
    }
    text += '\n';
}

void AppendCsvRow(std::string& text, const SweepRow& row, const std::vector<SweepColumn>& columns) {
    // The fields are written in place, into room made for the columns up to the next
    // out-of-range column, whose keys, of any length, are appended; then room for the next
    // stretch. Each column's room is made once, however many out-of-range columns there are.
    std::size_t end = text.size();
    auto room = [&](std::size_t from) {
        std::size_t to = from;
        while (to < columns.size() && columns[to].Kind != SweepColumnKind::OutsideRange)
            ++to;
        // The fields from..to, the separator of the keys' column, the line end.
        text.resize(end + (to - from + 1) * CsvFieldRoom + 1);
        return text.data() + end;
    };
    char* p = room(0);
    size_t v = 0;
    for (size_t c = 0; c < columns.size(); ++c) {
        const SweepColumn& column = columns[c];
        if (c != 0)
            *p++ = ',';
        switch (column.Kind) {
        case SweepColumnKind::Code:
            p = std::to_chars(p, p + CsvFieldRoom, row.Code).ptr;
            break;
        case SweepColumnKind::Saturation:
            *p++ = row.OverSaturated ? '1' : '0';
            break;
        case SweepColumnKind::OutsideRange: {
            text.resize(static_cast<std::size_t>(p - text.data()));
            const char* separator = "";
            for (const std::string& key : OutsideRangeKeys(row)) {
                text += separator;
                text += key;
                separator = ";";
            }
            end = text.size();
            p = room(c + 1);
            break;
        }
        default:
            if (const double number = NumberAt(row, column, v); std::isfinite(number))
                p = ShortestChars(p, number);
            break;
        }
        if (column.Kind == SweepColumnKind::Value)
            ++v;
    }
    *p++ = '\n';
    text.resize(static_cast<std::size_t>(p - text.data()));
}

void AppendJsonRow(std::string& text, const SweepRow& row,
                   const std::vector<SweepColumn>& columns) {
    char separator = '{';
    ForEachColumn(columns, [&](const SweepColumn& column, size_t v) {
        text += separator;
        separator = ',';
        text += '"';
        AppendColumnName(text, column);
        text += "\":";
        if (column.Kind == SweepColumnKind::Code)
            AppendInteger(text, row.Code);
        else if (column.Kind == SweepColumnKind::Saturation)
            text += row.OverSaturated ? "true" : "false";
        else if (column.Kind == SweepColumnKind::OutsideRange && HasSpecies(row.Code))
            AppendJsonKeys(text, OutsideRangeKeys(row));
        else if (column.Kind == SweepColumnKind::OutsideRange)
            text += "null";
        else
            AppendJsonNumber(text, NumberOf(row, column, v));
    });
    text += "}\n";
}

} // namespace keld
