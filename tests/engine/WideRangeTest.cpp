// SPDX-License-Identifier: GPL-3.0-or-later
// The wide-range data set against published tables (JANAF heat capacities, Incropera's air),
// its own consistency (H exactly zero at 25 C, dH/dT = Cp, continuity at 1000 K), the
// data-set switch and the correlation ranges.
#include "engine/WideRange.h"
#include "engine/CorrelationRanges.h"
#include "engine/KeldError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace keld {
namespace {

constexpr int O2 = 1, N2 = 2, CO = 3, CO2 = 4, H2O = 5, CH3OH = 6, CH4 = 7;

PropertyState WideAt(double temperature) {
    PropertyState s;
    s.Temperature = temperature;
    CalcWideSpeciesProperties(s);
    return s;
}

// NIST Chemistry WebBook Shomate parameters for 1300 (CO2: 1200) to 6000 K, fits of the
// NIST-JANAF tables (M. W. Chase, J. Phys. Chem. Ref. Data Monograph 9, 1998):
// Cp = A + B t + C t^2 + D t^3 + E/t^2 J/(mol K), t = T/1000. As quoted in Cantera's YAML
// documentation (CO) and in a Cantera input of the NIST database (CO2, CH4).
double Shomate(const double (&k)[5], double temperature) {
    const double t = temperature / 1000.0;
    return k[0] + k[1] * t + k[2] * t * t + k[3] * t * t * t + k[4] / (t * t);
}
constexpr double ShomateCO[5] = {35.15070, 1.300095, -0.205921, 0.013550, -3.282780};
constexpr double ShomateCO2[5] = {58.16639, 2.720074, -0.492289, 0.038844, -6.447293};

TEST(WideRange, HeatCapacityWithinOnePercentOfJanaf) {
    // O2, H2, H2O: NIST-JANAF Thermochemical Tables, 4th ed. (Chase 1998), Cp column of the
    // ideal-gas tables O2 (ref), H2 (ref), H2O (g).
    const struct {
        int species;
        double temperature, janaf;
    } cases[] = {
        {O2, 1500, 36.544},
        {O2, 2000, 37.741},
        {0, 1500, 32.298},
        {0, 2000, 34.280},
        {H2O, 1500, 47.090},
        {H2O, 2000, 51.180},
        {CO, 1500, Shomate(ShomateCO, 1500)},
        {CO, 2000, Shomate(ShomateCO, 2000)},
        {CO2, 1500, Shomate(ShomateCO2, 1500)},
        {CO2, 2000, Shomate(ShomateCO2, 2000)},
    };
    for (const auto& c : cases) {
        const double cp = WideAt(c.temperature).Cp[c.species];
        EXPECT_NEAR(cp / c.janaf, 1.0, 0.01)
            << SpeciesTable::ShortName(c.species) << " at " << c.temperature << " K: " << cp;
    }
}

TEST(WideRange, AirTransportWithinIncroperaTable) {
    // Bergman, Lavine, Incropera, DeWitt, Fundamentals of Heat and Mass Transfer, Table A.4,
    // air at 1 atm (mu*1e7 in N s/m2, k*1e3 in W/(m K)), as listed in
    // docs/reference-properties.csv for 1000 K and transcribed in the same source above it.
    const struct {
        double temperature, viscosity, conductivity;
    } cases[] = {
        {1000, 424.4e-7, 66.7e-3},
        {1200, 473.0e-7, 76.3e-3},
        {1500, 557e-7, 100e-3},
    };
    for (const auto& c : cases) {
        PropertyState s;
        s.Pressure = 101325;
        s.Temperature = c.temperature;
        PerSpecies<double> amounts{};
        amounts[O2] = 0.21;
        amounts[N2] = 0.79;
        ASSERT_EQ(CalcComposition(s, amounts), CalcOk);
        CalcSpeciesProperties(s, SpeciesSettings{}, DataSet::Wide);
        ASSERT_EQ(CalcMixtureProperties(s), CalcOk);
        EXPECT_NEAR(s.MixViscosity / c.viscosity, 1.0, 0.03) << c.temperature << " K";
        EXPECT_NEAR(s.MixConductivity / c.conductivity, 1.0, 0.06) << c.temperature << " K";
    }
}

TEST(WideRange, EnthalpyIsExactlyZeroAt25Celsius) {
    const PropertyState s = WideAt(298.15);
    for (int i = 0; i < SpeciesCount; ++i)
        EXPECT_EQ(s.Enthalpy[i], 0.0) << SpeciesTable::ShortName(i);
}

TEST(WideRange, EnthalpySlopeIsHeatCapacity) {
    // Central differences of 0.5 K, one of them straddling the break of the intervals.
    constexpr double step = 0.5;
    for (double t : {250.0, 600.0, 999.9, 1000.0, 1000.2, 1800.0, 2900.0}) {
        const PropertyState above = WideAt(t + step), below = WideAt(t - step), at = WideAt(t);
        for (int i = 0; i < SpeciesCount; ++i) {
            const double slope = (above.Enthalpy[i] - below.Enthalpy[i]) / (2 * step);
            EXPECT_NEAR(slope / at.Cp[i], 1.0, 2e-3)
                << SpeciesTable::ShortName(i) << " at " << t << " K";
        }
    }
}

TEST(WideRange, ContinuousAtTheIntervalBreak) {
    const double justBelow = std::nextafter(WideIntervalBreak, 0.0);
    const PropertyState low = WideAt(justBelow), high = WideAt(WideIntervalBreak);
    for (int i = 0; i < SpeciesCount; ++i) {
        EXPECT_NEAR(high.Cp[i] / low.Cp[i], 1.0, 2e-3) << SpeciesTable::ShortName(i);
        // Within 0.1 % of the enthalpy gained from 25 C.
        EXPECT_NEAR(high.Enthalpy[i], low.Enthalpy[i], 1e-3 * high.Enthalpy[i])
            << SpeciesTable::ShortName(i);
        EXPECT_NEAR(high.Conductivity[i] / low.Conductivity[i], 1.0, 2e-3)
            << SpeciesTable::ShortName(i);
    }
}

TEST(WideRange, StandardChoiceIsTheTwoArgumentCalculationBitForBit) {
    SpeciesSettings settings;
    settings.SpecHeatMethod[O2] = 0;
    for (double t : {100.0, 298.15, 523.7, 1000.0, 2500.0}) {
        PropertyState direct, chosen;
        direct.Temperature = chosen.Temperature = t;
        CalcSpeciesProperties(direct, settings);
        CalcSpeciesProperties(chosen, settings, DataSet::Standard);
        EXPECT_EQ(std::memcmp(&direct, &chosen, sizeof direct), 0) << t << " K";
        PropertyState wide = chosen;
        CalcSpeciesProperties(wide, settings, DataSet::Wide);
        EXPECT_NE(wide.Cp[CO2], chosen.Cp[CO2]) << t << " K";
        // The settings' own choice: every caller of the two-argument calculation follows it.
        SpeciesSettings wideSettings = settings;
        wideSettings.PropertyData = DataSet::Wide;
        PropertyState followed = chosen;
        CalcSpeciesProperties(followed, wideSettings);
        EXPECT_EQ(std::memcmp(&followed, &wide, sizeof wide), 0) << t << " K";
    }
}

TEST(WideRange, PrandtlFollowsTheStandardFormula) {
    const PropertyState s = WideAt(850);
    for (int i = 0; i < SpeciesCount; ++i)
        EXPECT_DOUBLE_EQ(s.Prandtl[i],
                         s.Cp[i] * 1000.0 * s.Viscosity[i] / s.Conductivity[i] / s.MolarMass[i]);
}

TEST(WideRange, NonFiniteResultThrowsAndLeavesTheStateAlone) {
    for (double t : {0.0, -50.0, std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity()}) {
        PropertyState s = WideAt(500);
        const PropertyState before = s;
        s.Temperature = t;
        EXPECT_THROW(CalcWideSpeciesProperties(s), ArithmeticError) << t;
        EXPECT_EQ(s.Cp, before.Cp);
        EXPECT_EQ(s.Viscosity, before.Viscosity);
        EXPECT_EQ(s.Enthalpy, before.Enthalpy);
    }
}

// ---- correlation ranges -----------------------------------------------------------------

PerSpecies<double> Fractions(std::initializer_list<std::pair<int, double>> entries) {
    PerSpecies<double> x{};
    for (auto [i, v] : entries)
        x[i] = v;
    return x;
}

TEST(CorrelationRanges, KeysOfStatesInAndOutOfRange) {
    SpeciesSettings derivative;
    derivative.SpecHeatMethod[O2] = derivative.SpecHeatMethod[N2] = 0;
    const auto air = Fractions({{O2, 0.21}, {N2, 0.79}});
    const struct {
        const char* name;
        DataSet dataSet;
        SpeciesSettings settings;
        PerSpecies<double> fractions;
        double temperature;
        std::vector<std::string> keys;
    } cases[] = {
        {"air at 400 K", DataSet::Standard, {}, air, 400, {}},
        {"air at 25 C, the start state", DataSet::Standard, {}, air, 298.15, {}},
        {"O2 at 1500 K, default methods",
         DataSet::Standard,
         {},
         Fractions({{O2, 1}}),
         1500,
         {"cp:O2"}},
        {"O2 at 1500 K, cp from the enthalpy correlation",
         DataSet::Standard,
         derivative,
         Fractions({{O2, 1}}),
         1500,
         {}},
        {"CO2 at 100 K",
         DataSet::Standard,
         {},
         Fractions({{CO2, 1}}),
         100,
         {"cp:CO2", "enthalpy:CO2", "conductivity:CO2", "viscosity:CO2"}},
        // No reference of methanol reaches 1000 K (its equation of state ends at 620 K).
        {"methanol at 1000 K",
         DataSet::Standard,
         {},
         Fractions({{CH3OH, 1}}),
         1000,
         {"cp:CH3OH", "enthalpy:CH3OH", "conductivity:CH3OH", "viscosity:CH3OH"}},
        {"air at 1200 K, wide set", DataSet::Wide, {}, air, 1200, {}},
        // N2's conductivity leaves 8 % of Lemmon & Jacobsen's above 1395 K.
        {"air at 1500 K, wide set", DataSet::Wide, {}, air, 1500, {"conductivity:N2"}},
        // The wide set's steam transport is IAPWS's own up to 1173.15 K.
        {"steam at 700 K, wide set", DataSet::Wide, {}, Fractions({{H2O, 1}}), 700, {}},
        {"CO2 at 100 K, wide set",
         DataSet::Wide,
         {},
         Fractions({{CO2, 1}}),
         100,
         {"cp:CO2", "enthalpy:CO2", "conductivity:CO2", "viscosity:CO2"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OutOfRangeKeys(OutOfRange(c.dataSet, c.settings, c.temperature), c.fractions),
                  c.keys)
            << c.name;
}

// OutOfRange tests every species' four ranges at once: it gives what each range's Contains
// says, at every end of every range and beside it, at zero of either sign, at the infinities and
// at NaN, for both data sets and both methods.
TEST(CorrelationRanges, OutOfRangeIsEveryRangeTest) {
    SpeciesSettings other, mixed;
    for (int i = 0; i < SpeciesCount; ++i) {
        other.SpecHeatMethod[i] = 0;
        other.EnthalpyMethod[i] = 1;
        mixed.SpecHeatMethod[i] = i % 2 ? 0 : 3;
        mixed.EnthalpyMethod[i] = i % 3 ? -1 : 0;
    }
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> temperatures = {
        0.0, -0.0, -1.0, 1e-320, 1e300, inf, -inf, std::numeric_limits<double>::quiet_NaN()};
    for (const auto* table : {&StandardRanges, &WideRanges})
        for (const KindRanges& ranges : *table)
            for (const TemperatureRange& range : ranges)
                for (double end : {range.Tmin, range.Tmax})
                    for (double t : {end, std::nextafter(end, -inf), std::nextafter(end, inf)})
                        temperatures.push_back(t);
    const RangeBits properties[] = {OutCp, OutEnthalpy, OutConductivity, OutViscosity};
    for (DataSet dataSet : {DataSet::Standard, DataSet::Wide})
        for (const SpeciesSettings& settings : {SpeciesSettings{}, other, mixed})
            for (double t : temperatures) {
                const PerSpecies<unsigned> bits = OutOfRange(dataSet, settings, t);
                for (int i = 0; i < SpeciesCount; ++i) {
                    const CorrelationKind kinds[] = {CpKind(settings, i), EnthalpyKind(settings, i),
                                                     CorrelationKind::Conductivity,
                                                     CorrelationKind::Viscosity};
                    unsigned expected = 0;
                    for (int k = 0; k < 4; ++k)
                        if (!CorrelationRange(dataSet, i, kinds[k]).Contains(t))
                            expected |= properties[k];
                    ASSERT_EQ(bits[i], expected) << "species " << i << " at " << t << " K";
                }
            }
}

TEST(CorrelationRanges, AlternativesThatCoverAProperty) {
    const SpeciesSettings defaults;
    EXPECT_EQ(AlternativesCovering(DataSet::Standard, defaults, O2, OutCp, 1500),
              CoveredByOtherMethod | CoveredByOtherDataSet);
    // No enthalpy correlation for CH3OH, and no reference beyond 620 K for either data set.
    EXPECT_EQ(AlternativesCovering(DataSet::Standard, defaults, CH3OH, OutEnthalpy, 2000), 0u);
    EXPECT_EQ(AlternativesCovering(DataSet::Standard, defaults, CO2, OutConductivity, 100), 0u);
    // The standard N2 viscosity leaves Lemmon & Jacobsen's by 5 % above 1055 K, the wide one
    // holds to 2000 K.
    EXPECT_EQ(AlternativesCovering(DataSet::Standard, defaults, N2, OutViscosity, 1500),
              unsigned{CoveredByOtherDataSet});
}

// The thermodynamic ranges of both data sets are judged against the same references (the ideal-
// gas cp of the reference equations of state, JANAF): where both ranges hold a temperature, the
// standard cp is within 2 % + 2 % of the wide set's, the enthalpy within 4 % of
// max(|H|, 500 K * Cp); and the ranges are long enough to matter (a 5 K grid).
TEST(CorrelationRanges, ThermodynamicRangesAgreeWhereBothHold) {
    SpeciesSettings integral, derivative;
    for (int i = 0; i < SpeciesCount; ++i) {
        integral.EnthalpyMethod[i] = 1;
        derivative.SpecHeatMethod[i] = 0;
        derivative.EnthalpyMethod[i] = 0;
    }
    const struct {
        const SpeciesSettings& settings;
        CorrelationKind cpKind, enthalpyKind;
    } methods[] = {
        {integral, CorrelationKind::CpCubic, CorrelationKind::EnthalpyIntegral},
        {derivative, CorrelationKind::CpDerivative, CorrelationKind::EnthalpyCorrelation}};
    int checked = 0;
    for (const auto& m : methods)
        for (double t = 200; t <= 3000; t += 5) {
            PropertyState standard, wide;
            standard.Temperature = wide.Temperature = t;
            CalcSpeciesProperties(standard, m.settings);
            CalcWideSpeciesProperties(wide);
            for (int i = 0; i < SpeciesCount; ++i) {
                const char* name = SpeciesTable::SpeciesName[i].data();
                if (CorrelationRange(DataSet::Standard, i, m.cpKind).Contains(t) &&
                    CorrelationRange(DataSet::Wide, i, m.cpKind).Contains(t)) {
                    EXPECT_LE(std::abs(standard.Cp[i] / wide.Cp[i] - 1), 0.04) << name << t;
                    ++checked;
                }
                if (CorrelationRange(DataSet::Standard, i, m.enthalpyKind).Contains(t) &&
                    CorrelationRange(DataSet::Wide, i, m.enthalpyKind).Contains(t)) {
                    const double scale = std::max(std::abs(wide.Enthalpy[i]), 500.0 * wide.Cp[i]);
                    EXPECT_LE(std::abs(standard.Enthalpy[i] - wide.Enthalpy[i]) / scale, 0.04)
                        << name << t;
                    ++checked;
                }
            }
        }
    EXPECT_GT(checked, 3000);
}

// Beyond its range a correlation is either known to be off, with the largest error found on that
// side as its bound, or not checked because its reference ends there; a property without any
// reference is not checked anywhere.
TEST(CorrelationRanges, NotCheckedWhereTheReferenceEndsAndBoundsWhereItDoesNot) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        DataSet dataSet;
        int species;
        CorrelationKind kind;
        double temperature;
        bool notChecked;
        double boundAtLeast, boundAtMost;
    } cases[] = {
        {"inside the range", DataSet::Standard, N2, CorrelationKind::Viscosity, 500, false, 0, 0},
        {"standard CO2 enthalpy at 15 C, 2 % off below 315 K", DataSet::Standard, CO2,
         CorrelationKind::EnthalpyCorrelation, 288.15, false, 0.02, 0.2},
        {"CO has no transport reference", DataSet::Wide, CO, CorrelationKind::Viscosity, 300, true,
         inf, inf},
        {"methane's references end at 625 K", DataSet::Wide, CH4, CorrelationKind::Conductivity,
         800, true, inf, inf},
        {"steam below IAPWS's range", DataSet::Wide, H2O, CorrelationKind::Viscosity, 250, true,
         inf, inf},
        {"wide N2 conductivity above 1395 K", DataSet::Wide, N2, CorrelationKind::Conductivity,
         1500, false, 0.08, 0.12},
        {"standard O2 cubic cp beyond JANAF's rows", DataSet::Standard, O2,
         CorrelationKind::CpCubic, 2500, false, inf, inf},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NotChecked(c.dataSet, c.species, c.kind, c.temperature), c.notChecked) << c.what;
        const double bound = ErrorBoundAt(c.dataSet, c.species, c.kind, c.temperature);
        EXPECT_GE(bound, c.boundAtLeast) << c.what;
        EXPECT_LE(bound, c.boundAtMost) << c.what;
    }
}

TEST(CorrelationRanges, MeasuredDeviationsLieOutsideTheRanges) {
    // Where the standard cubic cp is known to be far off (at 2000 K: O2 -66 %, N2 -51 %,
    // CO -59 %, CO2 +32 %, H2 +51 % against the NASA polynomials) no range may reach.
    for (int i : {0, O2, N2, CO, CO2}) {
        EXPECT_FALSE(
            CorrelationRange(DataSet::Standard, i, CorrelationKind::CpCubic).Contains(2000))
            << SpeciesTable::ShortName(i);
        EXPECT_TRUE(CorrelationRange(DataSet::Wide, i, CorrelationKind::CpCubic).Contains(2000));
    }
    // Conductivities at 1000 K: CH3OH, C2H6, C3H8 are 17-45 % off.
    for (int i : {CH3OH, 8, 9})
        EXPECT_FALSE(
            CorrelationRange(DataSet::Standard, i, CorrelationKind::Conductivity).Contains(1000))
            << SpeciesTable::ShortName(i);
}

} // namespace
} // namespace keld
