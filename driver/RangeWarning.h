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

//! What a state carries of the ranges, per species as RangeBits.
struct RangeFlags {
    //! OutOfRange: the species' own properties outside their range (every species).
    PerSpecies<unsigned> Species{};
    //! Of Species, the properties not checked at the temperature (NotCheckedBits).
    PerSpecies<unsigned> NotChecked{};
    //! Of the species with an amount, the properties known to be off (not merely unchecked)
    //! whose error can move the mixture's value by more than its tolerance (MixtureRangeOf).
    PerSpecies<unsigned> Mixture{};
    //! The same for the properties not checked.
    PerSpecies<unsigned> MixtureNotChecked{};
};

//! The mixture-weighted ranges of a calculated state. A species' property outside its range
//! has an error of at most e, the largest found against the reference on that side
//! (ErrorBoundAt; a property not checked, or beyond the reference, is taken as off by up to
//! 100 % and infinity). The mixing rules weigh it:
//!   cp = sum x_i Cp_i / M: the mixture's relative error <= sum e_i x_i Cp_i / sum x_j Cp_j;
//!   H = sum x_i H_i / M: |dH| <= sum e_i x_i max(|H_i|, 500 K Cp_i), relative to
//!     max(|H|, 500 K cp) of the mixture as the species' own;
//!   lambda = sum x_i lambda_i / D_i (Wassiljewa, D_i from the viscosities only): linear in
//!     lambda_i, the change e_i x_i lambda_i / D_i / lambda exactly;
//!   mu = sum x_i mu_i / E_i (Wilke, E_i = sum x_j phi_ij(mu_i/mu_j)): e_i (1 + e_i) |S_i|, S_i
//!     = d ln mu / d ln mu_i with phi's dependence included (ViscositySensitivity), the factor
//!     (1 + e_i) for the curvature;
//! the changes of the species added. A property's bit is set for every species that adds to it
//! when the sum exceeds the property's tolerance. mixtureComputed false (a failed mixture)
//! keeps every present species' bits.
void MixtureRangeOf(const PropertyState& state, const SpeciesSettings& settings,
                    bool mixtureComputed, RangeFlags& flags);

//! The range flags of a state: OutOfRange, NotCheckedBits and MixtureRangeOf.
RangeFlags RangeFlagsOf(const PropertyState& state, const SpeciesSettings& settings,
                        bool mixtureComputed);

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

//! The marks of a calculated state: the out-of-range (or not checked) cells of every species with
//! their tooltip, the impossible values of species without an amount, and the mixture values
//! that species with an amount can move beyond their tolerance (flags.Mixture and
//! flags.MixtureNotChecked; their tooltips joined).
RangeMarks RangeMarksOf(const PropertyState& state, const SpeciesSettings& settings,
                        const RangeFlags& flags, Language language);

} // namespace keld
