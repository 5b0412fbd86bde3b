// SPDX-License-Identifier: GPL-3.0-or-later
// Which range bits of a species mark which grid cells and mixture values: the cells of the
// properties computed from an out-of-range correlation, the Prandtl number of each of its three,
// and the mixture values of a species with an amount; tooltips in the marked places only.
#include "driver/RangeWarning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace keld {
namespace {

using G = GridColumn;
using M = MixValueId;

struct BitsCase {
    const char* Name;
    unsigned Bits;
    std::set<GridColumn> Cells;
    std::set<MixValueId> Mix; //!< of a species with an amount
};

const BitsCase BitsCases[] = {
    {"cp", OutCp, {G::Cp, G::Prandtl}, {M::Cp, M::Prandtl, M::PrandtlEucken}},
    {"conductivity", OutConductivity, {G::Conductivity, G::Prandtl}, {M::Conductivity, M::Prandtl}},
    {"viscosity",
     OutViscosity,
     {G::Viscosity, G::Prandtl},
     {M::Viscosity, M::KinematicViscosity, M::Prandtl}},
    {"enthalpy", OutEnthalpy, {G::Enthalpy}, {M::Enthalpy}},
    {"conductivity and viscosity",
     OutConductivity | OutViscosity,
     {G::Conductivity, G::Viscosity, G::Prandtl},
     {M::Conductivity, M::Viscosity, M::KinematicViscosity, M::Prandtl}},
    {"all four",
     OutCp | OutConductivity | OutViscosity | OutEnthalpy,
     {G::Cp, G::Conductivity, G::Viscosity, G::Prandtl, G::Enthalpy},
     {M::Cp, M::Conductivity, M::Viscosity, M::KinematicViscosity, M::Prandtl, M::PrandtlEucken,
      M::Enthalpy}},
    {"none", 0, {}, {}},
};

//! A state at temperatureK with species marked present (or not) and every other species
//! present too, all with positive properties: no value is impossible.
PropertyState StateWith(int species, bool present) {
    PropertyState state;
    state.Temperature = 1500.0;
    for (int i = 0; i < SpeciesCount; ++i) {
        state.MoleFraction[i] = i == species && !present ? 0.0 : 1.0 / SpeciesCount;
        state.Cp[i] = state.Conductivity[i] = state.Viscosity[i] = state.Prandtl[i] = 1.0;
    }
    return state;
}

TEST(RangeWarning, EachRangeBitMarksItsCellsAndMixtureValues) {
    constexpr int Species = 2; // N2
    const SpeciesSettings settings;
    for (const bool present : {true, false}) {
        for (const BitsCase& c : BitsCases) {
            SCOPED_TRACE(std::string(c.Name) + (present ? ", present" : ", without an amount"));
            // The species' own bits, and the same bits as those that move the mixture.
            RangeFlags flags;
            flags.Species[Species] = c.Bits;
            flags.Mixture[Species] = c.Bits;
            const RangeMarks marks =
                RangeMarksOf(StateWith(Species, present), settings, flags, Language::English);
            for (const GridColumnInfo& column : GridColumns) {
                const auto at = static_cast<int>(column.Id);
                SCOPED_TRACE(testing::Message() << "grid column " << at);
                EXPECT_EQ(!marks.Grid[Species][at].empty(), c.Cells.contains(column.Id));
                for (int other = 0; other < SpeciesCount; ++other)
                    if (other != Species)
                        EXPECT_EQ(marks.Grid[other][at], "") << "species " << other;
            }
            for (const MixValueInfo& value : MixValues) {
                SCOPED_TRACE(testing::Message() << "mixture value " << static_cast<int>(value.Id));
                EXPECT_EQ(!marks.Mix[static_cast<int>(value.Id)].empty(),
                          present && c.Mix.contains(value.Id));
            }
        }
    }
}

// The tooltip of a marked place names the species and each of its properties out of range, one
// line each; a mixture value carried out of range by two species names both.
TEST(RangeWarning, TooltipsNameTheSpeciesAndProperties) {
    const SpeciesSettings settings;
    RangeFlags flags;
    flags.Species[1] = flags.Mixture[1] = OutCp | OutViscosity; // O2
    flags.Species[2] = flags.Mixture[2] = OutViscosity;         // N2
    const RangeMarks marks = RangeMarksOf(StateWith(-1, true), settings, flags, Language::English);
    const std::string& prandtl = marks.Grid[1][static_cast<int>(G::Prandtl)];
    EXPECT_EQ(std::count(prandtl.begin(), prandtl.end(), '\n'), 1) << prandtl;
    EXPECT_TRUE(prandtl.starts_with("O2 ")) << prandtl;
    const std::string& viscosity = marks.Mix[static_cast<int>(M::Viscosity)];
    EXPECT_EQ(std::count(viscosity.begin(), viscosity.end(), '\n'), 1) << viscosity;
    EXPECT_TRUE(viscosity.starts_with("O2 ")) << viscosity;
    EXPECT_NE(viscosity.find("\nN2 "), std::string::npos) << viscosity;
}

} // namespace
} // namespace keld
