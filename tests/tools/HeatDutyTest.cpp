// SPDX-License-Identifier: GPL-3.0-or-later
// The heating duty tool: worked values, the flow units, the snapshots it works on, the failure
// frames of the two states, the latent-heat row and the arithmetic faults it passes on.
//
// None of the worked values depends on the mixture conductivity (the engine keeps x_i, not
// 1.065*x_i, on the diagonal of the Mason-Saxena sum): the duty reads only enthalpy, density and
// molar mass of the two states.
#include "tools/HeatDuty.h"
#include "engine/ValueTables.h"

#include "engine/KeldError.h"
#include "settings/ConfigData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <type_traits>

namespace keld {
namespace {

PerSpecies<double> Amounts(std::initializer_list<std::pair<int, double>> entries) {
    PerSpecies<double> a{};
    for (auto [i, v] : entries)
        a[i] = v;
    return a;
}

const PerSpecies<double> Air = Amounts({{1, 21}, {2, 79}});
const PerSpecies<double> MoistNitrogen = Amounts({{2, 90}, {H2OIndex, 10}});

// The main window's state after a successful calculation at 101325 Pa and 25 C.
PropertyState MainState(const PerSpecies<double>& amounts, const SpeciesSettings& settings,
                        double pressure = 101325.0, double temperature = 298.15) {
    PropertyState s;
    s.Pressure = pressure;
    s.Temperature = temperature;
    EXPECT_EQ(CalcComposition(s, amounts), CalcOk);
    CalcSpeciesProperties(s, settings);
    EXPECT_EQ(CalcMixtureProperties(s), CalcOk);
    return s;
}

struct Inputs {
    const char* flow;
    int unit;
    const char* inlet;
    const char* outlet;
};

HeatDutyTexts Texts(HeatDutyStates& states, const Inputs& in, char sep = '.') {
    return HeatDutyResultTexts(states, in.flow, in.unit, in.inlet, in.outlet, sep);
}

class HeatDuty : public ::testing::Test {
protected:
    ConfigData Config;
};

TEST_F(HeatDuty, WorkedValues) {
    const PropertyState air = MainState(Air, Config);
    const PropertyState moist = MainState(MoistNitrogen, Config);
    const struct {
        const char* name;
        const PropertyState& main;
        Inputs in;
        const char* duty;
        const char* latent; // empty: the latent-heat row stays hidden
        char sep = '.';
    } cases[] = {
        {"opening", air, {"1", 0, "25", "25"}, " 0.0000E+00", ""},
        {"air 1 kg/s", air, {"1", 0, "25", "100"}, " 7.6060E+04", ""},
        {"air 1000 Nl/min", air, {"1000", 1, "25", "100"}, " 1.6317E+03", ""},
        {"air 1000 mol/h", air, {"1000", 2, "25", "100"}, " 6.0954E+02", ""},
        {"air cooled", air, {"1", 0, "100", "25"}, "-7.6060E+04", ""},
        {"moist nitrogen at opening", moist, {"1", 0, "25", "25"}, " 0.0000E+00", " 1.5055E+05"},
        {"decimal comma", air, {"1000,0", 1, "25,0", "100"}, " 1,6317E+03", "", ','},
    };
    for (const auto& c : cases) {
        HeatDutyStates states(c.main, Config);
        const HeatDutyTexts t = Texts(states, c.in, c.sep);
        EXPECT_EQ(t.Duty, c.duty) << c.name;
        EXPECT_EQ(t.Latent, c.latent) << c.name;
        EXPECT_EQ(t.LatentShown, *c.latent != '\0') << c.name;
        EXPECT_FALSE(t.InletFrame || t.OutletFrame) << c.name;
    }
    EXPECT_NEAR(moist.MassFraction[H2OIndex], 0.0666897, 5e-8);
}

TEST_F(HeatDuty, LatentHeatRowOnlyWithWater) {
    const PropertyState moist = MainState(MoistNitrogen, Config);
    const PropertyState dry = MainState(Air, Config);
    HeatDutyStates wet(moist, Config), none(dry, Config);
    const double w = moist.MassFraction[H2OIndex];
    for (int unit = 0; unit < HeatDutyUnitCount; ++unit) {
        const HeatDutyResult a = CalcHeatDuty(wet, 250, unit, 25, 100);
        const HeatDutyResult b = CalcHeatDuty(wet, 250, unit, 400, -20);
        ASSERT_TRUE(a.LatentShown && b.LatentShown) << unit;
        EXPECT_EQ(a.Latent, w * a.MassFlow * 2257400.0) << unit;
        // The latent heat does not depend on the two temperatures.
        EXPECT_NEAR(b.Latent, a.Latent, a.Latent * 1e-14) << unit;

        const HeatDutyResult d = CalcHeatDuty(none, 250, unit, 25, 100);
        EXPECT_FALSE(d.LatentShown) << unit;
        EXPECT_EQ(d.Latent, 0.0) << unit;
    }
}

TEST_F(HeatDuty, ExchangingTheTemperaturesChangesTheSign) {
    HeatDutyStates states(MainState(MoistNitrogen, Config), Config);
    const HeatDutyResult up = CalcHeatDuty(states, 3, 0, -40, 650);
    const HeatDutyResult down = CalcHeatDuty(states, 3, 0, 650, -40);
    EXPECT_GT(up.Duty, 0);
    EXPECT_EQ(down.Duty, -up.Duty);
    EXPECT_EQ(down.Latent, up.Latent);
}

TEST_F(HeatDuty, MassFlowOfTheUnits) {
    const PropertyState air = MainState(Air, Config);
    HeatDutyStates states(air, Config);
    // Density of air at 273.15 K and 101325 Pa from the ideal gas law, molar mass of air.
    const double normalDensity = 101325.0 * air.MixMolarMass / 8314.472 / 273.15;
    const struct {
        int unit;
        double flow, massFlow;
    } cases[] = {
        {0, 2.5, 2.5},
        {1, 600.0, 600.0 / 60.0 * 0.001 * normalDensity},
        {2, 3600.0, 0.001 * air.MixMolarMass},
        {7, 2.5, 2.5}, // outside the table: the number entered
        {-1, 2.5, 2.5},
    };
    for (const auto& c : cases)
        for (double inletC : {-50.0, 25.0, 900.0}) {
            const HeatDutyResult r = CalcHeatDuty(states, c.flow, c.unit, inletC, 100);
            EXPECT_NEAR(r.MassFlow, c.massFlow, c.massFlow * 1e-14)
                << "unit " << c.unit << " at " << inletC;
        }
}

TEST_F(HeatDuty, FirstRecalculationEqualsALaterOne) {
    const PropertyState air = MainState(Air, Config);
    for (int unit : {1, 2}) {
        HeatDutyStates states(air, Config);
        const HeatDutyResult first = CalcHeatDuty(states, 1000, unit, 300, 100);
        CalcHeatDuty(states, 1000, unit, 25, 400);
        const HeatDutyResult later = CalcHeatDuty(states, 1000, unit, 300, 100);
        EXPECT_EQ(first.MassFlow, later.MassFlow) << unit;
        EXPECT_EQ(first.Duty, later.Duty) << unit;
    }
}

TEST_F(HeatDuty, SnapshotsEqualTheMainState) {
    const PropertyState main = MainState(MoistNitrogen, Config, 250000.0, 420.0);
    HeatDutyStates states(main, Config);
    CalcHeatDuty(states, 1, 0, 420.0 - 273.15, 420.0 - 273.15);
    for (const RPropState* s : {&states.Inlet, &states.Outlet}) {
        EXPECT_EQ(s->Pressure, main.Pressure);
        EXPECT_EQ(s->MassFraction, main.MassFraction);
        for (int k = 0; k < MixPropCount; ++k)
            EXPECT_NEAR(MixValue(*s, MixValues[k]), MixValue(main, MixValues[k]),
                        std::abs(MixValue(main, MixValues[k])) * 1e-13)
                << k;
    }
}

TEST_F(HeatDuty, SnapshotsDoNotFollowTheMainState) {
    PropertyState main = MainState(MoistNitrogen, Config);
    HeatDutyStates states(main, Config);
    const HeatDutyResult before = CalcHeatDuty(states, 1000, 1, 25, 100);

    // The main window calculates another mixture at another pressure and temperature.
    main = MainState(Air, Config, 50000.0, 500.0);
    const HeatDutyResult after = CalcHeatDuty(states, 1000, 1, 25, 100);
    EXPECT_EQ(after.MassFlow, before.MassFlow);
    EXPECT_EQ(after.Duty, before.Duty);
    EXPECT_EQ(after.Latent, before.Latent);
    EXPECT_TRUE(after.LatentShown);

    // The next opening takes the new state.
    HeatDutyStates reopened(main, Config);
    const HeatDutyResult fresh = CalcHeatDuty(reopened, 1000, 1, 25, 100);
    EXPECT_NE(fresh.Duty, before.Duty);
    EXPECT_FALSE(fresh.LatentShown);
}

TEST_F(HeatDuty, SnapshotsFollowTheMethods) {
    const PropertyState air = MainState(Air, Config);
    HeatDutyStates states(air, Config);
    const double correlation = CalcHeatDuty(states, 1, 0, 25, 500).Duty;
    Config.EnthalpyMethod[2] = 1; // N2 by the integral of its heat capacity
    const double integral = CalcHeatDuty(states, 1, 0, 25, 500).Duty;
    EXPECT_NE(integral, correlation);
    EXPECT_NEAR(integral, correlation, std::abs(correlation) * 0.02);
}

// The snapshots read the settings they were made with at every calculation: a temporary record
// is refused, and the states stay where they were made.
static_assert(!std::is_constructible_v<HeatDutyStates, const PropertyState&, ConfigData&&>);
static_assert(!std::is_copy_constructible_v<HeatDutyStates>);
static_assert(!std::is_move_constructible_v<HeatDutyStates>);

TEST_F(HeatDuty, OneOpeningAfterAnother) {
    // As the window holds them: created at each opening, released at closing.
    PropertyState main = MainState(Air, Config);
    std::unique_ptr<HeatDutyStates> states;
    std::string first;
    for (int opening = 0; opening < 3; ++opening) {
        states = std::make_unique<HeatDutyStates>(main, Config);
        const HeatDutyTexts t = Texts(*states, {"1", 0, "25", "100"});
        if (opening == 0)
            first = t.Duty;
        EXPECT_EQ(t.Duty, first) << opening;
        states.reset();
    }
    EXPECT_EQ(first, " 7.6060E+04");
}

TEST_F(HeatDuty, FailureFrames) {
    // MixProp fails when a species with an amount has a value no gas has: for moist nitrogen
    // H2O's conductivity below 49.2474 K (-223.9026 C), N2's heat capacity above 2294.7118 K
    // (2021.5618 C).
    const PropertyState moist = MainState(MoistNitrogen, Config);
    const struct {
        const char* inlet;
        const char* outlet;
        bool inletFrame, outletFrame;
    } cases[] = {
        {"-250", "25", true, false},         {"25", "3300", false, true},
        {"-250", "3300", true, true},        {"3300", "-250", true, true},
        {"-223.9", "2021.56", false, false}, {"-223.91", "25", true, false},
        {"25", "2021.57", false, true},      {"2021.57", "2021.56", true, false},
    };
    for (const auto& c : cases) {
        HeatDutyStates states(moist, Config);
        const HeatDutyTexts t = Texts(states, {"1", 0, c.inlet, c.outlet});
        const bool failed = c.inletFrame || c.outletFrame;
        EXPECT_EQ(t.InletFrame, c.inletFrame) << c.inlet << " -> " << c.outlet;
        EXPECT_EQ(t.OutletFrame, c.outletFrame) << c.inlet << " -> " << c.outlet;
        EXPECT_EQ(t.Duty.empty(), failed) << c.inlet << " -> " << c.outlet;
        EXPECT_EQ(t.LatentShown, !failed) << c.inlet << " -> " << c.outlet;
        EXPECT_EQ(t.Latent.empty(), failed) << c.inlet << " -> " << c.outlet;
        EXPECT_EQ(t.Reason, c.inletFrame    ? ToolBlank::InletFailed
                            : c.outletFrame ? ToolBlank::OutletFailed
                                            : ToolBlank::None)
            << c.inlet << " -> " << c.outlet;
    }
}

// A negative flow is refused as the flow tool refuses it, before anything is calculated; "-0"
// and "-1e-400" are negative flows too, not a duty of -0.0000E+00.
TEST_F(HeatDuty, NegativeFlowsAreRefused) {
    HeatDutyStates states(MainState(MoistNitrogen, Config), Config);
    for (const char* flow : {"-1", "-0", "-1e-400", "-0.0"}) {
        const HeatDutyTexts t = Texts(states, {flow, 0, "25", "100"});
        EXPECT_EQ(t.Reason, ToolBlank::NegativeFlow) << flow;
        EXPECT_TRUE(t.Duty.empty() && t.Latent.empty() && !t.LatentShown) << flow;
        EXPECT_FALSE(t.InletFrame || t.OutletFrame) << flow;
    }
    EXPECT_EQ(Texts(states, {"0", 0, "25", "100"}).Duty, " 0.0000E+00") << "zero flows";
}

TEST_F(HeatDuty, CorrectingTheTemperatureRemovesTheFrame) {
    HeatDutyStates states(MainState(Air, Config), Config);
    HeatDutyTexts t = Texts(states, {"1", 0, "25", "3300"});
    EXPECT_TRUE(t.OutletFrame);
    EXPECT_FALSE(t.InletFrame);
    t = Texts(states, {"1", 0, "25", "100"});
    EXPECT_FALSE(t.OutletFrame);
    EXPECT_EQ(t.Duty, " 7.6060E+04");
}

TEST_F(HeatDuty, UnreadableTextsBlankEverything) {
    HeatDutyStates states(MainState(MoistNitrogen, Config), Config);
    const Inputs cases[] = {
        {"", 0, "25", "25"}, {"1", 0, "", "25"},      {"1", 0, "25", ""},
        {"1", 0, "25", "x"}, {"1 kg", 0, "25", "25"}, {"1", 0, "-250", "abc"},
    };
    for (const auto& c : cases) {
        const HeatDutyTexts t = Texts(states, c);
        EXPECT_TRUE(t.Duty.empty() && t.Latent.empty()) << c.flow << c.inlet << c.outlet;
        EXPECT_FALSE(t.LatentShown || t.InletFrame || t.OutletFrame)
            << c.flow << c.inlet << c.outlet;
        EXPECT_EQ(t.Reason, ToolBlank::NotANumber) << c.flow << c.inlet << c.outlet;
    }
}

TEST_F(HeatDuty, ArithmeticFaultsPassOn) {
    HeatDutyStates states(MainState(MoistNitrogen, Config), Config);
    const struct {
        const char* name;
        double flow;
        int unit;
        double inlet, outlet;
    } cases[] = {
        {"inlet at absolute zero", 1, 0, -273.15, 25},
        {"outlet at absolute zero", 1, 0, 25, -273.15},
        {"heat flow overflows", 1e308, 0, 25, 100},
        {"latent heat flow overflows", 1e304, 0, 25, 25},
    };
    for (const auto& c : cases)
        EXPECT_THROW(CalcHeatDuty(states, c.flow, c.unit, c.inlet, c.outlet), ArithmeticError)
            << c.name;
    EXPECT_THROW(Texts(states, {"1e304", 0, "25", "25"}), ArithmeticError);
    // The same states calculate normally afterwards.
    EXPECT_EQ(Texts(states, {"1", 0, "25", "25"}).Latent, " 1.5055E+05");
}

TEST_F(HeatDuty, UnitNames) {
    EXPECT_EQ(HeatDutyUnitNames[0], "kg/s");
    EXPECT_EQ(HeatDutyUnitNames[1], "Nl/min");
    EXPECT_EQ(HeatDutyUnitNames[2], "mol/h");
}

} // namespace
} // namespace keld
