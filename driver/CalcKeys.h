// SPDX-License-Identifier: GPL-3.0-or-later
// The members of a calculation's JSON object, in the order keld-calc writes them: its object of
// one calculation, the object of a calculation that faulted (every member null but the code, the
// status and the error) and the names of a sweep's columns all take their keys from this table.
#pragma once

#include <iterator>
#include <string_view>

namespace keld {

//! The members of the calculation's object, in the order of CalcKeys.
enum class CalcKey : int {
    Code,
    Status,
    Pressure,
    Temperature,
    TotalAmount,
    Species,
    Mixture,
    OutsideRange,
    NotChecked,
    DataSet,
    SaturationPressure,
    Saturation,
    DewPointKind,
    DewPoint,
    Tool,
    Error,
};

struct CalcKeyInfo {
    CalcKey Key;
    //! The member's name; empty for the member of a tool, named for its subcommand.
    std::string_view Name;
    //! The unit of a sweep's column of this name in its CSV header; empty for none.
    std::string_view Unit;
};

//! One line a member: a new member of the object is a line here (and its value in the writer).
inline constexpr CalcKeyInfo CalcKeys[] = {
    {CalcKey::Code, "code", ""},
    {CalcKey::Status, "status", ""},
    {CalcKey::Pressure, "pressure_pa", "[Pa]"},
    {CalcKey::Temperature, "temperature_k", "[K]"},
    {CalcKey::TotalAmount, "total_amount", ""},
    {CalcKey::Species, "species", ""},
    {CalcKey::Mixture, "mixture", ""},
    {CalcKey::OutsideRange, "outside_range", ""},
    {CalcKey::NotChecked, "not_checked", ""},
    {CalcKey::DataSet, "data_set", ""},
    {CalcKey::SaturationPressure, "saturation_pressure_mpa", "[MPa]"},
    {CalcKey::Saturation, "h2o_above_saturation", ""},
    {CalcKey::DewPointKind, "dew_point_kind", ""},
    {CalcKey::DewPoint, "dew_point_c", "[C]"},
    {CalcKey::Tool, "", ""},
    {CalcKey::Error, "error", ""},
};

//! The entry of a member.
constexpr const CalcKeyInfo& CalcKeyOf(CalcKey key) {
    return CalcKeys[static_cast<int>(key)];
}

static_assert(
    [] {
        for (int k = 0; k < static_cast<int>(std::size(CalcKeys)); ++k)
            if (static_cast<int>(CalcKeys[k].Key) != k)
                return false;
        return std::size(CalcKeys) == static_cast<int>(CalcKey::Error) + 1;
    }(),
    "CalcKeys has every CalcKey, in its order");

} // namespace keld
