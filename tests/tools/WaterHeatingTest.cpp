// SPDX-License-Identifier: GPL-3.0-or-later
// The water heating tool: worked values, the enthalpy polynomials, the flow units, texts that
// are not numbers and overflows.
#include "tools/WaterHeating.h"

#include "engine/KeldError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace keld {
namespace {

TEST(WaterHeating, WorkedValues) {
    const struct {
        const char* name;
        const char *flow, *inlet, *outlet;
        int unit;
        WaterPhase phase;
        char sep;
        const char* expected;
    } cases[] = {
        {"opening", "1", "25", "25", 0, WaterPhase::Liquid, '.', " 0.00000E+00"},
        {"1 g/min to steam at 100 C", "1", "25", "100", 0, WaterPhase::Vapour, '.', " 4.28461E-02"},
        {"1 kg/h evaporated at 25 C", "1", "25", "25", 2, WaterPhase::Vapour, '.', " 6.73308E-01"},
        {"1 mol/h to steam at 100 C", "1", "25", "100", 1, WaterPhase::Vapour, '.', " 1.28647E-02"},
        {"decimal comma", "1,0", "25,0", "100", 1, WaterPhase::Vapour, ',', " 1,28647E-02"},
        // Liquid at 100 C 419.162 kJ/kg: (419.162 - 104.911)/3600 kW
        {"1 kg/h to 100 C liquid", "1", "25", "100", 2, WaterPhase::Liquid, '.', " 8.72919E-02"},
        {"cooled liquid", "1", "100", "25", 2, WaterPhase::Liquid, '.', "-8.72919E-02"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WaterHeatingText(c.flow, c.unit, c.inlet, c.outlet, c.phase, c.sep), c.expected)
            << c.name;
}

TEST(WaterHeating, EnthalpyOfTheTwoPhases) {
    const struct {
        WaterPhase phase;
        double t, expected, tolerance;
    } cases[] = {
        {WaterPhase::Liquid, 0.0, 0.112108707611341, 0},
        {WaterPhase::Vapour, 0.0, 2480.09416548377, 0},
        {WaterPhase::Liquid, 25.0, 104.9109, 5e-5},
        {WaterPhase::Vapour, 100.0, 2675.6746, 5e-5},
        // Summed exactly in rational arithmetic from the coefficients, apart from this code.
        {WaterPhase::Liquid, -40.0, -169.05354, 5e-5},
        {WaterPhase::Vapour, 500.0, 3489.9346, 5e-5},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(WaterEnthalpy(c.phase, c.t), c.expected, c.tolerance) << c.t;
}

TEST(WaterHeating, MassFlowOfTheUnits) {
    const struct {
        int unit;
        double flow, expected;
    } cases[] = {
        {0, 60000.0, 1.0},       // g/min
        {1, 3600.0, 0.01801528}, // mol/h of water, 18.01528 kg/kmol
        {2, 7200.0, 2.0},        // kg/h
        {3, 0.25, 0.25},         // outside the table: unconverted
        {-1, 0.25, 0.25},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(WaterMassFlow(c.flow, c.unit), c.expected, c.expected * 1e-15) << c.unit;
}

TEST(WaterHeating, VapourBelowTheInletStillCarriesTheLatentHeat) {
    const double r = CalcWaterHeating(1, 2, 80, 70, WaterPhase::Vapour);
    EXPECT_GT(r, 0.6);
    EXPECT_LT(CalcWaterHeating(1, 2, 80, 70, WaterPhase::Liquid), 0);
}

TEST(WaterHeating, NegativeFlowsAreUsedAsTheyAre) {
    EXPECT_EQ(CalcWaterHeating(-1, 0, 25, 100, WaterPhase::Vapour),
              -CalcWaterHeating(1, 0, 25, 100, WaterPhase::Vapour));
}

// As the other tools, the window and keld-calc refuse a negative flow, "-0" included.
TEST(WaterHeating, NegativeFlowsAreRefusedWithTheirReason) {
    for (const char* flow : {"-1", "-0", "-1e-400"}) {
        const WaterHeatingTexts t =
            WaterHeatingTextsOf(flow, 0, "25", "100", WaterPhase::Liquid, '.');
        EXPECT_EQ(t.Result, "") << flow;
        EXPECT_EQ(t.Reason, ToolBlank::NegativeFlow) << flow;
    }
    const WaterHeatingTexts ok = WaterHeatingTextsOf("1", 0, "25", "100", WaterPhase::Liquid, '.');
    EXPECT_EQ(ok.Reason, ToolBlank::None);
    EXPECT_FALSE(ok.OutsideRange);
    EXPECT_TRUE(WaterHeatingTextsOf("1", 0, "25", "300", WaterPhase::Liquid, '.').OutsideRange);
    EXPECT_EQ(WaterHeatingTextsOf("x", 0, "25", "100", WaterPhase::Liquid, '.').Reason,
              ToolBlank::NotANumber);
}

TEST(WaterHeating, UnreadableTextsLeaveTheResultBlank) {
    const struct {
        const char *flow, *inlet, *outlet;
    } cases[] = {
        {"", "25", "25"}, {"1", "", "25"}, {"1", "25", ""}, {"x", "25", "25"}, {"1", "25 C", "25"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WaterHeatingText(c.flow, 0, c.inlet, c.outlet, WaterPhase::Vapour, '.'), "")
            << c.flow << "|" << c.inlet << "|" << c.outlet;
}

TEST(WaterHeating, OverflowsRaise) {
    const struct {
        const char* name;
        double flow;
        int unit;
        double inlet, outlet;
        WaterPhase phase;
    } cases[] = {
        {"cube of the inlet", 1, 0, 1e103, 25, WaterPhase::Liquid},
        {"square of the outlet", 1, 0, 25, -1e160, WaterPhase::Vapour},
        {"mol/h conversion", 1e308, 1, 25, 25, WaterPhase::Liquid},
        {"heat flow", 1e308, 2, 25, 1e100, WaterPhase::Vapour},
    };
    for (const auto& c : cases)
        EXPECT_THROW(CalcWaterHeating(c.flow, c.unit, c.inlet, c.outlet, c.phase), ArithmeticError)
            << c.name;
    EXPECT_THROW(WaterHeatingText("1", 0, "1e103", "25", WaterPhase::Liquid, '.'), ArithmeticError);
}

// The checked ranges hold what they claim: IAPWS-IF97 enthalpies (python3-iapws 1.5.3; saturated
// liquid, steam at 101325 Pa) within 0.1 % at the ends, and the liquid cubic well off beyond.
TEST(WaterHeating, RangesAgainstIapws) {
    const struct {
        WaterPhase Phase;
        double T, Iapws;
        bool Inside;
    } cases[] = {
        {WaterPhase::Liquid, 25, 104.8384, true},    {WaterPhase::Liquid, 100, 419.0992, true},
        {WaterPhase::Liquid, 200, 852.3931, true},   {WaterPhase::Liquid, 300, 1344.7713, false},
        {WaterPhase::Vapour, 100, 2675.5849, true},  {WaterPhase::Vapour, 500, 3488.6944, true},
        {WaterPhase::Vapour, 1000, 4642.5312, true},
    };
    for (const auto& c : cases) {
        const double deviation = std::abs(WaterEnthalpy(c.Phase, c.T) / c.Iapws - 1.0);
        if (c.Inside)
            EXPECT_LE(deviation, 0.001) << c.T;
        else
            EXPECT_GT(deviation, 0.01) << c.T;
        EXPECT_EQ(WaterOutsideRange(25, c.T, c.Phase), !c.Inside) << c.T;
    }
    EXPECT_TRUE(WaterOutsideRange(-5, 50, WaterPhase::Liquid)) << "a supercooled inlet";
    EXPECT_TRUE(WaterOutsideRange(250, 200, WaterPhase::Liquid)) << "an inlet beyond the liquid's";
    EXPECT_TRUE(WaterOutsideRange(25, 90, WaterPhase::Vapour)) << "vapour below 100 C at 1 atm";
    EXPECT_TRUE(WaterOutsideRange(25, 1200, WaterPhase::Vapour));
    EXPECT_FALSE(WaterOutsideRange(0, 0, WaterPhase::Liquid));
}

TEST(WaterHeating, ListItems) {
    EXPECT_EQ(WaterUnitNames[0], "g/min");
    EXPECT_EQ(WaterUnitNames[1], "mol/h");
    EXPECT_EQ(WaterUnitNames[2], "kg/h");
    EXPECT_EQ(WaterPhaseNames[0], "液体");
    EXPECT_EQ(WaterPhaseNames[1], "気体");
}

} // namespace
} // namespace keld
