// SPDX-License-Identifier: GPL-3.0-or-later
// The warning of a state that uses a correlation outside the temperature range in which it was
// checked against published data, and the mark of a physically impossible value: which grid
// cells and mixture values they touch, and the tooltip texts that name the range and what else
// would cover the state. The window and keld-calc show these; they compute nothing of it.
#pragma once

#include "engine/CorrelationRanges.h"
#include "engine/PropertyState.h"
#include "engine/Translation.h"
#include "engine/ValueTables.h"

#include <array>
#include <string>
#include <string_view>

namespace keld {

//! The status text of a calculation that succeeded with some correlation out of its range.
inline constexpr std::string_view OutOfRangeStatusText =
    KELD_TR_NOOP("keld", "相関式の範囲外の温度です");

//! True when a species with an amount (mole fraction > 0) has a bit in outOfRange.
bool AnyPresentOutOfRange(const PerSpecies<unsigned>& outOfRange,
                          const PerSpecies<double>& moleFraction);

//! The RangeBits whose values a grid column shows: Cp, conductivity, viscosity, enthalpy, and
//! the Prandtl number of the first three; 0 for the fractions and critical constants.
unsigned GridColumnRangeBits(GridColumn column);
//! The RangeBits of the species a mixture value is computed from: cp, conductivity and viscosity
//! as in the grid, the kinematic viscosity from the viscosity, Pr Eucken from cp, the enthalpy;
//! 0 for the molar mass, density and gas constant.
unsigned MixValueRangeBits(MixValueId value);

//! Tooltip of the properties in bits of a species at temperatureK [K], one line each: the
//! property, the range of its correlation, and whether the other method or data set covers it.
std::string RangeTip(DataSet dataSet, const SpeciesSettings& settings, int species, unsigned bits,
                     double temperatureK, Language language);

//! A grid cell whose heat capacity, conductivity, viscosity or Prandtl number is zero or
//! negative: shown marked, never as a plain number. With an amount, the species also fails the
//! mixture.
bool IsImpossibleCell(const PropertyState& state, int species, GridColumn column);

//! Tooltip of a physically impossible value (zero or negative) of a species without an amount.
inline constexpr std::string_view ImpossibleValueTip =
    KELD_TR_NOOP("keld", "物理的にありえない値です（この化学種は混合気に含まれていません）");

//! What a state shows of the ranges: a tooltip per grid cell and per mixture value, empty where
//! the value is within its range. Species without an amount are marked only in their own row.
struct RangeMarks {
    PerSpecies<std::array<std::string, GridColumnCount>> Grid;
    std::array<std::string, MixPropCount> Mix;
};

//! The marks of a calculated state: the out-of-range cells of every species with their tooltip,
//! the impossible values of every species, and the mixture values that species with an amount
//! carry out of range (their tooltips joined).
RangeMarks RangeMarksOf(const PropertyState& state, const SpeciesSettings& settings,
                        const PerSpecies<unsigned>& outOfRange, Language language);

} // namespace keld
