// SPDX-License-Identifier: GPL-3.0-or-later
// The combustion tool: published flame temperatures, ISO 6976:2016's table, the balances of
// every product mixture, the solved air ratio, humidity and the reasons of a blank result.
#include "tools/Combustion.h"
#include "tools/FlameEquilibrium.h"

#include "engine/Saturation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace keld {
namespace {

PerSpecies<double> Fuel(std::initializer_list<std::pair<int, double>> entries) {
    PerSpecies<double> a{};
    for (auto [i, v] : entries)
        a[i] = v;
    return a;
}

constexpr int CH4 = 7, C3H8 = 9, CH3OH = 6, C2H6 = 8, NC4 = 10, IC4 = 11;

CombustionInput Stoichiometric(const PerSpecies<double>& fuel) {
    CombustionInput in;
    in.Fuel = fuel;
    in.AirRatio = 1.0;
    return in;
}

// Methane and the oxidiser O2 21 % / N2 79 % at 25 C and 1 atm, stoichiometric: about 2225 K
// at equilibrium over these seventeen species and about 2326 K for complete combustion (the
// textbook values, e.g. Turns, "An Introduction to Combustion", and NASA CEA's methane-air flame).
TEST(Combustion, StoichiometricMethaneFlameTemperatures) {
    CombustionInput in = Stoichiometric(Fuel({{CH4, 1}}));
    in.OxidizerO2 = 0.21;
    const CombustionResult r = CalcCombustion(in);
    ASSERT_EQ(r.Status, CombustionStatus::Ok);
    ASSERT_TRUE(r.FlameCompleteK);
    EXPECT_NEAR(*r.FlameCompleteK, 2326.0, 3.0);
    EXPECT_NEAR(r.FlameEquilibriumK, 2225.0, 3.0);
    EXPECT_NEAR(r.StoichO2, 2.0, 1e-15);
    EXPECT_NEAR(r.StoichAir, 2.0 / 0.21, 1e-12);
    // Minor species are present at equilibrium, and CO and H2 with them.
    EXPECT_GT(r.Equilibrium[OHIndex], 1e-3);
    EXPECT_GT(r.Equilibrium[COIndex], 1e-3);
    EXPECT_GT(r.Equilibrium[NOIndex], 1e-4);
}

// Every product mixture keeps the reactants' elements and mass to 1e-12, complete and at
// equilibrium, over fuels, air ratios, air temperatures and pressures; at the lean end, where
// nothing dissociates, the two flames agree.
TEST(Combustion, BalancesCloseOnEveryCase) {
    const std::pair<const char*, PerSpecies<double>> fuels[] = {
        {"CH4", Fuel({{CH4, 1}})},
        {"C3H8", Fuel({{C3H8, 1}})},
        {"H2", Fuel({{H2Index, 1}})},
        {"CO", Fuel({{COIndex, 1}})},
        {"syngas", Fuel({{H2Index, 40}, {COIndex, 40}, {CO2Index, 10}, {N2Index, 10}})},
        {"natural gas", Fuel({{CH4, 90},
                              {C2H6, 5},
                              {C3H8, 2},
                              {NC4, 0.5},
                              {IC4, 0.5},
                              {N2Index, 1},
                              {CO2Index, 1}})},
        {"methanol, wet", Fuel({{CH3OH, 80}, {H2OIndex, 20}})},
    };
    for (const auto& [name, fuel] : fuels)
        for (double lambda : {0.5, 0.7, 1.0, 1.3, 2.0, 10.0})
            for (double airK : {298.15, 673.15})
                for (double p : {101325.0, 1013250.0}) {
                    CombustionInput in;
                    in.Fuel = fuel;
                    in.AirRatio = lambda;
                    in.AirTemperatureK = airK;
                    in.PressurePa = p;
                    const CombustionResult r = CalcCombustion(in);
                    SCOPED_TRACE(std::string(name) + " lambda " + std::to_string(lambda) + " air " +
                                 std::to_string(airK) + " p " + std::to_string(p));
                    ASSERT_EQ(r.Status, CombustionStatus::Ok);
                    EXPECT_LE(r.ElementResidual, 1e-12);
                    EXPECT_LE(r.MassResidual, 1e-12);
                    EXPECT_EQ(r.FlueSet, lambda >= 1.0);
                    double sum = 0;
                    for (double v : r.Equilibrium)
                        sum += v;
                    EXPECT_NEAR(sum, 1.0, 1e-14);
                    if (lambda == 10.0 && airK < 300.0) {
                        EXPECT_NEAR(r.FlameEquilibriumK, *r.FlameCompleteK, 0.01);
                    }
                    if (lambda >= 1.0) {
                        EXPECT_GE(*r.FlameCompleteK, r.FlameEquilibriumK - 1e-6);
                    }
                }
}

// The molar values are ISO 6976:2016's; per kilogram they give the published heating values
// (methane 55.51/50.03 MJ/kg, hydrogen 141.79/119.96 MJ/kg, propane 50.33/46.33 MJ/kg at 25 C,
// e.g. the Engineering ToolBox's table of fuel gases).
TEST(Combustion, HeatingValuesOfIso6976) {
    struct Case {
        int Species;
        double Gross, Net; // MJ/kg at 25 C
    };
    const Case cases[] = {{CH4, 55.51, 50.03}, {H2Index, 141.79, 119.96}, {C3H8, 50.33, 46.33}};
    for (const Case& c : cases) {
        HeatingValues v;
        ASSERT_TRUE(CalcHeatingValues(Fuel({{c.Species, 1}}), 25, 0, v));
        EXPECT_NEAR(v.GrossMass, c.Gross, 0.01);
        EXPECT_NEAR(v.NetMass, c.Net, 0.01);
    }
    // Methane at 15/15 C: 891.51 kJ/mol, s = 0.04452: Z = 0.998018, and the real-gas value is
    // the ideal one over Z; the Wobbe index the real value over the root of d.
    HeatingValues m;
    ASSERT_TRUE(CalcHeatingValues(Fuel({{CH4, 1}}), 15, 15, m));
    EXPECT_DOUBLE_EQ(m.GrossMolar, 891.51);
    EXPECT_NEAR(m.CompressionFactor, 1.0 - 0.04452 * 0.04452, 1e-15);
    EXPECT_NEAR(m.GrossIdealVolume, 891.51 * 101325.0 / (8.3144621 * 288.15) * 1e-3, 1e-12);
    EXPECT_NEAR(m.RelativeDensity, 16.04246 / 28.96546 * 0.999595 / m.CompressionFactor, 1e-15);
    EXPECT_NEAR(m.WobbeGross * std::sqrt(m.RelativeDensity), m.GrossVolume, 1e-12);
    // Only the table's reference temperatures.
    EXPECT_FALSE(CalcHeatingValues(Fuel({{CH4, 1}}), 10, 0, m));
    EXPECT_FALSE(CalcHeatingValues(Fuel({{CH4, 1}}), 25, 25, m));
}

// The air ratio solved for an O2 target gives the target back in the dry flue gas; the humid
// oxidiser by relative humidity is saturated at 100 % and by g/kg brings that water.
TEST(Combustion, O2TargetAndHumidity) {
    CombustionInput in;
    in.Fuel = Fuel({{CH4, 90}, {C2H6, 5}, {N2Index, 5}});
    in.Amount = AirAmount::O2Dry;
    for (double target : {0.0, 3.0, 10.0, 15.0}) {
        in.O2DryPercent = target;
        const CombustionResult r = CalcCombustion(in);
        ASSERT_EQ(r.Status, CombustionStatus::Ok);
        EXPECT_NEAR(100.0 * r.FlueDry[O2Index], target, 1e-12);
    }
    in.Amount = AirAmount::AirRatio;
    in.AirRatio = 1.2;
    in.AirTemperatureK = 303.15;
    in.HumidityValue = 100.0;
    CombustionResult r = CalcCombustion(in);
    ASSERT_EQ(r.Status, CombustionStatus::Ok);
    const double xw = r.AirWater / (r.AirWater + r.DryAir);
    EXPECT_NEAR(xw * in.PressurePa, PsatFromTable(303.15) * 1e6, 1e-9);
    in.Humidity = HumidityUnit::GramsPerKg;
    in.HumidityValue = 10.0;
    r = CalcCombustion(in);
    ASSERT_EQ(r.Status, CombustionStatus::Ok);
    EXPECT_NEAR(r.AirWater * 18.01528 / (r.DryAir * r.OxidizerMolarMass) * 1000.0, 10.0, 1e-12);
}

// The stack: no loss at the air temperature; below the dew point the water left as vapour
// saturates the flue gas at the stack temperature.
TEST(Combustion, StackLossAndCondensation) {
    CombustionInput in;
    in.Fuel = Fuel({{CH4, 1}});
    in.AirRatio = 1.1;
    in.StackTemperatureK = in.AirTemperatureK;
    CombustionResult r = CalcCombustion(in);
    ASSERT_TRUE(r.StackSet);
    EXPECT_EQ(r.StackLossNetPercent, 0.0);
    in.StackTemperatureK = 273.15 + 180.0;
    r = CalcCombustion(in);
    EXPECT_GT(r.StackLossNetPercent, 5.0);
    EXPECT_LT(r.StackLossGrossPercent, r.StackLossNetPercent);
    EXPECT_EQ(r.CondensedWater, 0.0);
    ASSERT_TRUE(r.DewPointC);
    EXPECT_GT(*r.DewPointC, 55.0);
    in.StackTemperatureK = 273.15 + 35.0;
    r = CalcCombustion(in);
    ASSERT_GT(r.CondensedWater, 0.0);
    const double vapour = r.FlueMoles[H2OIndex] - r.CondensedWater;
    EXPECT_NEAR(vapour / (r.FlueDryTotal + vapour) * in.PressurePa, PsatFromTable(308.15) * 1e6,
                1e-6);
    EXPECT_GT(r.LatentNetPercent, 5.0);
}

// Each bad input has its reason, and no number of the result is inf or nan.
TEST(Combustion, ReasonsOfABlankResult) {
    struct Case {
        const char* Name;
        CombustionInput Input;
        CombustionStatus Status;
    };
    auto with = [](auto change) {
        CombustionInput in;
        in.Fuel = Fuel({{CH4, 1}});
        change(in);
        return in;
    };
    const Case cases[] = {
        {"lambda low", with([](auto& in) { in.AirRatio = 0.49; }), CombustionStatus::AirRatioRange},
        {"lambda high", with([](auto& in) { in.AirRatio = 10.01; }),
         CombustionStatus::AirRatioRange},
        {"lambda nan", with([](auto& in) { in.AirRatio = NAN; }), CombustionStatus::AirRatioRange},
        {"O2 target", with([](auto& in) {
             in.Amount = AirAmount::O2Dry;
             in.O2DryPercent = 20.95;
         }),
         CombustionStatus::O2TargetUnreachable},
        {"O2 target beyond lambda 10", with([](auto& in) {
             in.Amount = AirAmount::O2Dry;
             in.O2DryPercent = 19.5;
         }),
         CombustionStatus::O2TargetUnreachable},
        {"no combustibles", with([](auto& in) {
             in.Fuel = Fuel({{N2Index, 1}, {H2OIndex, 1}});
         }),
         CombustionStatus::NoCombustibles},
        {"empty fuel", with([](auto& in) { in.Fuel = {}; }), CombustionStatus::BadFuel},
        {"fuel burns in its own O2", with([](auto& in) {
             in.Fuel = Fuel({{H2Index, 1}, {O2Index, 1}});
         }),
         CombustionStatus::FuelHoldsOxygen},
        {"humidity", with([](auto& in) { in.HumidityValue = 100.5; }),
         CombustionStatus::HumidityAboveSaturation},
        {"humidity g/kg", with([](auto& in) {
             in.Humidity = HumidityUnit::GramsPerKg;
             in.HumidityValue = 30.0;
         }),
         CombustionStatus::HumidityAboveSaturation},
        {"no O2", with([](auto& in) { in.OxidizerO2 = 0.0; }), CombustionStatus::NoOxygen},
        {"O2 above 1", with([](auto& in) { in.OxidizerO2 = 1.5; }), CombustionStatus::BadOxidizer},
        {"cold air", with([](auto& in) { in.AirTemperatureK = 150.0; }),
         CombustionStatus::TemperatureRange},
        {"pressure", with([](auto& in) { in.PressurePa = 0.0; }), CombustionStatus::BadPressure},
        {"reference", with([](auto& in) { in.MeteringReferenceC = 25; }),
         CombustionStatus::BadReference},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const CombustionResult r = CalcCombustion(c.Input);
        EXPECT_EQ(r.Status, c.Status);
        EXPECT_FALSE(CombustionStatusText(r.Status).empty());
        EXPECT_FALSE(r.EquilibriumSet);
        for (double v : {r.StoichAir, r.AirRatio, r.FlameEquilibriumK, r.Heating.GrossMolar,
                         r.Heating.WobbeGross, r.StackLossNetPercent})
            EXPECT_TRUE(std::isfinite(v));
    }
    // Pure oxygen: the flame stays inside the polynomials' range at equilibrium.
    CombustionInput oxy = Stoichiometric(Fuel({{CH4, 1}}));
    oxy.OxidizerO2 = 1.0;
    const CombustionResult r = CalcCombustion(oxy);
    EXPECT_EQ(r.Status, CombustionStatus::Ok);
    EXPECT_GT(r.FlameEquilibriumK, 3000.0);
    // Hydrogen in pure oxygen: a flue gas of water alone, without dry gas.
    oxy.Fuel = Fuel({{H2Index, 1}});
    oxy.StackTemperatureK = 373.15 + 50.0;
    const CombustionResult water = CalcCombustion(oxy);
    ASSERT_TRUE(water.FlueSet);
    EXPECT_EQ(water.FlueDryTotal, 0.0);
    for (double v : {water.FlueDry[O2Index], water.Co2MaxPercent, water.StackLossNetPercent,
                     water.CondensedShare})
        EXPECT_TRUE(std::isfinite(v));
}

} // namespace
} // namespace keld
