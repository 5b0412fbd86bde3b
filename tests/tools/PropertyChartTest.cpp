// SPDX-License-Identifier: GPL-3.0-or-later
// The property chart's sweep: its points are the window's calculation in the chart's unit,
// kept whole over many chunks; failed points leave gaps; values fall on at most two axes by
// unit; the clipboard rows and the CSV file hold every point.
#include "tools/PropertyChart.h"

#include "driver/CalcDriver.h"
#include "engine/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <set>
#include <sstream>

namespace keld {
namespace {

constexpr SweepValue Cp{false, static_cast<int>(MixValueId::Cp), 0};
constexpr SweepValue Conductivity{false, static_cast<int>(MixValueId::Conductivity), 0};
constexpr SweepValue GasConstant{false, static_cast<int>(MixValueId::GasConstant), 0};
constexpr SweepValue Viscosity{false, static_cast<int>(MixValueId::Viscosity), 0};
constexpr SweepValue Prandtl{false, static_cast<int>(MixValueId::Prandtl), 0};
constexpr SweepValue CpOfH2O{true, static_cast<int>(GridColumn::Cp), H2OIndex};
constexpr SweepValue Density{false, static_cast<int>(MixValueId::Density), 0};

// Flue gas at 1 atm as the main window holds it: temperature 500 K.
SweepInput FlueGas() {
    SweepInput input;
    input.Pressure = 1;
    input.PressureUnit = 1; // atm
    input.Temperature = 500;
    input.TemperatureUnit = 1; // K
    input.Amounts[2] = 73;
    input.Amounts[4] = 9;
    input.Amounts[H2OIndex] = 16;
    input.Amounts[1] = 2;
    return input;
}

// Dry air at 1 atm: O2 21, N2 79.
SweepInput Air() {
    SweepInput input = FlueGas();
    input.Amounts = {};
    input.Amounts[1] = 21;
    input.Amounts[2] = 79;
    return input;
}

ChartRequest TemperatureRequest(double start, double stop, std::int64_t points, int unit) {
    ChartRequest request;
    request.Range = {SweepVariable::Temperature, 0, start, stop, points, SweepSpacing::Linear};
    request.Unit = unit;
    request.Values = {Cp, Conductivity, CpOfH2O};
    return request;
}

// A point equals one calculation at its inputs, the swept temperature in the chart's unit and
// the pressure in the main window's; the rows stay right over several chunks of the sweep.
TEST(PropertyChart, PointsAreTheWindowsCalculationInTheChartsUnit) {
    const ConfigData config;
    const ChartRequest request = TemperatureRequest(100, 1100, 2001, 0); // ℃, above the dew point
    ChartSweep sweep;
    sweep.Run(request, FlueGas(), config, {0, 256});
    ASSERT_EQ(sweep.Points(), 2001);
    for (std::int64_t k : {0, 255, 256, 1000, 1999, 2000}) {
        SCOPED_TRACE(k);
        PropertyState state;
        const double celsius = 100 + 0.5 * static_cast<double>(k);
        const CalcOutcome out =
            Calculate(state, config, 101325, TemperatureToK(celsius, 0), FlueGas().Amounts);
        ASSERT_EQ(out.Code, CalcOk);
        ASSERT_TRUE(sweep.HasValues(k));
        EXPECT_EQ(sweep.Row(k).Swept, celsius);
        EXPECT_EQ(sweep.Value(0, k), state.MixCp);
        EXPECT_EQ(sweep.Value(1, k), state.MixConductivity);
        EXPECT_EQ(sweep.Value(2, k), GridValue(state, H2OIndex, GridColumnOf(GridColumn::Cp)));
    }
}

// Below absolute zero the points fail; with 16 % water below about 55 ℃ the vapour is above
// saturation. Both keep their rows with no values, and the curve starts after them.
TEST(PropertyChart, FailedAndOverSaturatedPointsAreGaps) {
    const ConfigData config;
    ChartSweep sweep;
    sweep.Run(TemperatureRequest(-300, 300, 7, 0), FlueGas(), config); // -300, -200, ... 300 ℃
    ASSERT_EQ(sweep.Points(), 7);
    EXPECT_EQ(sweep.Row(0).Code, CalcNotPositive);
    // At -200 C CO2's conductivity is negative.
    EXPECT_EQ(sweep.Row(1).Code, CalcMixFailed);
    for (std::int64_t k = 1; k <= 3; ++k) {
        if (k > 1) {
            EXPECT_EQ(sweep.Row(k).Code, CalcOk) << k;
        }
        EXPECT_TRUE(sweep.Row(k).OverSaturated) << k;
    }
    for (std::int64_t k = 0; k < 4; ++k) {
        EXPECT_FALSE(sweep.HasValues(k)) << k;
        EXPECT_TRUE(std::isnan(sweep.Value(1, k))) << k;
    }
    using Segment = std::pair<std::int64_t, std::int64_t>;
    EXPECT_EQ(sweep.Segments(), (std::vector<Segment>{{4, 6}}));

    // Descending, the gap comes last; a fully calculated sweep is one piece.
    sweep.Run(TemperatureRequest(300, -300, 7, 0), FlueGas(), config);
    EXPECT_EQ(sweep.Segments(), (std::vector<Segment>{{0, 2}}));
    sweep.Run(TemperatureRequest(400, 1500, 12, 1), FlueGas(), config);
    EXPECT_EQ(sweep.Segments(), (std::vector<Segment>{{0, 11}}));
    sweep.Clear();
    EXPECT_TRUE(sweep.Segments().empty());
    EXPECT_EQ(sweep.NearestPoint(1), -1);
}

TEST(PropertyChart, ValuesFallOnTwoAxesByUnit) {
    struct Case {
        const char* Name;
        std::vector<SweepValue> Values;
        std::vector<int> Axes;
    };
    const Case cases[] = {
        {"one value", {Cp}, {0}},
        {"two units", {Cp, Conductivity}, {0, 1}},
        {"cp and the gas constant share J/kg/K", {Cp, Conductivity, GasConstant}, {0, 1, 0}},
        {"a grid column in the unit of the mixture's cp", {Conductivity, CpOfH2O, Cp}, {0, 1, 1}},
        {"a third unit has no axis", {Cp, Conductivity, Viscosity, Prandtl}, {0, 1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ChartAxisOf(c.Values), c.Axes);
    }
    EXPECT_TRUE(ChartTakes({Cp}, Viscosity));
    EXPECT_TRUE(ChartTakes({Cp, Viscosity}, GasConstant));
    EXPECT_FALSE(ChartTakes({Cp, Viscosity}, Prandtl));
    EXPECT_EQ(ChartValueCaption(Cp), "定圧比熱");
    EXPECT_EQ(ChartValueCaption(CpOfH2O), "Cp H2O");
    EXPECT_EQ(SweepValueUnit(CpOfH2O), "[J/kg/K]");
}

TEST(PropertyChart, AxisRangesEndOnRoundTicks) {
    struct Case {
        double Low, High;
        double Min, Max;
        int Ticks;
    };
    const Case cases[] = {
        {1012.86, 1164.2, 1000, 1200, 5}, // cp of air, 300 to 1500 K
        {0.02634, 0.0886, 0.02, 0.1, 5},  // its conductivity
        {28.85, 28.85, 28.4, 29.2, 5},    // a flat curve gets a span around its value
        {0, 0, -1, 1, 5},
        {-3.2e-5, 7.1e-5, -5e-5, 1e-4, 4}, // across zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Low);
        const AxisRange range = NiceAxisRange(c.Low, c.High);
        EXPECT_NEAR(range.Min, c.Min, 1e-12 * std::abs(c.Min) + 1e-15);
        EXPECT_NEAR(range.Max, c.Max, 1e-12 * std::abs(c.Max) + 1e-15);
        EXPECT_EQ(range.TickCount, c.Ticks);
        EXPECT_LE(range.Min, c.Low);
        EXPECT_GE(range.Max, c.High);
    }
}

TEST(PropertyChart, NearestPointOnEitherDirection) {
    const ConfigData config;
    ChartSweep sweep;
    for (bool descending : {false, true}) {
        SCOPED_TRACE(descending);
        sweep.Run(descending ? TemperatureRequest(1000, 300, 8, 1)
                             : TemperatureRequest(300, 1000, 8, 1),
                  FlueGas(), config);
        auto at = [&](double x) { return sweep.Row(sweep.NearestPoint(x)).Swept; };
        EXPECT_EQ(at(0), 300);
        EXPECT_EQ(at(349), 300);
        EXPECT_EQ(at(351), 400);
        EXPECT_EQ(at(777), 800);
        EXPECT_EQ(at(5000), 1000);
    }
}

// The clipboard rows: the locale's separator, every point, empty cells where a point failed.
// The CSV file: keld-calc's header and a decimal point, each number read back exactly.
TEST(PropertyChart, ClipboardRowsAndCsvHoldEveryPoint) {
    const ConfigData config;
    ChartSweep sweep;
    sweep.Run(TemperatureRequest(-300, 300, 7, 0), FlueGas(), config);

    const std::string rows = ChartClipboardRows(sweep, ',');
    std::istringstream lines(rows);
    std::string line;
    std::vector<std::string> all;
    while (std::getline(lines, line))
        all.push_back(line);
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(all[0], "-300\t2\t0\t\t\t");
    EXPECT_EQ(all[1], "-200\t16\t1\t\t\t");
    EXPECT_EQ(all[6].rfind("300\t0\t0\t" + GeneralText(sweep.Value(0, 6), ',') + "\t", 0), 0u)
        << all[6];
    EXPECT_NE(all[6].find(','), std::string::npos);

    const std::string csv = ChartCsvText(sweep);
    std::istringstream csvLines(csv);
    std::getline(csvLines, line);
    EXPECT_EQ(line, "pressure_pa [Pa],temperature_k [K],code,h2o_above_saturation,cp [J/kg/K],"
                    "conductivity [W/m/K],cp_j_per_kg_k:H2O [J/kg/K]");
    std::int64_t k = 0;
    while (std::getline(csvLines, line)) {
        SCOPED_TRACE(line);
        std::vector<std::string> cells;
        std::istringstream cellStream(line);
        std::string cell;
        while (std::getline(cellStream, cell, ','))
            cells.push_back(cell);
        ASSERT_GE(cells.size(), 4u);
        EXPECT_EQ(std::stod(cells[1]), sweep.Row(k).TemperatureK);
        EXPECT_EQ(std::stoi(cells[2]), sweep.Row(k).Code);
        if (sweep.HasValues(k)) {
            ASSERT_EQ(cells.size(), 7u);
            for (int v = 0; v < 3; ++v)
                EXPECT_EQ(std::stod(cells[4 + v]), sweep.Value(v, k));
        }
        ++k;
    }
    EXPECT_EQ(k, 7);
}

// Air from 300 to 2000 K in steps of 100 K on the standard data set: the cp cubics of O2 and N2
// hold JANAF's to 1185 and 1250 K, the viscosities Lemmon & Jacobsen's to 1855 and 1055 K (N2's
// 5 % off beyond, not enough to move air's by 5 % before 1900 K), the conductivities to 2000 K,
// and water's cp (absent from air, a curve of its own) to 1895 K. Each curve is dashed from the
// last point within its range on; a mixture value is marked where a species it contains can
// move it beyond its tolerance. The wide data set covers all of it.
TEST(PropertyChart, StretchesOutsideTheCheckedRangesAreMarked) {
    ConfigData config;
    ChartRequest request = TemperatureRequest(300, 2000, 18, 1);
    request.Values = {Cp, Conductivity, Viscosity, Density, CpOfH2O};
    ChartSweep sweep;
    ASSERT_TRUE(sweep.Run(request, Air(), config));
    ASSERT_EQ(sweep.Segments().size(), 1u);

    const struct {
        const char* Name;
        std::vector<ChartPiece> Pieces;
    } curves[] = {
        {"cp", {{0, 8, false}, {8, 17, true}}},          // 1200 K and above
        {"conductivity", {{0, 17, false}}},              // within range throughout
        {"viscosity", {{0, 15, false}, {15, 17, true}}}, // 1900 K and above
        {"density", {{0, 17, false}}},                   // no correlation behind it
        {"cp of H2O", {{0, 15, false}, {15, 17, true}}}, // its own range, H2O absent
    };
    for (int v = 0; v < 5; ++v) {
        SCOPED_TRACE(curves[v].Name);
        EXPECT_EQ(sweep.Pieces(v), curves[v].Pieces);
        for (std::int64_t k = 0; k < 18; ++k) {
            const ChartPiece& last = curves[v].Pieces.back();
            EXPECT_EQ(sweep.ValueOutOfRange(v, k), last.OutOfRange && k > last.First) << k;
        }
    }
    for (std::int64_t k = 0; k < 18; ++k)
        EXPECT_EQ(sweep.OutOfRange(k), k >= 9) << k; // O2's cp, from 1200 K
    EXPECT_TRUE(sweep.OutOfRangeKeysAt(8).empty());
    EXPECT_EQ(sweep.OutOfRangeKeysAt(17),
              (std::vector<std::string>{"cp:O2", "viscosity:O2", "cp:N2", "viscosity:N2"}));

    // A gap splits the stretches too: 1000 K and below fail as a negative flow would, here by a
    // sweep that starts below absolute zero.
    request.Range = {SweepVariable::Temperature, 0, -1000, 2000, 4, SweepSpacing::Linear};
    ASSERT_TRUE(sweep.Run(request, Air(), config)); // -1000, 0, 1000, 2000 K
    EXPECT_FALSE(sweep.OutOfRange(0));
    EXPECT_EQ(sweep.Pieces(0), (std::vector<ChartPiece>{{2, 2, false}, {2, 3, true}}));

    config.PropertyData = DataSet::Wide;
    ASSERT_TRUE(sweep.Run(TemperatureRequest(300, 2000, 18, 1), Air(), config));
    EXPECT_EQ(sweep.Pieces(0), (std::vector<ChartPiece>{{0, 17, false}}));
    for (std::int64_t k = 0; k < 18; ++k)
        EXPECT_FALSE(sweep.OutOfRange(k)) << k;
}

// A stop that is set ends the sweep at the next row.
TEST(PropertyChart, AStoppedSweepEndsEarly) {
    const ConfigData config;
    std::atomic<bool> stop{true};
    ChartSweep sweep;
    EXPECT_FALSE(sweep.Run(TemperatureRequest(300, 1500, 100'000, 1), Air(), config, {}, &stop));
    EXPECT_EQ(sweep.Points(), 0);
    stop = false;
    EXPECT_TRUE(sweep.Run(TemperatureRequest(300, 1500, 10, 1), Air(), config, {}, &stop));
    EXPECT_EQ(sweep.Points(), 10);
}

// 100,000 points over 600 pixel columns: at most four points a column are drawn, and in every
// column the lowest and the highest of all its points are among them, with both ends. A short
// stretch is drawn whole.
TEST(PropertyChart, LongCurvesAreDrawnThroughTheirExtremes) {
    const ConfigData config;
    ChartSweep sweep;
    for (bool logarithmic : {false, true}) {
        SCOPED_TRACE(logarithmic);
        ChartRequest request = TemperatureRequest(300, 2000, 100'000, 1);
        request.Range.Spacing = logarithmic ? SweepSpacing::Logarithmic : SweepSpacing::Linear;
        ASSERT_TRUE(sweep.Run(request, Air(), config));
        const ChartPiece piece{0, sweep.Points() - 1, false};
        constexpr int Columns = 600;
        const std::vector<std::int64_t> drawn =
            ChartDrawnPoints(sweep, 0, piece, Columns, logarithmic);
        EXPECT_LE(drawn.size(), 4u * Columns);
        EXPECT_GE(drawn.size(), 2u * Columns);
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(drawn.front(), 0);
        EXPECT_EQ(drawn.back(), sweep.Points() - 1);
        EXPECT_TRUE(std::is_sorted(drawn.begin(), drawn.end()));
        EXPECT_EQ(std::adjacent_find(drawn.begin(), drawn.end()), drawn.end());

        const auto columnOf = [&](std::int64_t k) {
            const auto at = [&](std::int64_t i) {
                const double x = sweep.Row(i).Swept;
                return logarithmic ? std::log(x) : x;
            };
            const double f = (at(k) - at(0)) / (at(sweep.Points() - 1) - at(0));
            return std::clamp(static_cast<int>(f * Columns), 0, Columns - 1);
        };
        std::vector<double> low(Columns, INFINITY), high(Columns, -INFINITY);
        std::vector<double> drawnLow = low, drawnHigh = high;
        for (std::int64_t k = 0; k < sweep.Points(); ++k) {
            low[columnOf(k)] = std::min(low[columnOf(k)], sweep.Value(0, k));
            high[columnOf(k)] = std::max(high[columnOf(k)], sweep.Value(0, k));
        }
        for (std::int64_t k : drawn) {
            drawnLow[columnOf(k)] = std::min(drawnLow[columnOf(k)], sweep.Value(0, k));
            drawnHigh[columnOf(k)] = std::max(drawnHigh[columnOf(k)], sweep.Value(0, k));
        }
        EXPECT_EQ(drawnLow, low);
        EXPECT_EQ(drawnHigh, high);
    }
    ASSERT_TRUE(sweep.Run(TemperatureRequest(300, 2000, 2400, 1), Air(), config));
    EXPECT_EQ(ChartDrawnPoints(sweep, 0, {100, 2399, false}, 600, false).size(), 2300u);
}

// Ticks on round steps between ends that stay where they are.
TEST(PropertyChart, AxisTicksFallOnRoundSteps) {
    struct Case {
        double Low, High;
        double Anchor, Interval;
    };
    const Case cases[] = {
        {0, 1500, 0, 500}, // not 0, 375, 750, 1125
        {300, 1500, 400, 200},  {300, 2000, 500, 500},         {1, 10, 2, 2},
        {-300, 300, -300, 100}, {0.02634, 0.0886, 0.03, 0.01}, {-1e308, 1.7e308, -1e308, 5e307},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Low);
        SCOPED_TRACE(c.High);
        const AxisTicks ticks = NiceAxisTicks(c.Low, c.High);
        EXPECT_NEAR(ticks.Interval, c.Interval, 1e-12 * c.Interval);
        // The first tick at or above the low end. Near the largest double, a step a few ulps off
        // (the system's pow) may put it one step further, so there only its place is checked.
        EXPECT_GE(ticks.Anchor, c.Low - 1e-12 * std::abs(c.Interval));
        EXPECT_LT(ticks.Anchor - ticks.Interval, c.Low);
        if (std::abs(c.Low) < 1e300) {
            EXPECT_NEAR(ticks.Anchor, c.Anchor, 1e-12 * std::abs(c.Interval));
        }
        const double ticksShown =
            std::floor(c.High / ticks.Interval - ticks.Anchor / ticks.Interval + 1e-9) + 1;
        EXPECT_GE(ticksShown, 3) << ticks.Anchor << " " << ticks.Interval;
        EXPECT_LE(ticksShown, 8) << ticks.Anchor << " " << ticks.Interval;
    }
}

// The cell texts of the table as it shows them, and the shapes that bound their widths.
TEST(PropertyChart, ColumnShapesCoverEveryCell) {
    const ConfigData config;
    ChartSweep sweep;
    sweep.Run(TemperatureRequest(-300, 300, 7, 0), FlueGas(), config);
    EXPECT_EQ(ChartCellText(sweep, 0, 0, config, ','), "-300");
    EXPECT_EQ(ChartCellText(sweep, 1, 1, config, ','), "16");
    EXPECT_EQ(ChartCellText(sweep, 1, 2, config, ','), "1");
    EXPECT_EQ(ChartCellText(sweep, 1, 3, config, ','), "");
    EXPECT_EQ(ChartCellText(sweep, 6, 3, config, ','), ChartValueText(sweep, 0, 6, config, ','));
    const auto shapes = ChartColumnShapes(sweep, config, ',');
    ASSERT_EQ(shapes.size(), 6u);
    EXPECT_EQ(shapes[0], (std::vector<std::string>{"-000", "000", "0"}));
    EXPECT_EQ(shapes[1], (std::vector<std::string>{"00", "0"}));
    EXPECT_EQ(shapes[2], (std::vector<std::string>{"0"}));
    ASSERT_EQ(shapes[3].size(), 2u); // a number in the format, and the empty cell
    EXPECT_EQ(shapes[3][1], "");

    // 100,000 points, shared out among the cores: each column's shapes are those of all of its
    // cells, each once, the longest first and in text order among equally long ones.
    sweep.Run(TemperatureRequest(300, 1500, 100'000, 1), Air(), config);
    const auto many = ChartColumnShapes(sweep, config, '.');
    ASSERT_EQ(many.size(), 6u);
    for (int column = 0; column < 6; ++column) {
        std::set<std::string> cells;
        for (std::int64_t k = 0; k < sweep.Points(); ++k) {
            std::string text = ChartCellText(sweep, k, column, config, '.');
            for (char& c : text)
                c = c >= '0' && c <= '9' ? '0' : c;
            cells.insert(text);
        }
        std::vector<std::string> expected(cells.begin(), cells.end());
        std::stable_sort(
            expected.begin(), expected.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
        expected.resize(std::min<std::size_t>(expected.size(), 32));
        EXPECT_EQ(many[column], expected) << "column " << column;
    }
}

TEST(PropertyChart, RequestsTheChartCannotDraw) {
    ChartRequest request = TemperatureRequest(300, 1500, 2, 1);
    EXPECT_EQ(CheckChartRequest(request), ChartRequestError::None);
    request.Range.Points = MaxChartPoints;
    EXPECT_EQ(CheckChartRequest(request), ChartRequestError::None);
    request.Range.Points = MaxChartPoints + 1;
    EXPECT_EQ(CheckChartRequest(request), ChartRequestError::TooManyPoints);
    request.Range.Points = 1;
    EXPECT_EQ(CheckChartRequest(request), ChartRequestError::TooFewPoints);
    request.Range.Points = 10;
    request.Range.Spacing = SweepSpacing::Logarithmic;
    request.Range.Start = -10;
    EXPECT_EQ(CheckChartRequest(request), ChartRequestError::LogThroughZero);
    request.Range.Start = NAN;
    EXPECT_EQ(CheckChartRequest(request), ChartRequestError::NotFinite);
}

} // namespace
} // namespace keld
