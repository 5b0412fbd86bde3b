// SPDX-License-Identifier: GPL-3.0-or-later
// The tables of shown values: each entry sits at the place of its identifier and format slot,
// keys are unique, and each member is the value the state holds under that name.
#include "engine/ValueTables.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

namespace keld {
namespace {

TEST(ValueTables, EntriesSitAtTheirPlacesWithUniqueKeys) {
    std::set<std::string_view> keys;
    for (int k = 0; k < MixPropCount; ++k) {
        EXPECT_EQ(static_cast<int>(MixValues[k].Id), k);
        EXPECT_EQ(MixValues[k].FormatSlot, k);
        EXPECT_TRUE(keys.insert(MixValues[k].JsonKey).second) << MixValues[k].JsonKey;
        // Molar mass, density and Cp are the ones known before the viscosity-ratio test.
        EXPECT_EQ(MixValues[k].BeforeRatioTest, k < 3) << k;
    }
    keys.clear();
    for (int c = 0; c < GridColumnCount; ++c) {
        EXPECT_EQ(static_cast<int>(GridColumns[c].Id), c);
        EXPECT_EQ(GridColumns[c].FormatSlot, c + 1) << "slot 0 is the editor's molar mass";
        EXPECT_TRUE(keys.insert(GridColumns[c].JsonKey).second) << GridColumns[c].JsonKey;
    }
}

TEST(ValueTables, FormatCaptionsFollowTheSlots) {
    const std::string_view each[] = {"分子量",   "体積分率", "質量分率",   "定圧比熱", "熱伝導率",
                                     "粘性係数", "Pr数",     "エンタルピ", "臨界圧力", "臨界温度"};
    const std::string_view mix[] = {"分子量",    "密度",       "定圧比熱", "熱伝導率",
                                    "粘性係数",  "動粘性係数", "ガス定数", "Pr数",
                                    "Pr Eucken", "エンタルピ"};
    for (int slot = 0; slot < 10; ++slot) {
        EXPECT_EQ(EachFormatCaption(slot), each[slot]) << slot;
        EXPECT_EQ(MixFormatCaption(slot), mix[slot]) << slot;
    }
}

TEST(ValueTables, ValuesComeFromTheNamedMembers) {
    PropertyState state;
    state.MixMolarMass = 1;
    state.MixDensity = 2;
    state.MixCp = 3;
    state.MixConductivity = 4;
    state.MixViscosity = 5;
    state.MixKinematicViscosity = 6;
    state.MixGasConstant = 7;
    state.MixPrandtl = 8;
    state.MixPrandtlEucken = 9;
    state.MixEnthalpy = 10;
    for (int k = 0; k < MixPropCount; ++k)
        EXPECT_EQ(MixValue(state, MixValues[k]), k + 1) << MixValues[k].JsonKey;

    const int i = 4; // CO2
    state.MoleFraction[i] = 0.1;
    state.MassFraction[i] = 0.2;
    state.Cp[i] = 37.0;
    state.Conductivity[i] = 0.4;
    state.Viscosity[i] = 0.5;
    state.Prandtl[i] = 0.6;
    state.Enthalpy[i] = 700.0;
    const double m = state.MolarMass[i];
    const double expected[GridColumnCount] = {0.1,
                                              0.2,
                                              37.0 / m * 1000.0,
                                              0.4,
                                              0.5,
                                              0.6,
                                              700.0 / m * 1000.0,
                                              state.CriticalPressure[i],
                                              state.CriticalTemperature[i]};
    for (int c = 0; c < GridColumnCount; ++c)
        EXPECT_EQ(GridValue(state, i, GridColumns[c]), expected[c]) << GridColumns[c].JsonKey;
}

} // namespace
} // namespace keld
