// The saturation table, its interpolation and its inverse.
#include "engine/Saturation.h"

#include <gtest/gtest.h>

#include <cmath>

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

} // namespace
} // namespace keld
