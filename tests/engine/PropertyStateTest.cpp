// SPDX-License-Identifier: GPL-3.0-or-later
// Per-species and mixture properties against worked values, the method switches, the failure
// codes and the snapshot.
#include "engine/PropertyState.h"
#include "engine/KeldError.h"
#include "engine/ValueTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>

namespace keld {
namespace {

// Relative agreement to the six significant figures the reference values carry.
void ExpectSixFigures(double actual, double expected, const char* what) {
    EXPECT_NEAR(actual, expected, std::abs(expected) * 6e-6) << what;
}

PerSpecies<double> Amounts(std::initializer_list<std::pair<int, double>> entries) {
    PerSpecies<double> a{};
    for (auto [i, v] : entries)
        a[i] = v;
    return a;
}

PropertyState Calculated(const PerSpecies<double>& amounts, double temperature,
                         const SpeciesSettings& settings = {}, int* mixStatus = nullptr) {
    PropertyState s;
    s.Pressure = 101325;
    s.Temperature = temperature;
    EXPECT_EQ(CalcComposition(s, amounts), CalcOk);
    CalcSpeciesProperties(s, settings);
    const int status = CalcMixtureProperties(s);
    if (mixStatus)
        *mixStatus = status;
    return s;
}

const PerSpecies<double> Air = Amounts({{1, 21}, {2, 79}});

TEST(PropertyState, AirAt100CelsiusSpecies) {
    const PropertyState s = Calculated(Air, 373.15);
    const struct {
        double actual, expected;
        const char* what;
    } cases[] = {
        {s.MoleFraction[1], 0.21, "O2 mole fraction"},
        {s.MoleFraction[2], 0.79, "N2 mole fraction"},
        {s.MassFraction[1], 0.232918, "O2 mass fraction"},
        {s.MassFraction[2], 0.767082, "N2 mass fraction"},
        {s.Cp[2], 29.2121, "N2 Cp"},
        {s.Conductivity[2], 0.0312643, "N2 conductivity"},
        {s.Viscosity[2], 2.04988e-05, "N2 viscosity"},
        {s.Prandtl[2], 0.683719, "N2 Prandtl"},
        {s.Enthalpy[2], 2142.53, "N2 enthalpy"},
        {s.Cp[6], 49.7409, "CH3OH Cp without amount"},
        {s.Enthalpy[6], 3509.65, "CH3OH enthalpy by the integral"},
    };
    for (const auto& c : cases)
        ExpectSixFigures(c.actual, c.expected, c.what);
}

TEST(PropertyState, AirAt100CelsiusMixture) {
    int status = -1;
    const PropertyState s = Calculated(Air, 373.15, {}, &status);
    ASSERT_EQ(status, CalcOk);
    // Conductivity and Prandtl number with the Mason-Saxena factor on the pairs only.
    const double expected[MixPropCount] = {28.8503,     0.942214, 1018.16,  0.0306738, 2.12589e-05,
                                           2.25627e-05, 288.193,  0.705647, 0.738652,  74437.1};
    for (int k = 0; k < MixPropCount; ++k)
        ExpectSixFigures(MixValue(s, MixValues[k]), expected[k],
                         ("mixture value " + std::to_string(k)).c_str());
}

TEST(PropertyState, PureGasMixtureEqualsSpecies) {
    const PropertyState h2 = Calculated(Amounts({{0, 1}}), 298.15);
    EXPECT_EQ(h2.MixViscosity, h2.Viscosity[0]);
    EXPECT_EQ(h2.MixConductivity, h2.Conductivity[0]);
    ExpectSixFigures(h2.MixConductivity, 0.184836, "H2 conductivity");
    ExpectSixFigures(h2.MixViscosity, 8.79468e-06, "H2 viscosity");
    ExpectSixFigures(h2.MixCp, 14328.3, "H2 specific heat");
    ExpectSixFigures(h2.Enthalpy[0], 69.6327, "H2 enthalpy correlation at 25 C");
    // Every pure gas: the mixture rule gives back the species' own values.
    for (int i = 0; i < SpeciesCount; ++i) {
        const PropertyState s = Calculated(Amounts({{i, 3.5}}), 500);
        EXPECT_DOUBLE_EQ(s.MixConductivity, s.Conductivity[i]) << i;
        EXPECT_DOUBLE_EQ(s.MixViscosity, s.Viscosity[i]) << i;
    }
}

TEST(PropertyState, MethodSwitches) {
    SpeciesSettings derivative;
    derivative.SpecHeatMethod[2] = 0;
    ExpectSixFigures(Calculated(Air, 298.15).Cp[2], 29.178, "N2 Cp from CpCoef");
    ExpectSixFigures(Calculated(Air, 298.15, derivative).Cp[2], 28.5573, "N2 Cp as derivative");

    SpeciesSettings integral;
    integral.EnthalpyMethod.fill(1);
    const PropertyState s = Calculated(Air, 298.15, integral);
    for (int i = 0; i < SpeciesCount; ++i)
        EXPECT_NEAR(s.Enthalpy[i], 0.0, 1e-9) << i;

    // Any non-zero method acts as 1.
    SpeciesSettings five;
    five.SpecHeatMethod[0] = 5;
    five.EnthalpyMethod[0] = -1;
    SpeciesSettings one;
    one.EnthalpyMethod[0] = 1;
    const PropertyState a = Calculated(Air, 400, five), b = Calculated(Air, 400, one);
    EXPECT_EQ(a.Cp[0], b.Cp[0]);
    EXPECT_EQ(a.Enthalpy[0], b.Enthalpy[0]);
}

TEST(PropertyState, ScalingTheAmountsChangesNothing) {
    const PerSpecies<double> a = Amounts({{0, 1}, {4, 3}, {5, 0.7}, {7, 2}});
    PerSpecies<double> b = a;
    for (double& v : b)
        v *= 1000;
    const PropertyState x = Calculated(a, 450), y = Calculated(b, 450);
    for (int i = 0; i < SpeciesCount; ++i)
        EXPECT_NEAR(x.MoleFraction[i], y.MoleFraction[i], 1e-15);
    EXPECT_NEAR(x.MixViscosity, y.MixViscosity, 1e-18);
}

TEST(PropertyState, NoGasLeavesTheStateUnchanged) {
    PropertyState s = Calculated(Air, 373.15);
    const PropertyState before = s;
    EXPECT_EQ(CalcComposition(s, PerSpecies<double>{}), CalcNoGas);
    EXPECT_EQ(s.MoleFraction, before.MoleFraction);
    EXPECT_EQ(s.MassFraction, before.MassFraction);
}

TEST(PropertyState, MixingRuleFailsOutsideTheViscosityRange) {
    for (double t : {30.0, 3600.0}) {
        PropertyState s = Calculated(Air, 373.15);
        const double oldConductivity = s.MixConductivity;
        s.Temperature = t;
        CalcSpeciesProperties(s, {});
        EXPECT_EQ(CalcMixtureProperties(s), CalcMixFailed) << t;
        // Molar mass, density and specific heat are written before the failing step.
        EXPECT_NEAR(s.MixMolarMass, 28.8503, 1e-4);
        EXPECT_NEAR(s.MixDensity, 101325 * s.MixMolarMass / 8314.472 / t, 1e-12);
        EXPECT_NE(s.MixCp, 0.0);
        EXPECT_EQ(s.MixConductivity, oldConductivity) << "later fields keep their values";
    }
}

// A species with an amount whose heat capacity, conductivity, viscosity or Prandtl number is
// not positive ends the mixture step with CalcMixFailed, after molar mass, density and specific
// heat; a species without an amount does not count, and every species keeps its values.
TEST(PropertyState, ImpossibleSpeciesWithAnAmountFailTheMixture) {
    SpeciesSettings noCorrelation; // CH3OH has no enthalpy correlation: Cp from it is zero
    noCorrelation.SpecHeatMethod[6] = 0;
    const struct {
        const char* name;
        PerSpecies<double> amounts;
        double kelvin;
        SpeciesSettings settings;
        int impossible; // ImpossibleSpecies; -1 none
        int code;
    } cases[] = {
        {"CO2 alone at 100 K, conductivity negative", Amounts({{4, 1}}), 100, {}, 4, CalcMixFailed},
        {"N2 alone at 100 K, CO2 without an amount", Amounts({{2, 1}}), 100, {}, -1, CalcOk},
        {"N2 with a trace of CO2 at 100 K",
         Amounts({{2, 1}, {4, 1e-12}}),
         100,
         {},
         4,
         CalcMixFailed},
        {"CO2 alone at 150 K", Amounts({{4, 1}}), 150, {}, -1, CalcOk},
        {"air at 100 K, CH3OH and C2H6 without an amount", Air, 100, {}, -1, CalcOk},
        {"C2H6 and CH3OH at 150 K, the first in index order",
         Amounts({{6, 1}, {8, 1}}),
         150,
         {},
         6,
         CalcMixFailed},
        {"CH3OH with a zero Cp", Amounts({{2, 1}, {6, 1}}), 400, noCorrelation, 6, CalcMixFailed},
        {"N2 with CH3OH's zero Cp unused", Amounts({{2, 1}}), 400, noCorrelation, -1, CalcOk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PropertyState s = Calculated(Air, 373.15);
        const double oldConductivity = s.MixConductivity;
        s.Temperature = c.kelvin;
        ASSERT_EQ(CalcComposition(s, c.amounts), CalcOk);
        CalcSpeciesProperties(s, c.settings);
        const PropertyState species = s;
        EXPECT_EQ(ImpossibleSpecies(s), c.impossible);
        EXPECT_EQ(CalcMixtureProperties(s), c.code);
        EXPECT_EQ(s.Conductivity, species.Conductivity);
        EXPECT_EQ(s.Cp, species.Cp);
        double molarMass = 0;
        for (int i = 0; i < SpeciesCount; ++i)
            molarMass += s.MoleFraction[i] * s.MolarMass[i];
        EXPECT_EQ(s.MixMolarMass, molarMass);
        EXPECT_GT(s.MixDensity, 0.0);
        if (c.code == CalcOk) {
            EXPECT_GT(s.MixConductivity, 0.0);
            EXPECT_GT(s.MixPrandtl, 0.0);
        } else {
            EXPECT_EQ(s.MixConductivity, oldConductivity) << "later fields keep their values";
        }
    }
    // What the species step gives there: CO2's conductivity and Prandtl number are negative at
    // 100 K and positive at 150 K.
    const PropertyState cold = Calculated(Amounts({{2, 1}}), 100);
    EXPECT_LT(cold.Conductivity[4], 0.0);
    EXPECT_LT(cold.Prandtl[4], 0.0);
    EXPECT_TRUE(IsImpossible(cold, 4));
    EXPECT_FALSE(IsImpossible(cold, 2));
    EXPECT_FALSE(IsImpossible(Calculated(Amounts({{2, 1}}), 150), 4));
}

TEST(PropertyState, IsImpossibleLooksAtTheFourValues) {
    const PropertyState good = Calculated(Air, 373.15);
    for (int i = 0; i < SpeciesCount; ++i)
        EXPECT_FALSE(IsImpossible(good, i)) << i;
    PerSpecies<double> PropertyState::*const members[] = {
        &PropertyState::Cp, &PropertyState::Conductivity, &PropertyState::Viscosity,
        &PropertyState::Prandtl};
    for (auto member : members)
        for (double bad : {0.0, -0.0, -1e-300, -5.0, std::numeric_limits<double>::quiet_NaN()}) {
            PropertyState s = good;
            (s.*member)[3] = bad;
            EXPECT_TRUE(IsImpossible(s, 3)) << bad;
            EXPECT_FALSE(IsImpossible(s, 2)) << bad;
            EXPECT_EQ(ImpossibleSpecies(s), -1) << "CO has no amount in air";
            (s.*member)[1] = bad;
            EXPECT_EQ(ImpossibleSpecies(s), 1) << bad;
        }
    // The enthalpy is not one of them: below 25 C it is negative.
    PropertyState s = good;
    s.Enthalpy[2] = -100;
    EXPECT_FALSE(IsImpossible(s, 2));
}

TEST(PropertyState, ArithmeticFaultsRaiseInsteadOfInfinity) {
    PropertyState s;
    s.Pressure = 101325;
    s.Temperature = 1e120; // cubes overflow
    ASSERT_EQ(CalcComposition(s, Air), CalcOk);
    EXPECT_THROW(CalcSpeciesProperties(s, {}), ArithmeticError);

    SpeciesSettings derivative;
    derivative.SpecHeatMethod[2] = 0;
    s.Temperature = 1e-320; // 1/T overflows
    EXPECT_THROW(CalcSpeciesProperties(s, derivative), ArithmeticError);

    const double huge = std::numeric_limits<double>::max();
    EXPECT_THROW(CalcComposition(s, Amounts({{1, huge}, {2, huge}})), ArithmeticError);

    PropertyState d = Calculated(Air, 373.15);
    d.Temperature = 0; // density at 0 K
    EXPECT_THROW(CalcMixtureProperties(d), ArithmeticError);
}

// A snapshot keeps a reference to its settings: it cannot be made from a temporary record,
// and it is not copied or moved away from the settings it was made with.
static_assert(std::is_constructible_v<RPropState, const PropertyState&, SpeciesSettings&>);
static_assert(std::is_constructible_v<RPropState, const PropertyState&, const SpeciesSettings&>);
static_assert(!std::is_constructible_v<RPropState, const PropertyState&, SpeciesSettings&&>);
static_assert(!std::is_copy_constructible_v<RPropState>);
static_assert(!std::is_move_constructible_v<RPropState>);
static_assert(!std::is_copy_assignable_v<RPropState>);
static_assert(!std::is_move_assignable_v<RPropState>);

TEST(RPropState, SnapshotEqualsTheMainState) {
    const PerSpecies<double> a = Amounts({{0, 1}, {2, 5}, {4, 3}, {5, 0.7}, {7, 2}});
    const PropertyState main = Calculated(a, 300);
    SpeciesSettings settings;
    RPropState snapshot(main, settings);
    snapshot.Temperature = 700;
    EXPECT_EQ(snapshot.EachProp(), 0);
    EXPECT_EQ(snapshot.MixProp(), CalcOk);
    const PropertyState direct = Calculated(a, 700);
    EXPECT_EQ(snapshot.Cp, direct.Cp);
    EXPECT_EQ(snapshot.Enthalpy, direct.Enthalpy);
    EXPECT_EQ(snapshot.Prandtl, direct.Prandtl);
    for (int k = 0; k < MixPropCount; ++k)
        EXPECT_EQ(MixValue(snapshot, MixValues[k]), MixValue(direct, MixValues[k])) << k;

    // The snapshot reads the methods at each call.
    settings.EnthalpyMethod[0] = 1;
    snapshot.EachProp();
    EXPECT_EQ(snapshot.Enthalpy[0], Calculated(a, 700, settings).Enthalpy[0]);
    EXPECT_NE(snapshot.Enthalpy[0], direct.Enthalpy[0]);
}

TEST(PropertyState, EnthalpyDifferenceIsTheIntegralOfCp) {
    // With the integral method, H(T2) - H(T1) equals the integral of the Cp shown.
    SpeciesSettings integral;
    integral.EnthalpyMethod.fill(1);
    const double t1 = 350, t2 = 900;
    for (int i = 0; i < SpeciesCount; ++i) {
        double sum = 0;
        const int n = 2000;
        for (int k = 0; k < n; ++k) {
            PropertyState s =
                Calculated(Amounts({{i, 1}}), t1 + (k + 0.5) * (t2 - t1) / n, integral);
            sum += s.Cp[i] * (t2 - t1) / n;
        }
        const double dh = Calculated(Amounts({{i, 1}}), t2, integral).Enthalpy[i] -
                          Calculated(Amounts({{i, 1}}), t1, integral).Enthalpy[i];
        EXPECT_NEAR(dh, sum, std::abs(dh) * 1e-6) << i;
    }
}

} // namespace
} // namespace keld
