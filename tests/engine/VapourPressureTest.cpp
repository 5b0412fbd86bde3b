// SPDX-License-Identifier: GPL-3.0-or-later
// The vapour pressures of the species other than water, their inverse and the condensation
// test.
#include "engine/VapourPressure.h"

#include "engine/SpeciesTable.h"

#include <gtest/gtest.h>

namespace keld {
namespace {

TEST(VapourPressure, NormalBoilingPointsOfPublishedData) {
    // Normal boiling (CO2: sublimation) temperatures at 101 325 Pa. Hydrocarbons: GPA Standard
    // 2145 as Kidnay and Parrish, Fundamentals of Natural Gas Processing (2006), Table B.1,
    // gives them; CH3OH, N2, O2, CO, H2: Poling et al., 5th ed., Appendix A; CO2: Span and
    // Wagner (1996), 194.6855 K.
    struct Case {
        int Species;
        double BoilingK;
    };
    const Case cases[] = {{7, 111.67},  {8, 184.55}, {9, 231.08},  {11, 261.53},
                          {10, 272.64}, {6, 337.69}, {2, 77.35},   {1, 90.17},
                          {3, 81.66},   {0, 20.39},  {4, 194.6855}};
    for (const Case& c : cases) {
        const std::optional<double> t = VapourSaturationTemperature(c.Species, 101325.0);
        ASSERT_TRUE(t.has_value()) << SpeciesTable::ShortName(c.Species);
        EXPECT_NEAR(*t, c.BoilingK, 0.5) << SpeciesTable::ShortName(c.Species);
    }
}

TEST(VapourPressure, MethanolAt25C) {
    // 16.9 kPa (issue 31; Poling et al.'s Wagner equation gives 16.93 kPa).
    EXPECT_NEAR(VapourPressure(6, 298.15), 16930.0, 100.0);
}

TEST(VapourPressure, InverseAndContinuity) {
    for (int i = 0; i < SpeciesCount; ++i) {
        if (!HasVapourPressure(i)) {
            EXPECT_FALSE(VapourSaturationTemperature(i, 1000.0));
            continue;
        }
        const VapourPressureEquation& e = VapourPressureTable[i];
        for (double f : {0.1, 0.5, 0.9}) {
            const double t = e.Tmin + f * (e.Tc - e.Tmin);
            const std::optional<double> back = VapourSaturationTemperature(i, VapourPressure(i, t));
            ASSERT_TRUE(back.has_value()) << SpeciesTable::ShortName(i) << " " << t;
            EXPECT_NEAR(*back, t, 1e-9 * t) << SpeciesTable::ShortName(i);
        }
        // Rising with the temperature, no step at CO2's triple point or i-C4H10's To.
        double last = VapourPressure(i, e.Tmin);
        for (double t = e.Tmin + 0.25; t < e.Tc; t += 0.25) {
            const double p = VapourPressure(i, t);
            EXPECT_GT(p, last) << SpeciesTable::ShortName(i) << " " << t;
            EXPECT_LT(p / last, 1.3) << SpeciesTable::ShortName(i) << " " << t;
            last = p;
        }
    }
}

TEST(VapourPressure, CondensingGasesAtOneAtmosphere) {
    struct Case {
        int Species;
        double TemperatureC;
        bool Condenses;
    };
    const Case cases[] = {
        {6, 25.0, true},    {6, 70.0, false},   {10, -1.0, true},   {10, 0.0, false},
        {11, -12.5, true},  {11, -11.0, false}, {9, -43.0, true},   {9, -41.0, false},
        {4, -78.0, false},  {4, -79.0, true},   {4, -60.0, false},  {4, -100.0, true},
        {7, -150.0, false}, {2, -200.0, true},  {0, -250.0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AboveVapourPressure(c.Species, 101325.0, c.TemperatureC + 273.15), c.Condenses)
            << SpeciesTable::ShortName(c.Species) << " at " << c.TemperatureC;
    }
    // Above the critical temperature nothing condenses, however high the pressure.
    EXPECT_FALSE(AboveVapourPressure(7, 1e9, 200.0));
    EXPECT_FALSE(AboveVapourPressure(H2OIndex, 1e9, 300.0));
}

} // namespace
} // namespace keld
