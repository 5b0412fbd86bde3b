// SPDX-License-Identifier: GPL-3.0-or-later
// The columns of a sweep by name and its rows as text: CSV with one header line, or JSON lines.
// Names are the JSON keys of keld-calc's single calculation; numbers take the shortest form that
// reads back to the same double, always with a decimal point.
#pragma once

#include "driver/Sweep.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keld {

enum class SweepColumnKind {
    Pressure,
    Temperature,
    Amount,
    Code,
    Saturation,
    SaturationPressure,
    DewPoint,
    OutsideRange,
    Value
};

struct SweepColumn {
    SweepColumnKind Kind = SweepColumnKind::Value;
    SweepValue Value; //!< of a Value column
    int Species = 0;  //!< of an Amount column
};

//! The column of a name: "pressure_pa", "temperature_k", "amount:SPECIES", "code",
//! "h2o_above_saturation", "saturation_pressure_mpa", "dew_point_c", "outside_range" (the keys
//! of OutOfRangeKeys of the point, as the single calculation's key of that name), a mixture
//! value's key
//! ("cp") or a grid column's key and a species ("cp_j_per_kg_k:CH4"); species names in any case.
//! Nothing for an unknown name.
std::optional<SweepColumn> SweepColumnNamed(std::string_view name);

//! The name of a column, species as the species table writes them.
std::string SweepColumnName(const SweepColumn& column);

//! The unit of a value in brackets, as the mixture panel or the grid's title shows it:
//! "[J/kg/K]".
std::string_view SweepValueUnit(const SweepValue& value);

//! The columns when none are picked: pressure and temperature, the varied amount of an amount
//! sweep, the code, the saturation flag and the ten mixture values.
std::vector<SweepColumn> DefaultSweepColumns(const SweepRange& range);

//! The values RunSweep has to compute for columns, in their order.
std::vector<SweepValue> SweepValuesOf(const std::vector<SweepColumn>& columns);

//! About the most text a row of columns takes, CSV or JSON: SweepOptions::RowTextBytes.
std::size_t SweepRowTextBytes(const std::vector<SweepColumn>& columns);

//! The CSV header line: each column's name and its unit in brackets where it has one.
void AppendCsvHeader(std::string& text, const std::vector<SweepColumn>& columns);

//! A CSV line of row: code and saturation flag (0 or 1) as integers, the out-of-range keys
//! joined by ';', values empty when the row has none.
void AppendCsvRow(std::string& text, const SweepRow& row, const std::vector<SweepColumn>& columns);

//! A JSON object of row on one line: the columns' names as keys, null for a missing value,
//! the saturation flag as true or false, the out-of-range keys as an array of strings (null
//! where the species were not calculated).
void AppendJsonRow(std::string& text, const SweepRow& row, const std::vector<SweepColumn>& columns);

//! The shortest text of value that reads back to the same double ("0.1", "1e-05", "300").
void AppendShortest(std::string& text, double value);

//! A JSON number, the shortest text of value, or null when there is no value or it is not
//! finite.
void AppendJsonNumber(std::string& text, std::optional<double> value);

//! A JSON array of the out-of-range keys of OutOfRangeKeys ("cp:CO2"), which need no escapes.
void AppendJsonKeys(std::string& text, const std::vector<std::string>& keys);

} // namespace keld
