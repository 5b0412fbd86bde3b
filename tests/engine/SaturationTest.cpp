// The saturation table, its interpolation and its inverse.
#include "engine/Saturation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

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
    const struct {
        double kelvin, mpa;
    } cases[] = {{298.15, 0.0031699},
                 {273.15, 0.000611241},
                 {250, 1.50798e-05},
                 {200, 1.50798e-05},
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
    EXPECT_FALSE(AboveSaturation(900e6, 1.0, 800)) << "above the table only past 1000 MPa";
    EXPECT_TRUE(AboveSaturation(1001e6, 1.0, 800));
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
    // Outside the line there is no answer.
    for (double pa : {1.0, 15.0, 22.065e6, 1e9, 0.0, -5.0})
        EXPECT_FALSE(TsatFromTable(pa).has_value()) << pa;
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
         "飽和温度：-11.1193 [℃], 1.0132E-04 [MPa]"},
        {"the critical point", 22.064e6, 700, 1, "飽和温度：373.95 [℃], 2.2064E+01 [MPa]"},
        {"1 Pa", 101325, 298.15, 1 / 101325.0, nullptr},
        {"15 Pa", 1500, 298.15, 0.01, nullptr},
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
