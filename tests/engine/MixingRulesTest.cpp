// SPDX-License-Identifier: GPL-3.0-or-later
// The mixture step against its rules summed over all twelve species, bit for bit: the engine
// leaves out the species without an amount, and the pairs of a species with itself, only where
// that changes no bit. Many calculated states, and states made by hand at the edges of the
// conditions (signed zeros, tiny and negative fractions, values that are not finite).
#include "engine/KeldError.h"
#include "engine/PropertyState.h"
#include "engine/WideRange.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace keld {
namespace {

// The mixture step as the rules read: every sum over the twelve species in index order, every
// parameter of every pair, the tests in the engine's order. Returns the code; throws
// ArithmeticError with the engine's texts.
int MixtureOverAllSpecies(PropertyState& state) {
    constexpr double GasConstant = 8314.472, EuckenGasConstant = 10393.09;
    const auto& x = state.MoleFraction;
    const auto& mu = state.Viscosity;
    const auto& m = SpeciesTable::MolarMass;
    auto fault = [](const std::string& what) {
        throw ArithmeticError("Floating point overflow or invalid operation in " + what);
    };

    double molarMass = 0, cpSum = 0;
    for (int i = 0; i < SpeciesCount; ++i) {
        molarMass += x[i] * state.MolarMass[i];
        cpSum += x[i] * state.Cp[i] * 1000.0;
    }
    const double density = state.Pressure * molarMass / GasConstant / state.Temperature;
    const double cp = cpSum / molarMass;
    if (!std::isfinite(molarMass) || !std::isfinite(density) || !std::isfinite(cp))
        fault("the mixture density or specific heat");
    state.MixMolarMass = molarMass;
    state.MixDensity = density;
    state.MixCp = cp;
    if (ImpossibleSpecies(state) >= 0)
        return CalcMixFailed;
    bool allPositive = true;
    for (double v : mu)
        allPositive = allPositive && v > 0.0;
    for (int i = 0; i < SpeciesCount && !allPositive; ++i)
        for (int j = 0; j < SpeciesCount; ++j) {
            if (mu[j] == 0.0)
                throw ArithmeticError("Floating point division by zero in the viscosity ratio");
            if (!(mu[i] / mu[j] > 0.0))
                return CalcMixFailed;
        }
    double phi[SpeciesCount][SpeciesCount]; // of species i with partner j: phi[j][i]
    for (int j = 0; j < SpeciesCount; ++j)
        for (int i = 0; i < SpeciesCount; ++i) {
            const double s = 1.0 + std::sqrt(mu[i] / mu[j]) * std::pow(m[j] / m[i], 0.25);
            phi[j][i] = s * s / std::sqrt(8.0 * (1.0 + m[i] / m[j]));
            if (!(phi[j][i] <= std::numeric_limits<double>::max()))
                fault("the interaction parameters");
        }
    double d[SpeciesCount] = {}, e[SpeciesCount] = {};
    for (int j = 0; j < SpeciesCount; ++j)
        for (int i = 0; i < SpeciesCount; ++i) {
            d[i] += x[j] * (i == j ? 1.0 : 1.065) * phi[j][i];
            e[i] += x[j] * phi[j][i];
        }
    double conductivity = 0, viscosity = 0, hSum = 0;
    for (int i = 0; i < SpeciesCount; ++i) {
        conductivity += x[i] * state.Conductivity[i] / d[i];
        viscosity += x[i] * mu[i] / e[i];
    }
    for (int i = 0; i < SpeciesCount; ++i)
        hSum += x[i] * state.Enthalpy[i] * 1000.0;
    const double values[7] = {conductivity,
                              viscosity,
                              viscosity / density,
                              GasConstant / molarMass,
                              cp * viscosity / conductivity,
                              cp / (EuckenGasConstant / molarMass + cp),
                              hSum / molarMass};
    for (double v : values)
        if (!std::isfinite(v))
            fault("the mixture properties");
    state.MixConductivity = values[0];
    state.MixViscosity = values[1];
    state.MixKinematicViscosity = values[2];
    state.MixGasConstant = values[3];
    state.MixPrandtl = values[4];
    state.MixPrandtlEucken = values[5];
    state.MixEnthalpy = values[6];
    return CalcOk;
}

struct MixtureRun {
    std::optional<int> Code; // nothing: ArithmeticError
    std::string Fault;
    PropertyState State;
};

template <class Step> MixtureRun RunStep(const PropertyState& state, Step step) {
    MixtureRun run{std::nullopt, "", state};
    try {
        run.Code = step(run.State);
    } catch (const ArithmeticError& error) {
        run.Fault = error.what();
    }
    return run;
}

std::uint64_t Bits(double v) {
    return std::bit_cast<std::uint64_t>(v);
}

// Compares the engine's mixture step with the one over all species on a copy of state each.
void ExpectSameMixture(const PropertyState& state, const std::string& what) {
    SCOPED_TRACE(what);
    // Mixture fields at values no step writes, so that a field written by one only shows.
    PropertyState start = state;
    for (double* field :
         {&start.MixMolarMass, &start.MixDensity, &start.MixCp, &start.MixConductivity,
          &start.MixViscosity, &start.MixKinematicViscosity, &start.MixGasConstant,
          &start.MixPrandtl, &start.MixPrandtlEucken, &start.MixEnthalpy})
        *field = -123.0;
    const MixtureRun engine = RunStep(start, CalcMixtureProperties);
    const MixtureRun rules = RunStep(start, MixtureOverAllSpecies);
    ASSERT_EQ(engine.Code, rules.Code);
    EXPECT_EQ(engine.Fault, rules.Fault);
    const struct {
        const char* name;
        double PropertyState::*field;
    } fields[] = {
        {"molar mass", &PropertyState::MixMolarMass},
        {"density", &PropertyState::MixDensity},
        {"cp", &PropertyState::MixCp},
        {"conductivity", &PropertyState::MixConductivity},
        {"viscosity", &PropertyState::MixViscosity},
        {"kinematic viscosity", &PropertyState::MixKinematicViscosity},
        {"gas constant", &PropertyState::MixGasConstant},
        {"Prandtl", &PropertyState::MixPrandtl},
        {"Prandtl Eucken", &PropertyState::MixPrandtlEucken},
        {"enthalpy", &PropertyState::MixEnthalpy},
    };
    for (const auto& f : fields)
        EXPECT_EQ(Bits(engine.State.*f.field), Bits(rules.State.*f.field))
            << f.name << ": " << engine.State.*f.field << " against " << rules.State.*f.field;
}

PropertyState Calculated(const PerSpecies<double>& amounts, double kelvin, DataSet dataSet,
                         const SpeciesSettings& settings = {}) {
    PropertyState s;
    s.Pressure = 101325;
    s.Temperature = kelvin;
    if (CalcComposition(s, amounts) != CalcOk)
        ADD_FAILURE() << "no gas";
    CalcSpeciesProperties(s, settings, dataSet);
    return s;
}

TEST(MixingRules, OverSpeciesWithAnAmountEqualsOverAllSpecies) {
    // Every number of species with an amount, amounts from traces (down to subnormal ones) to
    // hundreds, temperatures where the mixture succeeds and where it fails, both data sets and
    // both cp and enthalpy methods.
    std::mt19937_64 random(7);
    auto uniform = [&random] { return std::uniform_real_distribution<double>(0, 1)(random); };
    SpeciesSettings derivative;
    derivative.SpecHeatMethod.fill(0);
    derivative.EnthalpyMethod.fill(1);
    const double temperatures[] = {60, 150, 250, 298.15, 623.15, 1200, 2200, 3400};
    int computed = 0, failed = 0;
    for (int k = 0; k < 600; ++k) {
        PerSpecies<double> amounts{};
        const int present = 1 + k % SpeciesCount;
        for (int placed = 0; placed < present;) {
            const int i = static_cast<int>(random() % SpeciesCount);
            if (amounts[i] != 0.0)
                continue;
            const double pick = uniform();
            amounts[i] = pick < 0.1 ? 1e-310 : pick < 0.2 ? 1e-300 * uniform() : 100 * uniform();
            ++placed;
        }
        if (amounts == PerSpecies<double>{})
            continue;
        for (double t : temperatures)
            for (DataSet dataSet : {DataSet::Standard, DataSet::Wide}) {
                const PropertyState s =
                    Calculated(amounts, t, dataSet, k % 3 == 0 ? derivative : SpeciesSettings{});
                ExpectSameMixture(s, std::to_string(present) + " species at " + std::to_string(t) +
                                         " K, case " + std::to_string(k));
                PropertyState probe = s;
                try {
                    (CalcMixtureProperties(probe) == CalcOk ? computed : failed) += 1;
                } catch (const ArithmeticError&) {
                }
                if (HasFailure())
                    return;
            }
    }
    // The states reach both codes of the step.
    EXPECT_GT(computed, 1000);
    EXPECT_GT(failed, 100);
}

TEST(MixingRules, StatesAtTheEdgesOfLeavingOut) {
    const PerSpecies<double> air = {0, 21, 79, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const PropertyState base = Calculated(air, 400, DataSet::Standard);
    const struct {
        const char* name;
        void (*edit)(PropertyState&);
    } cases[] = {
        {"air as calculated", [](PropertyState&) {}},
        {"species without an amount at -0",
         [](PropertyState& s) {
             for (int i : {0, 3, 4, 5, 6, 7, 8, 9, 10, 11})
                 s.MoleFraction[i] = -0.0;
         }},
        {"a trace of 1e-310 beside air", [](PropertyState& s) { s.MoleFraction[4] = 1e-310; }},
        {"every fraction below 1e-300",
         [](PropertyState& s) {
             s.MoleFraction[1] = 3e-301;
             s.MoleFraction[2] = 5e-324;
         }},
        {"a negative fraction", [](PropertyState& s) { s.MoleFraction[4] = -1e-3; }},
        {"conductivity of a species without an amount infinite",
         [](PropertyState& s) { s.Conductivity[7] = std::numeric_limits<double>::infinity(); }},
        {"enthalpy of a species without an amount NaN",
         [](PropertyState& s) { s.Enthalpy[9] = std::numeric_limits<double>::quiet_NaN(); }},
        {"cp of a species without an amount infinite",
         [](PropertyState& s) { s.Cp[6] = -std::numeric_limits<double>::infinity(); }},
        {"molar mass of a species without an amount infinite",
         [](PropertyState& s) { s.MolarMass[10] = std::numeric_limits<double>::infinity(); }},
        {"viscosity of a species without an amount zero",
         [](PropertyState& s) { s.Viscosity[8] = 0.0; }},
        {"viscosity of a species without an amount negative",
         [](PropertyState& s) { s.Viscosity[8] = -1e-6; }},
        {"viscosity of a species without an amount NaN",
         [](PropertyState& s) { s.Viscosity[8] = std::numeric_limits<double>::quiet_NaN(); }},
        {"viscosity of a species without an amount infinite",
         [](PropertyState& s) { s.Viscosity[8] = std::numeric_limits<double>::infinity(); }},
        {"viscosity ratio of 1e305", [](PropertyState& s) { s.Viscosity[8] = 2e-310; }},
        {"viscosity ratio that overflows", [](PropertyState& s) { s.Viscosity[8] = 5e-324; }},
        {"all viscosities negative",
         [](PropertyState& s) {
             for (double& v : s.Viscosity)
                 v = -v;
         }},
        {"a species with an amount impossible", [](PropertyState& s) { s.Prandtl[1] = 0.0; }},
        {"enthalpies exactly zero",
         [](PropertyState& s) {
             s.Enthalpy.fill(0.0);
             s.Enthalpy[4] = -0.0;
         }},
        {"conductivity of a species with an amount zero",
         [](PropertyState& s) {
             s.Conductivity[2] = 0.0;
             s.Prandtl[2] = 1.0;
         }},
    };
    for (const auto& c : cases) {
        PropertyState s = base;
        c.edit(s);
        ExpectSameMixture(s, c.name);
    }

    // A negative fraction whose terms cancel the other's in the E of H2, which has no amount:
    // x_O2 = phi(H2 with N2), x_N2 = -phi(H2 with O2), so that x_O2*phi(H2 with O2) +
    // x_N2*phi(H2 with N2) is exactly zero, and the term of H2 divides by it.
    PropertyState cancelling = base;
    auto parameter = [&cancelling](int j, int i) {
        const auto& m = SpeciesTable::MolarMass;
        const auto& mu = cancelling.Viscosity;
        const double s = 1.0 + std::sqrt(mu[i] / mu[j]) * std::pow(m[j] / m[i], 0.25);
        return s * s / std::sqrt(8.0 * (1.0 + m[i] / m[j]));
    };
    cancelling.MoleFraction[1] = parameter(2, 0);
    cancelling.MoleFraction[2] = -parameter(1, 0);
    ExpectSameMixture(cancelling, "a negative fraction cancelling in the sum of H2");

    // The smallest fraction of H2 alone: its terms in the D and E of the heavy species underflow
    // to zero, which they then divide. A molar mass of 1e300 keeps the gas constant finite.
    PropertyState subnormal = Calculated(air, 1500, DataSet::Standard);
    subnormal.MolarMass[0] = 1e300;
    subnormal.MoleFraction.fill(0.0);
    subnormal.MoleFraction[0] = std::numeric_limits<double>::denorm_min();
    ExpectSameMixture(subnormal, "H2 alone at the smallest fraction");
}

} // namespace
} // namespace keld
