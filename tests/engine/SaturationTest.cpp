// SPDX-License-Identifier: GPL-3.0-or-later
// The saturation table, its interpolation, the ice line below the triple point, their inverse,
// the condensation test and the dew point.
#include "engine/Saturation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace keld {
namespace {

double PsatIf97(double tCelsius) {
    const double n[10] = {0.11670521452767e4,  -0.72421316703206e6, -0.17073846940092e2,
                          0.12020824702470e5,  -0.32325550322333e7, 0.14915108613530e2,
                          -0.48232657361591e4, 0.40511340542057e6,  -0.23855557567849,
                          0.65017534844798e3};
    const double t = tCelsius + 273.15;
    const double theta = t + n[8] / (t - n[9]);
    const double a = theta * theta + n[0] * theta + n[1];
    const double b = n[2] * theta * theta + n[3] * theta + n[4];
    const double c = n[5] * theta * theta + n[6] * theta + n[7];
    return std::pow(2 * c / (-b + std::sqrt(b * b - 4 * a * c)), 4);
}

TEST(SaturationTable, RowsFollowTheSaturationLine) {
    for (int k = 0; k < SaturationRowCount; ++k) {
        const SaturationRow& row = SaturationTable[k];
        if (k >= 1 && k <= 373) {
            EXPECT_EQ(row.t, k);
        }
        if (k > 0) {
            EXPECT_GT(row.p, SaturationTable[k - 1].p) << k;
        }
        EXPECT_NEAR(row.p / PsatIf97(row.t), 1.0, 0.00021) << "row " << k;
    }
    const struct {
        int row;
        double t, p;
    } reference[] = {{0, 0.01, 0.0006117}, {2, 2, 0.000706},   {8, 8, 0.001073},
                     {25, 25, 0.0031699},  {46, 46, 0.010099}, {100, 100, 0.10142},
                     {180, 180, 1.0028},   {361, 361, 18.892}, {374, 373.95, 22.064}};
    for (const auto& r : reference) {
        EXPECT_EQ(SaturationTable[r.row].t, r.t);
        EXPECT_EQ(SaturationTable[r.row].p, r.p);
    }
}

TEST(Saturation, PressureFromTable) {
    // Below 0.01 C the ice line: sublimation pressures of python3-iapws 1.5.3,
    // _Sublimation_Pressure(T), to six figures.
    const struct {
        double kelvin, mpa;
    } cases[] = {{298.15, 0.0031699},
                 {273.15, 0.000611153},
                 {250, 7.60127e-05},
                 {200, 1.62604e-07},
                 {633.65, 18.779}};
    for (const auto& c : cases)
        EXPECT_NEAR(PsatFromTable(c.kelvin), c.mpa, c.mpa * 6e-6) << c.kelvin;
    EXPECT_EQ(PsatFromTable(647.2), 1000.0);
    EXPECT_EQ(PsatFromTable(5000), 1000.0);
}

TEST(Saturation, CondensationIsStrictlyAbove) {
    EXPECT_TRUE(AboveSaturation(101325, 0.04, 298.15));
    EXPECT_FALSE(AboveSaturation(101325, 0.03, 298.15));
    const double psatPa = PsatFromTable(298.15) * 1000000.0;
    EXPECT_FALSE(AboveSaturation(psatPa, 1.0, 298.15)) << "equal is not above";
    const double icePa = PsatFromTable(253.15) * 1000000.0;
    EXPECT_FALSE(AboveSaturation(icePa, 1.0, 253.15)) << "equal is not above, over ice";
    EXPECT_TRUE(AboveSaturation(std::nextafter(icePa, 1e9), 1.0, 253.15));
}

// Above the critical temperature there is no liquid, above the critical pressure no dew point:
// neither is condensation, whatever the pressure.
TEST(Saturation, NoCondensationPastTheCriticalPoint) {
    const struct {
        const char* name;
        double pa, kelvin;
    } cases[] = {
        {"1001 MPa at 800 K", 1001e6, 800},
        {"1e12 Pa at 647.11 K", 1e12, 373.96 + 273.15},
        {"30 MPa of water at 25 C", 30e6, 298.15},
        {"just above the critical pressure at 100 C", std::nextafter(22.064e6, 1e9), 373.15},
        {"30 MPa over ice at -20 C", 30e6, 253.15},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(AboveSaturation(c.pa, 1.0, c.kelvin)) << c.name;
        EXPECT_FALSE(TsatFromTable(c.pa).has_value()) << c.name;
    }
    // The critical pressure itself still has its dew point, and below the critical
    // temperature it is above saturation.
    EXPECT_TRUE(AboveSaturation(22.064e6, 1.0, 373.15));
    EXPECT_TRUE(TsatFromTable(22.064e6).has_value());
    // The value shown as the saturation pressure above the critical temperature is unchanged.
    EXPECT_EQ(PsatFromTable(800), 1000.0);
}

// The condensation test and the dew point agree over the whole line: a gas is above
// saturation exactly when its water vapour has a dew point above the gas temperature (equal
// within the inverse's rounding), from below 50 K to the critical temperature.
TEST(Saturation, AboveSaturationExactlyWhenTheDewPointIsAbove) {
    int above = 0, below = 0;
    for (double kelvin = 20; kelvin < 660; kelvin *= 1.013) {
        const double celsius = kelvin - 273.15;
        for (double pa = 1e-45; pa < 1e9; pa *= 2.9) {
            const bool over = AboveSaturation(pa, 1.0, kelvin);
            const std::optional<double> dewPoint = TsatFromTable(pa);
            if (over) {
                ++above;
                ASSERT_TRUE(dewPoint.has_value()) << pa << " Pa at " << kelvin << " K";
                EXPECT_GE(*dewPoint, celsius - 1e-9) << pa << " Pa at " << kelvin << " K";
            } else if (dewPoint && kelvin <= 373.95 + 273.15 && kelvin >= LowestIceTemperature) {
                ++below;
                EXPECT_LE(*dewPoint, celsius + 1e-9) << pa << " Pa at " << kelvin << " K";
            }
        }
    }
    EXPECT_GT(above, 10000);
    EXPECT_GT(below, 5000);
}

TEST(Saturation, TemperatureIsTheExactInverse) {
    const struct {
        double pa, celsius;
    } cases[] = {{10132.5, 46.0634}, {101325, 99.9734}, {1e6, 179.877}};
    for (const auto& c : cases) {
        auto t = TsatFromTable(c.pa);
        ASSERT_TRUE(t.has_value()) << c.pa;
        EXPECT_NEAR(*t, c.celsius, c.celsius * 3e-6) << c.pa; // six figures
    }
    // Round trip across the whole range, the extension below the triple point included.
    for (double celsius = -13; celsius <= 373.95; celsius += 0.37) {
        auto t = TsatFromTable(PsatFromTable(celsius + 273.15) * 1e6);
        ASSERT_TRUE(t.has_value()) << celsius;
        EXPECT_NEAR(*t, celsius, 1e-8) << celsius;
    }
    EXPECT_NEAR(*TsatFromTable(22.064e6), 373.95, 1e-12);
    // Outside the line there is no answer: below the ice line's 50 K end (1.93e-40 Pa), above
    // the critical pressure, and for what is not a pressure.
    for (double pa :
         {1e-41, 1.9e-40, 22.065e6, 1e9, 0.0, -5.0, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_FALSE(TsatFromTable(pa).has_value()) << pa;
    ASSERT_TRUE(TsatFromTable(1.94e-40).has_value());
    EXPECT_NEAR(*TsatFromTable(1.94e-40) + 273.15, 50.00110697656902, 1e-9); // python3-iapws
}

// Sublimation pressures [Pa] of python3-iapws 1.5.3, iapws._iapws._Sublimation_Pressure(T)
// [MPa] times 1e6, printed to 17 figures: an independent implementation of IAPWS R14-08(2011).
const struct {
    double kelvin, pa;
} IapwsIceLine[] = {
    {50, 1.934958486808895e-40},   {75, 2.4543949252848275e-23}, {100, 1.0856625758278689e-14},
    {130, 1.2001685291774593e-08}, {150, 6.095724511699558e-06}, {175, 0.002041023099352678},
    {200, 0.1626040176091974},     {220, 2.6540723844811587},    {230, 8.947352740189151},
    {240, 27.26684427485674},      {250, 76.01266951024671},     {253.15, 103.23902900209002},
    {260, 195.80167400726313},     {263.15, 259.8738107980631},  {270, 470.0618775737923},
    {273, 603.6457391433715},      {273.15, 611.1534750567027},  {273.16, 611.657},
};

TEST(IceLine, AgreesWithIapws) {
    for (const auto& c : IapwsIceLine) {
        EXPECT_NEAR(SublimationPressure(c.kelvin) / c.pa, 1.0, 1e-12) << c.kelvin;
        if (c.kelvin < TriplePointTemperature) {
            EXPECT_NEAR(PsatFromTable(c.kelvin) * 1e6 / c.pa, 1.0, 1e-12) << c.kelvin;
        }
    }
    // Below 50 K, outside the equation's data, the 50 K value is held.
    EXPECT_EQ(PsatFromTable(30), PsatFromTable(50));
    EXPECT_EQ(PsatFromTable(1e-3), PsatFromTable(50));
    EXPECT_NEAR(PsatFromTable(49.9) * 1e6 / 1.934958486808895e-40, 1.0, 1e-12);
}

// The table's row 0 is the triple point to five figures, 611.7 Pa; the ice line ends at
// pt = 611.657 Pa. The step between them, 0.043 Pa, is within half a unit of the table's last
// figure, and it lies between an input of 0.01 C and the double below it.
TEST(IceLine, MeetsTheTableAtTheTriplePoint) {
    EXPECT_EQ(SublimationPressure(TriplePointTemperature), TriplePointPressure);
    const double row0Pa = SaturationTable[0].p * 1e6;
    EXPECT_NEAR(row0Pa - TriplePointPressure, 0.043, 1e-9);
    EXPECT_LE(std::fabs(row0Pa - TriplePointPressure), 0.05);

    const double input = 0.01 + 273.15; // 0.01 C as the driver converts it
    EXPECT_NEAR(PsatFromTable(input) * 1e6, row0Pa, 1e-9);
    EXPECT_NEAR(PsatFromTable(std::nextafter(input, 0.0)) * 1e6, TriplePointPressure, 1e-9);
    EXPECT_NEAR(PsatFromTable(TriplePointTemperature) * 1e6, row0Pa, 1e-9);
    // From 0.01 C up the table, below it the ice line: never higher than the table.
    for (double kelvin = 200; kelvin < input; kelvin += 0.0731)
        EXPECT_LT(PsatFromTable(kelvin), SaturationTable[0].p) << kelvin;
}

// Frost points of python3-iapws: _Sublimation_Pressure solved for T by bisection to the last
// bit (200 halvings of 50 .. 273.16 K).
TEST(IceLine, FrostPointIsTheInverse) {
    const struct {
        double pa, kelvin;
    } iapws[] = {{202.65, 260.3784753395077},
                 {101.325, 252.95516800546946},
                 {15, 234.53142678758604},
                 {1, 212.57335683415775},
                 {1e-39, 50.70850631580023}};
    for (const auto& c : iapws) {
        const std::optional<double> t = FrostPointTemperature(c.pa);
        ASSERT_TRUE(t.has_value()) << c.pa;
        EXPECT_NEAR(*t, c.kelvin, 1e-9) << c.pa;
    }
    // The round trip T -> p -> T to a few units in the last place over the equation's range.
    for (double kelvin = 50; kelvin < TriplePointTemperature; kelvin += 0.173) {
        const std::optional<double> t = FrostPointTemperature(SublimationPressure(kelvin));
        ASSERT_TRUE(t.has_value()) << kelvin;
        EXPECT_NEAR(*t, kelvin, kelvin * 8 * std::numeric_limits<double>::epsilon()) << kelvin;
    }
    EXPECT_EQ(FrostPointTemperature(TriplePointPressure), TriplePointTemperature);
    EXPECT_NEAR(*FrostPointTemperature(SublimationPressure(50)), 50.0, 1e-12);
    for (double pa : {std::nextafter(TriplePointPressure, 1e3), 1e5, 1.9e-40, 0.0, -1.0})
        EXPECT_FALSE(FrostPointTemperature(pa).has_value()) << pa;
}

// Dew and frost points never decrease with the pressure, across the ice line, the step at the
// triple point and the table; every answer below the triple point is a frost point.
TEST(IceLine, SaturationTemperatureRisesWithThePressure) {
    std::vector<double> pressures;
    for (double pa = 1.94e-40; pa < 22.064e6; pa *= 1.0103)
        pressures.push_back(pa);
    for (double centre : {TriplePointPressure, SaturationTable[0].p * 1e6, 1.0, 22.064e6}) {
        double pa = centre;
        for (int k = 0; k < 200; ++k)
            pa = std::nextafter(pa, 0.0);
        for (int k = 0; k < 400; ++k, pa = std::nextafter(pa, 1e9))
            pressures.push_back(pa);
    }
    std::sort(pressures.begin(), pressures.end());
    double previous = -std::numeric_limits<double>::infinity();
    for (double pa : pressures) {
        const std::optional<double> t = TsatFromTable(pa);
        if (pa > 22.064e6) {
            EXPECT_FALSE(t.has_value()) << pa;
            continue;
        }
        ASSERT_TRUE(t.has_value()) << pa;
        EXPECT_GE(*t, previous) << pa;
        EXPECT_EQ(IsFrostPoint(*t), pa < TriplePointPressure) << pa;
        previous = *t;
    }
}

PropertyState WaterState(double pressurePa, double temperatureK, double h2oMoleFraction) {
    PropertyState state;
    state.Pressure = pressurePa;
    state.Temperature = temperatureK;
    state.MoleFraction[H2OIndex] = h2oMoleFraction;
    state.MoleFraction[2] = 1 - h2oMoleFraction;
    return state;
}

TEST(DewPoint, AnswersFromThePartialPressureAlone) {
    const struct {
        const char* name;
        double pa, kelvin, h2o;
        const char* text; // nullptr: no answer
    } cases[] = {
        {"one tenth of an atmosphere", 101325, 298.15, 0.1,
         "飽和温度：46.0634 [℃], 1.0132E-02 [MPa]"},
        {"steam at its boiling point", 101325, 373.15, 1,
         "飽和温度：99.9734 [℃], 1.0132E-01 [MPa]"},
        {"steam at 1 MPa", 1e6, 453.15, 1, "飽和温度：179.877 [℃], 1.0000E+00 [MPa]"},
        {"over-saturated, 10 atm", 1013250, 298.15, 0.1, "飽和温度：99.9734 [℃], 1.0132E-01 [MPa]"},
        {"over-saturated, 1 atm", 101325, 298.15, 1, "飽和温度：99.9734 [℃], 1.0132E-01 [MPa]"},
        {"gas at 374 C", 101325, 647.15, 0.1, "飽和温度：46.0634 [℃], 1.0132E-02 [MPa]"},
        {"gas at 1000 C", 101325, 1273.15, 0.1, "飽和温度：46.0634 [℃], 1.0132E-02 [MPa]"},
        {"gas at -20 C", 101325, 253.15, 0.1, "飽和温度：46.0634 [℃], 1.0132E-02 [MPa]"},
        {"frost below the triple point", 101325, 253.15, 0.001,
         "霜点：-20.1948 [℃], 1.0132E-04 [MPa]"},
        {"the critical point", 22.064e6, 700, 1, "飽和温度：373.95 [℃], 2.2064E+01 [MPa]"},
        {"1 Pa", 101325, 298.15, 1 / 101325.0, "霜点：-60.5766 [℃], 1.0000E-06 [MPa]"},
        {"15 Pa", 1500, 298.15, 0.01, "霜点：-38.6186 [℃], 1.5000E-05 [MPa]"},
        {"the triple-point pressure", 611.657, 298.15, 1, "飽和温度：0.01 [℃], 6.1166E-04 [MPa]"},
        {"between the ice line and the table", 611.68, 298.15, 1,
         "飽和温度：0.01 [℃], 6.1168E-04 [MPa]"},
        {"the table's triple-point row", 611.7, 298.15, 1, "飽和温度：0.01 [℃], 6.1170E-04 [MPa]"},
        {"1e-39 Pa, frost near 50 K", 1e-39, 40, 1, "霜点：-222.441 [℃], 1.0000E-45 [MPa]"},
        {"1e-41 Pa, frost below 50 K", 1e-41, 40, 1, nullptr},
        {"above the critical pressure", 30e6, 700, 1, nullptr},
        {"dry gas", 101325, 298.15, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PropertyState state = WaterState(c.pa, c.kelvin, c.h2o);
        const std::optional<double> dewPoint = DewPoint(state);
        EXPECT_EQ(dewPoint.has_value(), c.text != nullptr);
        EXPECT_EQ(DewPointMessage(state, '.'), c.text ? c.text : "正確な飽和温度が計算できません");
    }
    EXPECT_EQ(DewPointText(46.06344, 10132.5, ','), "飽和温度：46,0634 [℃], 1,0132E-02 [MPa]");
}

// Air with a little water at -10 C: 202.65 Pa of vapour is below the 259.87 Pa of ice
// (python3-iapws), so no condensation, and its dew point is the frost point -12.7715 C
// (python3-iapws, see FrostPointIsTheInverse), 2.6 K below the gas.
TEST(DewPoint, FrostPointOfMoistAirBelowZero) {
    PropertyState state = WaterState(101325, 263.15, 0.002);
    EXPECT_FALSE(AboveSaturation(state.Pressure, state.MoleFraction[H2OIndex], state.Temperature));
    const std::optional<double> dewPoint = DewPoint(state);
    ASSERT_TRUE(dewPoint.has_value());
    EXPECT_NEAR(*dewPoint, 260.3784753395077 - 273.15, 1e-9);
    EXPECT_TRUE(IsFrostPoint(*dewPoint));
    EXPECT_EQ(DewPointMessage(state, '.'), "霜点：-12.7715 [℃], 2.0265E-04 [MPa]");
    EXPECT_EQ(DewPointMessage(state, ',', Language::English),
              "Frost point: -12,7715 [℃], 2,0265E-04 [MPa]");
    // With three times the water the vapour is above the ice line: frost.
    state.MoleFraction[H2OIndex] = 0.006;
    EXPECT_TRUE(AboveSaturation(state.Pressure, state.MoleFraction[H2OIndex], state.Temperature));
    // Above the triple point the same line names a dew point.
    EXPECT_EQ(DewPointMessage(WaterState(101325, 298.15, 0.1), '.', Language::English),
              "Dew point: 46.0634 [℃], 1.0132E-02 [MPa]");
}

// Below 50 K the held 50 K pressure flags every wet gas whose vapour has a frost point (above
// 50 K), and none whose vapour is too thin to have one.
TEST(DewPoint, BelowTheIceLinesRange) {
    const PropertyState wet = WaterState(101325, 30, 1e-6);
    EXPECT_TRUE(AboveSaturation(wet.Pressure, wet.MoleFraction[H2OIndex], wet.Temperature));
    ASSERT_TRUE(DewPoint(wet).has_value());
    EXPECT_GT(*DewPoint(wet) + 273.15, 50.0);
    const PropertyState thin = WaterState(1e-41, 30, 1);
    EXPECT_FALSE(AboveSaturation(thin.Pressure, thin.MoleFraction[H2OIndex], thin.Temperature));
    EXPECT_FALSE(DewPoint(thin).has_value());
}

// A Newton search on the table that starts at the gas temperature, with a forward difference of
// 0.1 K and a tolerance of 1e-6 MPa; none when a step lands on a flat part of the table or 30
// steps do not do.
std::optional<double> NewtonFromGasTemperature(double pressurePa, double temperatureK) {
    const double p = pressurePa * 1e-6;
    double t = temperatureK;
    for (int step = 0; step < 30; ++step) {
        const double f0 = PsatFromTable(t) - p;
        if (std::fabs(f0) < 1e-6)
            return t - 273.15;
        const double d = PsatFromTable(t + 0.1) - p - f0;
        if (d == 0)
            return std::nullopt;
        t = t + f0 / (d / -0.1);
    }
    return std::nullopt;
}

// Where the search converges it stops within its tolerance of 1e-6 MPa of the line; the exact
// inverse lies on it. At low pressures, where the line is flat, the two can differ in the sixth
// figure (by up to about 0.02 K near 20 Pa).
TEST(DewPoint, AgreesWithTheNewtonSearchWithinItsTolerance) {
    int converged = 0;
    for (double pa = 20; pa < 22e6; pa *= 1.37) {
        for (double kelvin = 260; kelvin < 650; kelvin += 13) {
            const std::optional<double> search = NewtonFromGasTemperature(pa, kelvin);
            if (!search)
                continue;
            ++converged;
            const std::optional<double> dewPoint = DewPoint(WaterState(pa, kelvin, 1));
            ASSERT_TRUE(dewPoint.has_value()) << pa;
            EXPECT_LT(
                std::fabs(PsatFromTable(*dewPoint + 273.15) - PsatFromTable(*search + 273.15)),
                1e-6)
                << pa << " Pa from " << kelvin << " K";
        }
    }
    EXPECT_GT(converged, 1000);
}

} // namespace
} // namespace keld
