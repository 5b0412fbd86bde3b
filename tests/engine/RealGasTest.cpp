// SPDX-License-Identifier: GPL-3.0-or-later
// The departure of the real gas from the ideal one: the compressibility factor against
// published values, and the marks of states that are and are not ideal.
#include "engine/RealGas.h"

#include <gtest/gtest.h>

#include <string>

namespace keld {
namespace {

struct Mixture {
    const char* Name;
    PerSpecies<double> Amounts;
};

constexpr Mixture Air = {"air", {0, 21, 79, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
constexpr Mixture Butane = {"n-C4H10", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}};
constexpr Mixture Nitrogen = {"N2", {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
// A pipeline natural gas: CH4 95, C2H6 3, C3H8 0.5, N2 1, CO2 0.5 mol %.
constexpr Mixture NaturalGas = {"natural gas", {0, 0, 1, 0, 0.5, 0, 0, 95, 3, 0.5, 0, 0}};

PropertyState StateOf(const Mixture& mixture, double pressurePa, double temperatureK) {
    PropertyState state;
    state.Pressure = pressurePa;
    state.Temperature = temperatureK;
    EXPECT_EQ(CalcComposition(state, mixture.Amounts), CalcOk);
    CalcSpeciesProperties(state, SpeciesSettings{});
    EXPECT_EQ(CalcMixtureProperties(state), CalcOk);
    return state;
}

TEST(RealGas, CompressibilityAgainstPublishedValues) {
    struct Case {
        Mixture Gas;
        double PressurePa, TemperatureK, Z, Tolerance;
    };
    // N2 at 300 K and 10 MPa: Z = 1.005 (reference equation of state of nitrogen, Span et al.,
    // J. Phys. Chem. Ref. Data 29 (2000) 1361, as EES's help on CompressibilityFactor quotes
    // it). Natural gas at 15 C and 10 MPa: Z about 0.84 (issue 31).
    const Case cases[] = {
        {Nitrogen, 10e6, 300.0, 1.005, 0.005},
        {NaturalGas, 10e6, 288.15, 0.84, 0.04},
        {Air, 101325.0, 298.15, 1.0, 0.001},
    };
    for (const Case& c : cases) {
        const RealGasDeparture d = IdealGasDeparture(StateOf(c.Gas, c.PressurePa, c.TemperatureK));
        ASSERT_TRUE(d.Compressibility.has_value()) << c.Gas.Name;
        EXPECT_NEAR(*d.Compressibility, c.Z, c.Tolerance) << c.Gas.Name;
        EXPECT_NEAR(d.Density, 1 / *d.Compressibility - 1, 1e-15) << c.Gas.Name;
    }
}

TEST(RealGas, AirAtTenMegapascalsDepartsAsTheReferenceSays) {
    // Air at 25 C and 10 MPa against the ideal gas (Lemmon et al., J. Phys. Chem. Ref. Data 29
    // (2000) 331; Lemmon and Jacobsen, Int. J. Thermophys. 25 (2004) 21, as issue 31 gives
    // them): the ideal cp 13 %, mu 12 %, lambda 15 % below the real values, that is real/ideal
    // - 1 = 0.149, 0.136, 0.176. An estimate: within 0.06 of each.
    const RealGasDeparture d = IdealGasDeparture(StateOf(Air, 10e6, 298.15));
    EXPECT_NEAR(d.Cp, 1 / 0.87 - 1, 0.06);
    EXPECT_NEAR(d.Viscosity, 1 / 0.88 - 1, 0.06);
    EXPECT_NEAR(d.Conductivity, 1 / 0.85 - 1, 0.06);
}

TEST(RealGas, MarksTheStatesBeyondTheTolerances) {
    struct Case {
        Mixture Gas;
        double PressurePa, TemperatureK;
        unsigned Bits;
    };
    const Case cases[] = {
        {Air, 101325.0, 298.15, 0},
        {Air, 1e6, 298.15, 0},
        {Air, 10e6, 298.15, IdealGasCp | IdealGasViscosity | IdealGasConductivity},
        {NaturalGas, 10e6, 288.15,
         IdealGasDensity | IdealGasCp | IdealGasViscosity | IdealGasConductivity},
        {NaturalGas, 101325.0, 288.15, 0},
        {NaturalGas, 100e6, 288.15,
         IdealGasDensity | IdealGasCp | IdealGasViscosity | IdealGasConductivity},
        // Liquid butane: beyond the virial series, everything marked.
        {Butane, 10e6, 300.0,
         IdealGasDensity | IdealGasCp | IdealGasViscosity | IdealGasConductivity},
    };
    for (const Case& c : cases) {
        const RealGasDeparture d = IdealGasDeparture(StateOf(c.Gas, c.PressurePa, c.TemperatureK));
        EXPECT_EQ(d.Bits, c.Bits) << c.Gas.Name << " at " << c.PressurePa << " Pa";
    }
    EXPECT_FALSE(IdealGasDeparture(StateOf(Butane, 10e6, 300.0)).Compressibility);
}

TEST(RealGas, CombiningRulesAndDerivative) {
    // B_ij of two similar gases lies between B_ii and B_jj.
    PropertyState state;
    const double bN2 = SecondVirialCoefficient(state, 2, 2, 300.0);
    const double bCO = SecondVirialCoefficient(state, 3, 3, 300.0);
    const double bMix = SecondVirialCoefficient(state, 2, 3, 300.0);
    EXPECT_GT(bMix, std::min(bN2, bCO));
    EXPECT_LT(bMix, std::max(bN2, bCO));
    // The second derivative against a central difference.
    double d2 = 0;
    SecondVirialCoefficient(state, 7, 8, 300.0, &d2);
    const double h = 0.01;
    const double numeric = (SecondVirialCoefficient(state, 7, 8, 300.0 + h) -
                            2 * SecondVirialCoefficient(state, 7, 8, 300.0) +
                            SecondVirialCoefficient(state, 7, 8, 300.0 - h)) /
                           (h * h);
    EXPECT_NEAR(d2 / numeric, 1.0, 1e-4);
}

} // namespace
} // namespace keld
