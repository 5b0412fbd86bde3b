// SPDX-License-Identifier: GPL-3.0-or-later
// The clipboard texts: grid blocks with TAB and LF, Cp and enthalpy per kilogram, the ten
// mixture values, the general 15-digit form with the locale's separator and no saturation mark.
#include "output/ClipboardText.h"

#include "driver/CalcDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace keld {
namespace {

// Round numbers, so that every expected text can be checked by hand. Molar masses of 2 and 4
// make the per-kilogram values plain: Cp 28.5 J/(mol K) / 2 kg/kmol * 1000 = 14250 J/(kg K).
PropertyState HandState() {
    PropertyState s;
    s.MolarMass[0] = 2;
    s.MolarMass[1] = 4;
    s.MoleFraction[0] = 0.25;
    s.MoleFraction[1] = 0.75;
    s.MassFraction[0] = 0.5;
    s.MassFraction[1] = 0.5;
    s.Cp[0] = 28.5;
    s.Cp[1] = 20.786;
    s.Conductivity[0] = 0.1815;
    s.Conductivity[1] = 0.1513;
    s.Viscosity[0] = 8.9e-6;
    s.Viscosity[1] = 1.99e-5;
    s.Prandtl[0] = 0.7;
    s.Prandtl[1] = 0.6666666666666666;
    s.Enthalpy[0] = 1234;
    s.Enthalpy[1] = -5.5;
    return s;
}

struct BlockCase {
    const char* Name;
    GridBlock Block;
    char Separator;
    const char* Text;
};

TEST(ClipboardText, GridBlocks) {
    const BlockCase cases[] = {
        {"single cell", {0, 0, 0, 0}, '.', "0.25\n"},
        {"two species, two fractions", {0, 0, 1, 1}, '.', "0.25\t0.5\n0.75\t0.5\n"},
        {"Cp to enthalpy per kilogram",
         {2, 0, 6, 1},
         '.',
         "14250\t0.1815\t8.9E-6\t0.7\t617000\n5196.5\t0.1513\t1.99E-5\t0.666666666666667\t-1375\n"},
        {"zero fraction", {0, 2, 1, 2}, '.', "0\t0\n"},
        {"critical constants of i-C4H10", {7, 11, 8, 11}, '.', "3.65\t408.1\n"},
        {"comma separator", {0, 0, 5, 0}, ',', "0,25\t0,5\t14250\t0,1815\t8,9E-6\t0,7\n"},
    };
    const PropertyState state = HandState();
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(GridBlockText(state, c.Block, c.Separator), c.Text);
    }
}

TEST(ClipboardText, WholeGridIsTwelveRowsOfNineCells) {
    const std::string text = GridBlockText(HandState(), {0, 0, 8, 11}, '.');
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 12);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\t'), 12 * 8);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_TRUE(text.starts_with("0.25\t0.5\t14250\t"));
    EXPECT_TRUE(text.ends_with("\t3.65\t408.1\n")) << text;
}

// The grid marks a water fraction above saturation with "*"; the clipboard has the number.
TEST(ClipboardText, WaterAboveSaturationIsCopiedWithoutTheMark) {
    PropertyState state;
    PerSpecies<double> amounts{};
    amounts[2] = 1;        // N2
    amounts[H2OIndex] = 1; // half the gas is water vapour at 25 C: far above saturation
    const CalcOutcome outcome = Calculate(state, SpeciesSettings{}, 101325.0, 298.15, amounts);
    ASSERT_EQ(outcome.Code, CalcOk);
    ASSERT_TRUE(outcome.OverSaturated);
    EXPECT_EQ(GridBlockText(state, {0, H2OIndex, 0, H2OIndex}, '.'), "0.5\n");
    EXPECT_EQ(GridBlockText(state, {0, H2OIndex, 0, H2OIndex}, ','), "0,5\n");
}

PropertyState MixtureState() {
    PropertyState s;
    s.MixMolarMass = 28.96;
    s.MixDensity = 1.18385;
    s.MixCp = 1006.1;
    s.MixConductivity = 0.02624;
    s.MixViscosity = 1.849e-5;
    s.MixKinematicViscosity = 1.5618e-5;
    s.MixGasConstant = 287.0584;
    s.MixPrandtl = 0.709;
    s.MixPrandtlEucken = 0.7;
    s.MixEnthalpy = -1.5e20;
    return s;
}

TEST(ClipboardText, MixtureValuesAreTenLinesGasConstantSeventh) {
    EXPECT_EQ(MixtureValuesText(MixtureState(), '.'),
              "28.96\n1.18385\n1006.1\n0.02624\n1.849E-5\n1.5618E-5\n287.0584\n0.709\n0.7\n"
              "-1.5E20\n");
    EXPECT_EQ(MixtureValuesText(MixtureState(), ','),
              "28,96\n1,18385\n1006,1\n0,02624\n1,849E-5\n1,5618E-5\n287,0584\n0,709\n0,7\n"
              "-1,5E20\n");
    EXPECT_EQ(MixtureValuesText(PropertyState{}, '.'), "0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n");
}

} // namespace
} // namespace keld
