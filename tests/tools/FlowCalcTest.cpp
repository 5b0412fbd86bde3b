// SPDX-License-Identifier: GPL-3.0-or-later
// The flow properties tool: worked values, the size unit and shape tables, the laminar to
// turbulent switch, and every way the results are left blank.
#include "tools/FlowCalc.h"

#include "engine/PropertyState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace keld {
namespace {

using Texts = std::array<std::string, FlowResultCount>;

// The main window's values of the worked examples: rho 1.2 kg/m3, lambda 0.026 W/(m K),
// nu 1.5e-5 m2/s, Pr 0.7 at 25 C and 101325 Pa.
const FlowGas WorkedGas = {101325.0, 298.15, 1.2, 0.026, 1.5e-5, 0.7};

const Texts Blank{};

TEST(FlowCalc, WorkedValues) {
    const struct {
        const char* name;
        FlowTextInput input;
        Texts expected;
    } cases[] = {
        {"pipe of 1 m, 1 kg/s",
         {"1", 0, FlowShape::CircularPipe, "1", "1", 0, '.'},
         {" 7.8540E-01", " 1.0610E+00", " 1.0000E+00", " 7.0736E+04", " 4.0251E+00",
          " 1.2732E+00"}},
        {"pipe of 1 m, 0.001 kg/s is laminar",
         {"0.001", 0, FlowShape::CircularPipe, "1", "1", 0, '.'},
         {" 7.8540E-01", " 1.0610E-03", " 1.0000E+00", " 7.0736E+01", " 9.5160E-02",
          " 1.2732E-03"}},
        {"pipe of 1000 mm is the pipe of 1 m",
         {"1", 0, FlowShape::CircularPipe, "1000", "1", 2, '.'},
         {" 7.8540E-01", " 1.0610E+00", " 1.0000E+00", " 7.0736E+04", " 4.0251E+00",
          " 1.2732E+00"}},
        {"the second dimension is not read for a pipe",
         {"1", 0, FlowShape::CircularPipe, "1", "not a number", 0, '.'},
         {" 7.8540E-01", " 1.0610E+00", " 1.0000E+00", " 7.0736E+04", " 4.0251E+00",
          " 1.2732E+00"}},
        {"decimal comma",
         {"0,001", 0, FlowShape::CircularPipe, "1", "", 0, ','},
         {" 7,8540E-01", " 1,0610E-03", " 1,0000E+00", " 7,0736E+01", " 9,5160E-02",
          " 1,2732E-03"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FlowResultTexts(c.input, WorkedGas), c.expected) << c.name;
}

TEST(FlowCalc, GeometryOfTheShapes) {
    const struct {
        const char* name;
        FlowTextInput input;
        const char* area;
        const char* diameter;
    } cases[] = {
        {"rectangle 1 m by 1 m",
         {"1", 0, FlowShape::Rectangle, "1", "1", 0, '.'},
         " 1.0000E+00",
         " 1.0000E+00"},
        {"pipe of 10 cm",
         {"1", 0, FlowShape::CircularPipe, "10", "", 1, '.'},
         " 7.8540E-03",
         " 1.0000E-01"},
        // (0.2^2 - 0.1^2)*pi/4 = 0.0235619, Dh = 0.1
        {"annulus 200 mm around 100 mm",
         {"1", 0, FlowShape::Annulus, "200", "100", 2, '.'},
         " 2.3562E-02",
         " 1.0000E-01"},
        // 2*0.3*0.1/0.4 = 0.15
        {"rectangle 30 cm by 10 cm",
         {"1", 0, FlowShape::Rectangle, "30", "10", 1, '.'},
         " 3.0000E-02",
         " 1.5000E-01"},
    };
    for (const auto& c : cases) {
        const Texts t = FlowResultTexts(c.input, WorkedGas);
        EXPECT_EQ(t[0], c.area) << c.name;
        EXPECT_EQ(t[2], c.diameter) << c.name;
    }
}

TEST(FlowCalc, QuarterPiIsTheShortValue) {
    FlowInput in;
    in.Flow = 1;
    in.Dimension1 = 1;
    const auto r = CalcFlowProperty(in, WorkedGas);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Area, 0.7853981633974475);
    EXPECT_NE(r->Area, std::numbers::pi / 4);
}

TEST(FlowCalc, LaminarUpToAndIncluding2300) {
    // Rectangle 1 m by 1 m: A = 1 and Dh = 1 exactly; with rho = 1 and nu = 1, Re is the flow.
    const FlowGas gas = {101325.0, 298.15, 1.0, 0.026, 1.0, 0.7};
    FlowInput in;
    in.Shape = FlowShape::Rectangle;
    in.Dimension1 = 1;
    in.Dimension2 = 1;

    in.Flow = 2300.0;
    auto r = CalcFlowProperty(in, gas);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Reynolds, 2300.0);
    EXPECT_EQ(r->HeatTransfer, 3.66 * 0.026);

    // The next double above 2300 takes the turbulent form, Nu = 9.98794 (computed apart).
    in.Flow = std::nextafter(2300.0, 3000.0);
    r = CalcFlowProperty(in, gas);
    ASSERT_TRUE(r);
    EXPECT_GT(r->Reynolds, 2300.0);
    EXPECT_NEAR(r->HeatTransfer / 0.026, 9.9879444477345, 1e-12);
}

TEST(FlowCalc, NormalLitresGiveAMassFlowIndependentOfTheMainState) {
    // Air at two states of the main window: the mass velocity is the normal volume flow times
    // the normal density in both; the velocity follows the actual density.
    auto air = [](double pressure, double temperature) {
        PropertyState s;
        s.Pressure = pressure;
        s.Temperature = temperature;
        PerSpecies<double> amounts{};
        amounts[1] = 21;
        amounts[2] = 79;
        CalcComposition(s, amounts);
        CalcSpeciesProperties(s, SpeciesSettings{});
        EXPECT_EQ(CalcMixtureProperties(s), CalcOk);
        return FlowGasOf(s);
    };
    const FlowGas cold = air(101325.0, 273.15), hot = air(250000.0, 600.0);
    FlowInput in;
    in.Flow = 1000.0; // Nl/min
    in.FlowUnit = 1;
    in.Shape = FlowShape::Rectangle;
    in.Dimension1 = 1;
    in.Dimension2 = 1; // A = 1 m2: G is the mass flow
    const auto a = CalcFlowProperty(in, cold), b = CalcFlowProperty(in, hot);
    ASSERT_TRUE(a && b);
    const double normalMassFlow = 1000.0 / 60.0 * 0.001 * cold.Density; // kg/s
    EXPECT_NEAR(a->MassVelocity, normalMassFlow, normalMassFlow * 1e-14);
    EXPECT_NEAR(b->MassVelocity, normalMassFlow, normalMassFlow * 1e-14);
    EXPECT_NEAR(b->Velocity / a->Velocity, cold.Density / hot.Density, 1e-14);
}

TEST(FlowCalc, BlankResults) {
    const double huge = std::numeric_limits<double>::max();
    const FlowGas viscous = {101325.0, 298.15, 1.2, 0.026, 10.0, 0.7};
    const FlowGas negativePrandtl = {101325.0, 298.15, 1.2, -0.026, 1.5e-5, -0.7};
    const double outer = 0.05;
    const struct {
        const char* name;
        FlowInput input;
        FlowGas gas;
        ToolBlank reason;
    } cases[] = {
        {"negative mass flow",
         {-1, 0, FlowShape::CircularPipe, 1, 0, 0},
         WorkedGas,
         ToolBlank::NegativeFlow},
        {"negative mass flow, laminar",
         {-0.001, 0, FlowShape::CircularPipe, 1, 0, 0},
         WorkedGas,
         ToolBlank::NegativeFlow},
        {"negative normal litres",
         {-100, 1, FlowShape::Annulus, 2, 1, 0},
         WorkedGas,
         ToolBlank::NegativeFlow},
        {"not a number",
         {std::nan(""), 0, FlowShape::CircularPipe, 1, 0, 0},
         WorkedGas,
         ToolBlank::NotANumber},
        {"zero diameter",
         {1, 0, FlowShape::CircularPipe, 0, 0, 0},
         WorkedGas,
         ToolBlank::NotPositiveSize},
        {"zero flow through a zero diameter",
         {0, 0, FlowShape::CircularPipe, 0, 0, 0},
         WorkedGas,
         ToolBlank::NotPositiveSize},
        {"negative diameter",
         {1, 0, FlowShape::CircularPipe, -1, 0, 0},
         WorkedGas,
         ToolBlank::NotPositiveSize},
        {"equal diameters",
         {1, 0, FlowShape::Annulus, 1, 1, 0},
         WorkedGas,
         ToolBlank::InnerNotBelowOuter},
        {"inner diameter above the outer",
         {1, 0, FlowShape::Annulus, 1, 2, 2},
         WorkedGas,
         ToolBlank::InnerNotBelowOuter},
        {"negative inner diameter",
         {1, 0, FlowShape::Annulus, 1, -0.5, 0},
         WorkedGas,
         ToolBlank::NotPositiveSize},
        {"rectangle of zero width",
         {1, 0, FlowShape::Rectangle, 1, 0, 0},
         WorkedGas,
         ToolBlank::NotPositiveSize},
        {"rectangle with d1 + d2 = 0",
         {1, 0, FlowShape::Rectangle, 1, -1, 0},
         WorkedGas,
         ToolBlank::NotPositiveSize},
        {"rectangle of two negative sides",
         {1, 0, FlowShape::Rectangle, -1, -2, 0},
         WorkedGas,
         ToolBlank::NotPositiveSize},
        {"normal litres overflow",
         {1e308, 1, FlowShape::CircularPipe, 1, 0, 0},
         WorkedGas,
         ToolBlank::Overflow},
        {"area overflows, velocity would be zero",
         {1, 0, FlowShape::CircularPipe, 1e200, 0, 0},
         WorkedGas,
         ToolBlank::Overflow},
        {"mass velocity overflows alone",
         {1.5e308, 0, FlowShape::Rectangle, 1, 0.8, 0},
         viscous,
         ToolBlank::Overflow},
        {"velocity overflows",
         {huge, 0, FlowShape::CircularPipe, 0.5, 0, 0},
         WorkedGas,
         ToolBlank::Overflow},
        {"turbulent with a negative Prandtl number",
         {1, 0, FlowShape::CircularPipe, 1, 0, 0},
         negativePrandtl,
         ToolBlank::Overflow},
        {"negative zero flow",
         {-0.0, 0, FlowShape::CircularPipe, 1, 0, 0},
         WorkedGas,
         ToolBlank::NegativeFlow},
        {"inner diameter an ulp below the outer",
         {1, 0, FlowShape::Annulus, outer, std::nextafter(outer, 0.0), 0},
         WorkedGas,
         ToolBlank::NoGap},
        {"gap of a ten-millionth",
         {1, 0, FlowShape::Annulus, outer, outer * (1 - 1e-7), 0},
         WorkedGas,
         ToolBlank::NoGap},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(CalcFlowProperty(c.input, c.gas)) << c.name;
        EXPECT_EQ(CalcFlowOutcome(c.input, c.gas).Reason, c.reason) << c.name;
        EXPECT_NE(ToolBlankText(c.reason), "") << c.name;
    }
    // A narrow gap that still means something is computed.
    EXPECT_TRUE(
        CalcFlowProperty({1, 0, FlowShape::Annulus, outer, outer * (1 - 1e-5), 0}, WorkedGas));
}

TEST(FlowCalc, UnreadableTextsBlankEverything) {
    const struct {
        const char* name;
        FlowTextInput input;
    } cases[] = {
        {"empty flow", {"", 0, FlowShape::CircularPipe, "1", "1", 0, '.'}},
        {"flow with a unit", {"1kg", 0, FlowShape::CircularPipe, "1", "1", 0, '.'}},
        {"empty first dimension", {"1", 0, FlowShape::Rectangle, "", "1", 0, '.'}},
        {"second dimension of an annulus", {"1", 0, FlowShape::Annulus, "2", "x", 0, '.'}},
        {"second dimension of a rectangle", {"1", 0, FlowShape::Rectangle, "2", "", 0, '.'}},
        {"decimal point under a comma locale",
         {"0.5", 0, FlowShape::CircularPipe, "1", "", 0, ','}},
        {"annulus of zero area", {"1", 0, FlowShape::Annulus, "1", "1", 0, '.'}},
        {"negative flow", {"-1", 0, FlowShape::CircularPipe, "1", "1", 0, '.'}},
        {"negative zero flow", {"-0", 0, FlowShape::CircularPipe, "1", "1", 0, '.'}},
        {"flow below the smallest double",
         {"-1e-400", 0, FlowShape::CircularPipe, "1", "1", 0, '.'}},
    };
    for (const auto& c : cases) {
        const FlowTexts texts = FlowTextsOf(c.input, WorkedGas);
        EXPECT_EQ(texts.Results, Blank) << c.name;
        EXPECT_NE(texts.Reason, ToolBlank::None) << c.name;
        EXPECT_EQ(FlowResultTexts(c.input, WorkedGas), Blank) << c.name;
    }
}

TEST(FlowCalc, SizeUnits) {
    const struct {
        int unit;
        double factor;
        std::string_view caption;
    } cases[] = {
        {0, 1.0, "[m]"}, {1, 0.01, "[cm]"}, {2, 0.001, "[mm]"},
        {3, 1.0, "[m]"}, {-1, 1.0, "[m]"},  {1000, 1.0, "[m]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SizeFactor(c.unit), c.factor) << c.unit;
        EXPECT_EQ(SizeUnitCaption(c.unit), c.caption) << c.unit;
    }
}

TEST(FlowCalc, DimensionLabels) {
    const struct {
        FlowShape shape;
        int unit;
        const char* first;
        const char* second;
        bool shown;
    } cases[] = {
        {FlowShape::CircularPipe, 0, "管径[m]", "", false},
        {FlowShape::CircularPipe, 2, "管径[mm]", "", false},
        {FlowShape::Annulus, 1, "外径[cm]", "内径[cm]", true},
        {FlowShape::Rectangle, 2, "縦[mm]", "横[mm]", true},
        {FlowShape::Rectangle, 7, "縦[m]", "横[m]", true},
    };
    for (const auto& c : cases) {
        const DimensionLabels labels = ShapeDimensionLabels(c.shape, c.unit);
        EXPECT_EQ(labels.First, c.first);
        EXPECT_EQ(labels.Second, c.second);
        EXPECT_EQ(labels.SecondShown, c.shown) << c.first;
    }
    EXPECT_EQ(FlowUnitNames[0], "kg/s");
    EXPECT_EQ(FlowUnitNames[1], "Nl/min");
    EXPECT_EQ(FlowShapeNames[0], "円管");
    EXPECT_EQ(FlowShapeNames[1], "二重管");
    EXPECT_EQ(FlowShapeNames[2], "矩形");
}

TEST(FlowCalc, ResultTableInTheOrderOfTheWindow) {
    const struct {
        const char* caption;
        const char* unit;
    } expected[FlowResultCount] = {{"流路断面積", "[m2]"},       {"ガス流速", "[m/s]"},
                                   {"水力直径", "[m]"},          {"Re数", "[-]"},
                                   {"対流熱伝達率", "[W/m2/K]"}, {"質量速度", "[kg/m2/s]"}};
    const FlowResult r = {1, 2, 3, 4, 5, 6};
    for (int k = 0; k < FlowResultCount; ++k) {
        EXPECT_EQ(FlowResults[k].Caption, expected[k].caption);
        EXPECT_EQ(FlowResults[k].Unit, expected[k].unit);
        EXPECT_EQ(r.*FlowResults[k].Member, k + 1) << FlowResults[k].JsonKey;
    }
}

TEST(FlowCalc, GasIsTakenFromTheMixtureFields) {
    // Every mixture field different, so that a field read in the wrong place shows.
    PropertyState s;
    s.Pressure = 1;
    s.Temperature = 2;
    s.MixMolarMass = 3;
    s.MixDensity = 4;
    s.MixCp = 5;
    s.MixConductivity = 6;
    s.MixViscosity = 7;
    s.MixKinematicViscosity = 8;
    s.MixGasConstant = 9;
    s.MixPrandtl = 10;
    s.MixPrandtlEucken = 11;
    s.MixEnthalpy = 12;
    const FlowGas g = FlowGasOf(s);
    EXPECT_EQ(g.Pressure, 1);
    EXPECT_EQ(g.Temperature, 2);
    EXPECT_EQ(g.Density, 4);
    EXPECT_EQ(g.Conductivity, 6);
    EXPECT_EQ(g.KinematicViscosity, 8);
    EXPECT_EQ(g.Prandtl, 10);
}

} // namespace
} // namespace keld
