// SPDX-License-Identifier: GPL-3.0-or-later
// Sweeps: every point equals the window's run at the same inputs, the spacing of the points,
// failed points kept and marked, the CSV read back exactly and the rows independent of the
// number of threads.
#include "driver/Sweep.h"
#include "driver/CalcDriver.h"
#include "driver/SweepText.h"
#include "engine/KeldError.h"

#include "tests/support/Sanitizers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

#if !defined(_WIN32)
#include <pthread.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace keld {
namespace {

// A row as the sink saw it, with its values copied out of the chunk.
struct Row {
    SweepRow Point;
    std::vector<double> Values;
};

std::vector<Row> Sweep(const SweepRange& range, const SweepInput& input,
                       const std::vector<SweepValue>& values, SweepOptions options = {},
                       const ConfigData& config = {}) {
    std::vector<Row> rows;
    EXPECT_TRUE(RunSweep(
        range, input, config, values,
        [&](const SweepRow& row) {
            rows.push_back({row, {row.Values.begin(), row.Values.end()}});
            rows.back().Point.Values = {};
            return true;
        },
        options));
    return rows;
}

std::string Shortest(double value) {
    std::string text;
    AppendShortest(text, value);
    return text;
}

SweepInput Air() {
    SweepInput input;
    input.Amounts[1] = 21;
    input.Amounts[2] = 79;
    return input;
}

// Every mixture value and every grid column of a few species.
std::vector<SweepValue> AllValues() {
    std::vector<SweepValue> values;
    for (int k = 0; k < MixPropCount; ++k)
        values.push_back({false, k, 0});
    for (int c = 0; c < GridColumnCount; ++c)
        for (int species : {1, 2, H2OIndex, 7})
            values.push_back({true, c, species});
    return values;
}

struct SweepCase {
    const char* Name;
    SweepRange Range;
    SweepInput Input;
};

std::vector<SweepCase> Cases() {
    SweepInput wet = Air();
    wet.Amounts[H2OIndex] = 2;
    wet.Amounts[7] = 5;
    SweepInput kelvinAtm = wet;
    kelvinAtm.TemperatureUnit = 1;
    kelvinAtm.PressureUnit = 1;
    kelvinAtm.Temperature = 350;
    kelvinAtm.Pressure = 3;
    SweepInput kgf = Air();
    kgf.PressureUnit = 2;
    kgf.Pressure = 1.5;
    using V = SweepVariable;
    using S = SweepSpacing;
    return {
        {"temperature_celsius", {V::Temperature, 0, 300, 1500, 9, S::Linear}, wet},
        {"temperature_descending_log",
         {V::Temperature, 0, 1500, 300, 9, S::Logarithmic},
         kelvinAtm},
        {"pressure_log_atm", {V::Pressure, 0, 0.01, 100, 11, S::Logarithmic}, kelvinAtm},
        {"pressure_kgf", {V::Pressure, 0, 0.5, 20, 7, S::Linear}, kgf},
        {"amount_of_water", {V::Amount, H2OIndex, 0, 30, 7, S::Linear}, wet},
        {"amount_of_methane_down", {V::Amount, 7, 50, 0, 6, S::Linear}, Air()},
        // Below absolute zero, past the viscosity correlations, and no gas at all.
        {"temperature_out_of_range", {V::Temperature, 1, 0.5, 5000, 12, S::Logarithmic}, Air()},
        {"temperature_below_zero_kelvin", {V::Temperature, 0, -300, -200, 4, S::Linear}, Air()},
        {"no_gas",
         {V::Amount, 1, 0, 1, 3, S::Linear},
         [] {
             SweepInput only;
             only.Amounts[1] = 1;
             return only;
         }()},
    };
}

// The window's run at the texts of a point, with either data set: the same code, saturation
// flag, properties out of range (of the species present) and values bit for bit.
TEST(Sweep, EveryPointEqualsTheWindowsRunAtTheSameInputs) {
    const std::vector<SweepValue> values = AllValues();
    for (const DataSet dataSet : {DataSet::Standard, DataSet::Wide})
        for (const SweepCase& c : Cases()) {
            SCOPED_TRACE(c.Name);
            SCOPED_TRACE(dataSet == DataSet::Wide ? "wide" : "standard");
            ConfigData config;
            config.PropertyData = dataSet;
            const std::vector<Row> rows = Sweep(c.Range, c.Input, values, {}, config);
            ASSERT_EQ(rows.size(), static_cast<size_t>(c.Range.Points));
            for (const Row& row : rows) {
                const SweepRow& p = row.Point;
                std::string pressure = Shortest(c.Input.Pressure);
                std::string temperature = Shortest(c.Input.Temperature);
                PerSpecies<std::string> amounts;
                for (int i = 0; i < SpeciesCount; ++i)
                    amounts[i] = Shortest(c.Input.Amounts[i]);
                if (c.Range.Variable == SweepVariable::Temperature)
                    temperature = Shortest(p.Swept);
                else if (c.Range.Variable == SweepVariable::Pressure)
                    pressure = Shortest(p.Swept);
                else
                    amounts[c.Range.Species] = Shortest(p.Swept);
                for (int i = 0; i < SpeciesCount; ++i)
                    EXPECT_EQ(Shortest(p.Amounts[i]), amounts[i]) << p.Index << " " << i;
                CalcInput in;
                in.PressureText = pressure;
                in.PressureUnit = c.Input.PressureUnit;
                in.TemperatureText = temperature;
                in.TemperatureUnit = c.Input.TemperatureUnit;
                for (int i = 0; i < SpeciesCount; ++i)
                    in.AmountText[i] = amounts[i];
                PropertyState state;
                const CalcOutcome out = RunCalculation(state, config, in, nullptr);
                EXPECT_EQ(p.Code, out.Code) << p.Index;
                EXPECT_EQ(p.OverSaturated, out.OverSaturated) << p.Index;
                EXPECT_EQ(p.PressurePa, state.Pressure);
                EXPECT_EQ(p.TemperatureK, state.Temperature);
                const bool computed = out.Code == CalcOk || out.Code == CalcMixFailed;
                // The mixture-weighted bits: those that can move the mixture's values.
                for (int i = 0; i < SpeciesCount; ++i)
                    EXPECT_EQ(p.OutOfRange[i], computed ? out.MixOutOfRange[i] : 0u)
                        << p.Index << " " << i;
                if (out.Code != CalcOk || out.OverSaturated) {
                    EXPECT_TRUE(row.Values.empty()) << p.Index;
                    continue;
                }
                ASSERT_EQ(row.Values.size(), values.size());
                for (size_t v = 0; v < values.size(); ++v)
                    EXPECT_EQ(row.Values[v], SweepValueOf(state, values[v])) << p.Index << " " << v;
            }
        }
}

// The cases cover every kind of point the sweep marks.
TEST(Sweep, FailedPointsAreKeptAndMarked) {
    const struct {
        const char* Case;
        int Code;
        bool OverSaturated;
    } expected[] = {
        {"temperature_out_of_range", CalcMixFailed, false},
        {"temperature_out_of_range", CalcOk, false},
        {"temperature_below_zero_kelvin", CalcNotPositive, false},
        {"no_gas", CalcNoGas, false},
        {"no_gas", CalcOk, false},
        {"amount_of_water", CalcOk, true},
        {"amount_of_water", CalcOk, false},
    };
    const std::vector<SweepCase> cases = Cases();
    for (const auto& e : expected) {
        const SweepCase& c = *std::find_if(cases.begin(), cases.end(), [&](const SweepCase& k) {
            return std::string_view(k.Name) == e.Case;
        });
        const std::vector<Row> rows = Sweep(c.Range, c.Input, {{false, 1, 0}});
        const bool found = std::any_of(rows.begin(), rows.end(), [&](const Row& r) {
            return r.Point.Code == e.Code && r.Point.OverSaturated == e.OverSaturated &&
                   r.Values.size() == (e.Code == CalcOk && !e.OverSaturated ? 1u : 0u);
        });
        EXPECT_TRUE(found) << e.Case << " code " << e.Code;
    }
}

// A result that is not finite marks its point with CalcFailed; the rest of the sweep goes on.
TEST(Sweep, AFaultMarksItsPointOnly) {
    SweepInput input = Air();
    input.PressureUnit = 1;
    const SweepRange range{SweepVariable::Pressure, 0, 1, 1e308, 3, SweepSpacing::Logarithmic};
    const std::vector<Row> rows = Sweep(range, input, {{false, 1, 0}});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Point.Code, CalcOk);
    EXPECT_EQ(rows[2].Point.Code, CalcFailed);
    EXPECT_TRUE(std::isnan(rows[2].Point.PressurePa));
    EXPECT_TRUE(rows[2].Values.empty());
}

TEST(Sweep, PointsRunFromStartToStopAsSpaced) {
    const struct {
        double Start, Stop;
        std::int64_t Points;
        SweepSpacing Spacing;
    } ranges[] = {
        {300, 1500, 13, SweepSpacing::Linear},       {1500, 300, 13, SweepSpacing::Linear},
        {-40, 25, 2, SweepSpacing::Linear},          {0.001, 1000, 7, SweepSpacing::Logarithmic},
        {1000, 0.001, 7, SweepSpacing::Logarithmic}, {-200, -0.2, 4, SweepSpacing::Logarithmic},
    };
    for (const auto& r : ranges) {
        const SweepRange range{SweepVariable::Temperature, 0, r.Start, r.Stop, r.Points, r.Spacing};
        ASSERT_EQ(CheckSweepRange(range), SweepRangeError::None);
        EXPECT_EQ(SweepPoint(range, 0), r.Start);
        EXPECT_EQ(SweepPoint(range, r.Points - 1), r.Stop);
        const bool up = r.Stop > r.Start;
        for (std::int64_t k = 1; k < r.Points; ++k) {
            const double a = SweepPoint(range, k - 1), b = SweepPoint(range, k);
            EXPECT_EQ(b > a, up) << r.Start << " " << k;
            // Equal differences, or equal ratios on the logarithmic scale.
            const double step = r.Spacing == SweepSpacing::Linear
                                    ? (r.Stop - r.Start) / double(r.Points - 1)
                                    : std::pow(r.Stop / r.Start, 1.0 / double(r.Points - 1));
            if (r.Spacing == SweepSpacing::Linear)
                EXPECT_NEAR(b - a, step, 1e-12 * std::abs(r.Stop - r.Start));
            else
                EXPECT_NEAR(b / a, step, 1e-12 * step);
        }
    }
    const SweepRange tenths{SweepVariable::Temperature, 0, 0, 1, 11, SweepSpacing::Linear};
    EXPECT_EQ(SweepPoint(tenths, 5), 0.5);
}

// A logarithmic sweep between powers of ten lands on the decades exactly: the points read as
// typed decimals.
TEST(Sweep, LogarithmicPointsLandOnTheDecades) {
    const struct {
        double Start, Stop;
        std::int64_t Points;
        std::vector<std::pair<std::int64_t, double>> Decades; // point, its exact value
    } ranges[] = {
        {1, 1000, 4, {{1, 10}, {2, 100}}},
        {1000, 1, 4, {{1, 100}, {2, 10}}},
        {1e-3, 1e3, 7, {{1, 0.01}, {2, 0.1}, {3, 1}, {4, 10}, {5, 100}}},
        {0.01, 100, 9, {{2, 0.1}, {4, 1}, {6, 10}}},
        {-1, -1e5, 6, {{1, -10}, {2, -100}, {3, -1000}, {4, -10000}}},
        {1e-300, 1e300, 7, {{1, 1e-200}, {3, 1}, {5, 1e200}}},
    };
    for (const auto& r : ranges) {
        SCOPED_TRACE(r.Start);
        const SweepRange range{SweepVariable::Pressure,  0, r.Start, r.Stop, r.Points,
                               SweepSpacing::Logarithmic};
        for (const auto& [k, value] : r.Decades)
            EXPECT_EQ(SweepPoint(range, k), value) << k;
    }
    // Between the decades the points keep their ratio.
    const SweepRange tenths{SweepVariable::Pressure, 0, 0.01, 100, 9, SweepSpacing::Logarithmic};
    EXPECT_NEAR(SweepPoint(tenths, 1), std::sqrt(10) * 0.01, 1e-16);
    EXPECT_NEAR(SweepPoint(tenths, 7), std::sqrt(10) * 10, 1e-13);
}

// Ends of opposite signs whose difference is beyond the doubles: every point finite, in order,
// the ends exact.
TEST(Sweep, PointsOfEndsTooFarApartForTheirDifference) {
    constexpr double Max = std::numeric_limits<double>::max();
    const struct {
        double Start, Stop;
        std::int64_t Points;
        double Middle; // of an odd number of points
    } ranges[] = {
        {-1e308, 1.7e308, 3, 3.5e307},
        {1e308, -1e308, 3, 0},
        {-Max, Max, 5, 0},
        {Max, -Max, 100001, 0},
    };
    for (const auto& r : ranges) {
        SCOPED_TRACE(r.Start);
        const SweepRange range{SweepVariable::Temperature, 0, r.Start, r.Stop, r.Points,
                               SweepSpacing::Linear};
        ASSERT_EQ(CheckSweepRange(range), SweepRangeError::None);
        EXPECT_EQ(SweepPoint(range, 0), r.Start);
        EXPECT_EQ(SweepPoint(range, r.Points - 1), r.Stop);
        EXPECT_NEAR(SweepPoint(range, r.Points / 2), r.Middle, 1e-15 * std::abs(r.Stop));
        for (std::int64_t k = 1; k < r.Points; ++k) {
            const double a = SweepPoint(range, k - 1), b = SweepPoint(range, k);
            ASSERT_TRUE(std::isfinite(b)) << k;
            ASSERT_EQ(b > a, r.Stop > r.Start) << k;
        }
    }
}

// The window's texts as numbers, as a run reads them for the chart: the user's separator, and
// nothing when one text is not a number, an amount included.
TEST(Sweep, InputsReadFromTheWindowsTexts) {
    CalcInput input;
    input.PressureText = "1,5";
    input.PressureUnit = 1;
    input.TemperatureText = "-20";
    input.TemperatureUnit = 0;
    for (int i = 0; i < SpeciesCount; ++i)
        input.AmountText[i] = "0";
    input.AmountText[2] = "79,5";
    input.DecimalSeparator = ',';
    PropertyState state;
    const std::optional<SweepInput> read =
        RunCalculation(state, ConfigData{}, input, nullptr).Inputs;
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Pressure, 1.5);
    EXPECT_EQ(read->PressureUnit, 1);
    EXPECT_EQ(read->Temperature, -20);
    EXPECT_EQ(read->TemperatureUnit, 0);
    EXPECT_EQ(read->Amounts[2], 79.5);

    for (std::string_view* text :
         {&input.PressureText, &input.TemperatureText, &input.AmountText[5]}) {
        const std::string_view kept = *text;
        *text = "1.5"; // a point where the user writes a comma
        CalcOutcome outcome;
        try {
            RunCalculation(state, ConfigData{}, input, nullptr, outcome);
        } catch (const ConversionError&) {
            // an amount that is not a number ends the run
        }
        EXPECT_FALSE(outcome.Inputs) << kept;
        *text = kept;
    }
}

TEST(Sweep, RangesThatCannotBeSwept) {
    using E = SweepRangeError;
    const struct {
        double Start, Stop;
        std::int64_t Points;
        SweepSpacing Spacing;
        E Error;
    } ranges[] = {
        {0, 1, 1, SweepSpacing::Linear, E::TooFewPoints},
        {0, 1, 0, SweepSpacing::Linear, E::TooFewPoints},
        {0, 1, -5, SweepSpacing::Linear, E::TooFewPoints},
        {0, 1, MaxSweepPoints, SweepSpacing::Linear, E::None},
        {0, 1, MaxSweepPoints + 1, SweepSpacing::Linear, E::TooManyPoints},
        {0, INFINITY, 5, SweepSpacing::Linear, E::NotFinite},
        {NAN, 1, 5, SweepSpacing::Linear, E::NotFinite},
        {-1, 1, 5, SweepSpacing::Logarithmic, E::LogThroughZero},
        {0, 1, 5, SweepSpacing::Logarithmic, E::LogThroughZero},
        {1, 0, 5, SweepSpacing::Logarithmic, E::LogThroughZero},
        {-1, -0.0, 5, SweepSpacing::Logarithmic, E::LogThroughZero},
        {-1, 1, 5, SweepSpacing::Linear, E::None},
    };
    for (const auto& r : ranges) {
        const SweepRange range{SweepVariable::Pressure, 0, r.Start, r.Stop, r.Points, r.Spacing};
        EXPECT_EQ(CheckSweepRange(range), r.Error) << r.Start << " " << r.Stop << " " << r.Points;
    }
}

// However the points are split into chunks and threads, the rows come in order and the same.
TEST(Sweep, TheSameRowsWithOneThreadAndWithMany) {
    SweepInput input = Air();
    input.Amounts[H2OIndex] = 3;
    const SweepRange range{SweepVariable::Temperature, 0, -280, 4000, 2001, SweepSpacing::Linear};
    const std::vector<SweepValue> values = AllValues();
    const std::vector<Row> one = Sweep(range, input, values, {1, 1024});
    ASSERT_EQ(one.size(), 2001u);
    for (const SweepOptions options :
         {SweepOptions{0, 1024}, SweepOptions{2, 1}, SweepOptions{3, 7}, SweepOptions{8, 100}}) {
        const std::vector<Row> many = Sweep(range, input, values, options);
        ASSERT_EQ(many.size(), one.size());
        for (size_t k = 0; k < one.size(); ++k) {
            EXPECT_EQ(many[k].Point.Index, static_cast<std::int64_t>(k));
            EXPECT_EQ(many[k].Point.Code, one[k].Point.Code);
            EXPECT_EQ(many[k].Point.OverSaturated, one[k].Point.OverSaturated);
            EXPECT_EQ(many[k].Point.TemperatureK, one[k].Point.TemperatureK);
            EXPECT_EQ(many[k].Values, one[k].Values) << k;
        }
    }
}

#if !defined(_WIN32)
// A thread that cannot start leaves the sweep on the threads that did, the calling one at the
// least: a child process whose address space has no room for another thread's stack asks for
// more threads than glibc keeps stacks of finished ones for, and every row comes.
TEST(Sweep, ThreadsThatCannotStartLeaveTheSweepOnTheOthers) {
    if (test::UnderAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer needs more address space than the limit leaves";
    pthread_attr_t attr;
    size_t stack = 0;
    ASSERT_EQ(::pthread_getattr_default_np(&attr), 0);
    ::pthread_attr_getstacksize(&attr, &stack);
    ::pthread_attr_destroy(&attr);
    const SweepRange range{SweepVariable::Temperature, 0, 0, 1000, 5000, SweepSpacing::Linear};
    const std::vector<SweepValue> values = {{false, 1, 0}};
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The address space in use now, and half a thread's stack more.
        long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        const rlim_t limit = static_cast<rlim_t>(pages) * ::sysconf(_SC_PAGESIZE) + stack / 2;
        const rlimit as{limit, limit};
        if (pages == 0 || ::setrlimit(RLIMIT_AS, &as) != 0)
            ::_exit(3);
        void* room =
            ::mmap(nullptr, stack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (room != MAP_FAILED)
            ::_exit(4); // a new stack still fits: the test would prove nothing
        // Nothing may leave the child but its exit status.
        try {
            std::int64_t rows = 0;
            const bool complete = RunSweep(
                range, Air(), ConfigData{}, values,
                [&rows](const SweepRow& row) { return row.Index == rows++ && !row.Values.empty(); },
                {256, 16});
            ::_exit(complete && rows == range.Points ? 0 : 1);
        } catch (...) {
            ::_exit(2);
        }
    }
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_FALSE(WIFSIGNALED(status)) << "signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "1: rows missing, 2: the sweep threw, 3: no limit, 4: room for a stack";
}
#endif

TEST(Sweep, TheSinkCanStopTheSweep) {
    const SweepRange range{SweepVariable::Temperature, 0, 0, 1000, 100000, SweepSpacing::Linear};
    for (int threads : {1, 2, 4}) {
        std::int64_t seen = 0;
        const bool complete = RunSweep(range, Air(), ConfigData{}, {},
                                       [&](const SweepRow& row) {
                                           EXPECT_EQ(row.Index, seen);
                                           return ++seen < 2500;
                                       },
                                       {threads, 64});
        EXPECT_FALSE(complete);
        EXPECT_EQ(seen, 2500);
    }
}

// Rows turned into text beside their calculation give the text of the rows handed over one by
// one, whatever the threads; the sink stops it as it stops the rows.
TEST(Sweep, TextOfTheRowsAsTheyAreComputed) {
    SweepInput input = Air();
    input.Amounts[H2OIndex] = 3;
    const SweepRange range{SweepVariable::Temperature, 0, -280, 4000, 3001, SweepSpacing::Linear};
    const std::vector<SweepColumn> columns = DefaultSweepColumns(range);
    const std::vector<SweepValue> values = SweepValuesOf(columns);
    std::string expected;
    RunSweep(range, input, ConfigData{}, values, [&](const SweepRow& row) {
        AppendCsvRow(expected, row, columns);
        return true;
    });
    const SweepRowFormatter csv = [&columns](std::string& text, const SweepRow& row) {
        AppendCsvRow(text, row, columns);
    };
    for (const SweepOptions options :
         {SweepOptions{1, 1024}, SweepOptions{0, 1024}, SweepOptions{3, 10}}) {
        std::string text;
        int chunks = 0;
        EXPECT_TRUE(RunSweepText(
            range, input, ConfigData{}, values, csv,
            [&](std::string_view chunk) {
                text += chunk;
                ++chunks;
                return true;
            },
            options));
        EXPECT_EQ(text, expected) << options.Threads;
        EXPECT_EQ(chunks, (3001 + options.ChunkPoints - 1) / options.ChunkPoints);

        int taken = 0;
        EXPECT_FALSE(RunSweepText(
            range, input, ConfigData{}, values, csv, [&](std::string_view) { return ++taken < 3; },
            options));
        EXPECT_EQ(taken, 3);
    }
}

std::vector<std::string> Split(std::string_view line) {
    std::vector<std::string> fields;
    for (size_t start = 0;;) {
        const size_t comma = std::min(line.find(',', start), line.size());
        fields.emplace_back(line.substr(start, comma - start));
        if (comma == line.size())
            return fields;
        start = comma + 1;
    }
}

// Every number of the CSV reads back to the double of the row; a row without values has empty
// fields where they go.
TEST(SweepText, CsvReadsBackExactly) {
    std::vector<SweepColumn> columns = DefaultSweepColumns({});
    for (const char* name : {"mole_fraction:H2O", "cp_j_per_kg_k:ch4", "enthalpy_j_per_kg:N2"})
        columns.push_back(*SweepColumnNamed(name));
    const std::vector<SweepValue> values = SweepValuesOf(columns);
    ASSERT_EQ(values.size(), 13u);
    SweepInput input = Air();
    input.Amounts[H2OIndex] = 1;
    input.Amounts[7] = 0.3;
    const SweepRange range{SweepVariable::Temperature, 0, -274, 1234.5, 301, SweepSpacing::Linear};
    std::string csv;
    AppendCsvHeader(csv, columns);
    const std::vector<Row> rows = Sweep(range, input, values);
    for (const Row& row : rows) {
        SweepRow r = row.Point;
        r.Values = row.Values;
        AppendCsvRow(csv, r, columns);
    }
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line.substr(0, 52), "pressure_pa [Pa],temperature_k [K],code,h2o_above_sa");
    EXPECT_NE(line.find(",cp [J/kg/K],"), std::string::npos);
    EXPECT_NE(line.find(",cp_j_per_kg_k:CH4 [J/kg/K],"), std::string::npos) << line;
    size_t k = 0, withValues = 0;
    for (; std::getline(lines, line); ++k) {
        ASSERT_LT(k, rows.size());
        const std::vector<std::string> fields = Split(line);
        ASSERT_EQ(fields.size(), columns.size()) << line;
        EXPECT_EQ(fields[2], std::to_string(rows[k].Point.Code));
        EXPECT_EQ(fields[3], rows[k].Point.OverSaturated ? "1" : "0");
        double t = 0;
        std::from_chars(fields[1].data(), fields[1].data() + fields[1].size(), t);
        EXPECT_EQ(t, rows[k].Point.TemperatureK);
        for (size_t v = 0; v < values.size(); ++v) {
            const std::string& field = fields[4 + v];
            if (rows[k].Values.empty()) {
                EXPECT_EQ(field, "");
                continue;
            }
            EXPECT_EQ(field.find_first_not_of("0123456789.e+-"), std::string::npos) << field;
            double back = 0;
            const auto r = std::from_chars(field.data(), field.data() + field.size(), back);
            EXPECT_EQ(r.ptr, field.data() + field.size()) << field;
            EXPECT_EQ(back, rows[k].Values[v]) << field;
        }
        withValues += !rows[k].Values.empty();
    }
    EXPECT_EQ(k, rows.size());
    EXPECT_GT(withValues, 100u);
    EXPECT_LT(withValues, rows.size());
}

TEST(SweepText, ColumnsByName) {
    const struct {
        const char* Name;
        const char* Canonical; // nullptr: unknown
    } names[] = {
        {"pressure_pa", "pressure_pa"},
        {"temperature_k", "temperature_k"},
        {"code", "code"},
        {"h2o_above_saturation", "h2o_above_saturation"},
        {"density", "density"},
        {"prandtl", "prandtl"},
        {"enthalpy", "enthalpy"},
        {"prandtl:h2o", "prandtl:H2O"},
        {"cp_j_per_kg_k:N-C4H10", "cp_j_per_kg_k:n-C4H10"},
        {"critical_temperature_k:CO2", "critical_temperature_k:CO2"},
        {"amount:ch3oh", "amount:CH3OH"},
        {"saturation_pressure_mpa", "saturation_pressure_mpa"},
        {"dew_point_c", "dew_point_c"},
        {"outside_range", "outside_range"},
        {"dew_point_c:H2O", nullptr},
        {"outside_range:CO2", nullptr},
        {"cp:CH4", nullptr},
        {"cp_j_per_kg_k", nullptr},
        {"cp_j_per_kg_k:Xe", nullptr},
        {"amount", nullptr},
        {"Density", nullptr},
        {"", nullptr},
    };
    for (const auto& n : names) {
        const std::optional<SweepColumn> column = SweepColumnNamed(n.Name);
        ASSERT_EQ(column.has_value(), n.Canonical != nullptr) << n.Name;
        if (column) {
            EXPECT_EQ(SweepColumnName(*column), n.Canonical);
        }
    }
}

TEST(SweepText, JsonLineOfAPointWithAndWithoutValues) {
    const std::vector<SweepColumn> columns = {
        *SweepColumnNamed("temperature_k"), *SweepColumnNamed("code"),
        *SweepColumnNamed("h2o_above_saturation"), *SweepColumnNamed("cp"),
        *SweepColumnNamed("viscosity_pa_s:O2")};
    const double values[] = {1004.5, 2.5e-05};
    SweepRow row;
    row.TemperatureK = 300;
    row.Values = values;
    std::string text;
    AppendJsonRow(text, row, columns);
    row.Code = CalcMixFailed;
    row.Values = {};
    AppendJsonRow(text, row, columns);
    row.Code = CalcOk;
    row.OverSaturated = true;
    AppendJsonRow(text, row, columns);
    EXPECT_EQ(text, "{\"temperature_k\":300,\"code\":0,\"h2o_above_saturation\":false,"
                    "\"cp\":1004.5,\"viscosity_pa_s:O2\":2.5e-05}\n"
                    "{\"temperature_k\":300,\"code\":16,\"h2o_above_saturation\":false,"
                    "\"cp\":null,\"viscosity_pa_s:O2\":null}\n"
                    "{\"temperature_k\":300,\"code\":0,\"h2o_above_saturation\":true,"
                    "\"cp\":null,\"viscosity_pa_s:O2\":null}\n");
}

// The properties out of range of a point: its keys joined by ';' in CSV, an array in JSON, null
// where the species were not calculated; the point's values stay.
TEST(SweepText, OutsideRangeKeysOfAPoint) {
    const std::vector<SweepColumn> columns = {
        *SweepColumnNamed("code"), *SweepColumnNamed("outside_range"), *SweepColumnNamed("cp")};
    EXPECT_GT(SweepRowTextBytes(columns), 48u * 23u) << "room for every key of every species";
    const double values[] = {1004.5};
    SweepRow row;
    row.Values = values;
    row.OutOfRange[4] = OutCp | OutConductivity; // CO2
    row.OutOfRange[10] = OutViscosity;           // n-C4H10
    std::string csv, json;
    AppendCsvRow(csv, row, columns);
    AppendJsonRow(json, row, columns);
    row.OutOfRange = {};
    AppendCsvRow(csv, row, columns);
    AppendJsonRow(json, row, columns);
    row.Values = {};
    row.Code = CalcMixFailed;
    row.OutOfRange[0] = OutEnthalpy;
    AppendCsvRow(csv, row, columns);
    AppendJsonRow(json, row, columns);
    row.Code = CalcNotPositive;
    row.OutOfRange = {};
    AppendCsvRow(csv, row, columns);
    AppendJsonRow(json, row, columns);
    std::string header;
    AppendCsvHeader(header, columns);
    EXPECT_EQ(header, "code,outside_range,cp [J/kg/K]\n");
    EXPECT_EQ(csv, "0,cp:CO2;conductivity:CO2;viscosity:n-C4H10,1004.5\n"
                   "0,,1004.5\n"
                   "16,enthalpy:H2,\n"
                   "2,,\n");
    EXPECT_EQ(json, "{\"code\":0,\"outside_range\":[\"cp:CO2\",\"conductivity:CO2\","
                    "\"viscosity:n-C4H10\"],\"cp\":1004.5}\n"
                    "{\"code\":0,\"outside_range\":[],\"cp\":1004.5}\n"
                    "{\"code\":16,\"outside_range\":[\"enthalpy:H2\"],\"cp\":null}\n"
                    "{\"code\":2,\"outside_range\":null,\"cp\":null}\n");
    // Not a default column: the default rows stay as they were.
    for (const SweepColumn& column : DefaultSweepColumns({}))
        EXPECT_NE(SweepColumnName(column), "outside_range");
}

// A CSV row costs in proportion to its columns whatever their mix: sixteen times the columns,
// alternately out-of-range keys and numbers, take about sixteen times as long, as rows of numbers
// do (a cost that grew with the square of the columns would take 256; the limit leaves a busy
// machine or Wine four times the linear figure). Each figure the best of a few runs, compared
// within this run.
TEST(SweepText, CsvRowsCostInProportionToTheirColumns) {
    const auto seconds = [](std::size_t count) {
        std::vector<SweepColumn> columns;
        for (std::size_t k = 0; k < count; ++k)
            columns.push_back(*SweepColumnNamed(k % 2 == 0 ? "outside_range" : "cp"));
        const std::vector<double> values(count / 2, 1004.5);
        SweepRow row;
        row.Values = values;
        row.OutOfRange[4] = OutCp;
        double best = std::numeric_limits<double>::infinity();
        for (int repeat = 0; repeat < 7; ++repeat) {
            std::string text;
            const auto start = std::chrono::steady_clock::now();
            AppendCsvRow(text, row, columns);
            best = std::min(
                best,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            EXPECT_EQ(text.size(), count / 2 * std::string_view("cp:CO2,1004.5,").size());
        }
        return best;
    };
    const double few = seconds(2000);
    const double many = seconds(32000);
    std::printf("CSV rows of 2,000 and 32,000 mixed columns: %.3g s and %.3g s\n", few, many);
    EXPECT_LT(many / few, 64.0);
}

// A number that is not finite is written as a missing one: no output holds inf or nan.
TEST(SweepText, NumbersThatAreNotFiniteAreLeftOut) {
    const std::vector<SweepColumn> columns = {
        *SweepColumnNamed("pressure_pa"), *SweepColumnNamed("temperature_k"),
        *SweepColumnNamed("cp"), *SweepColumnNamed("density")};
    const double values[] = {INFINITY, -INFINITY};
    SweepRow row;
    row.PressurePa = INFINITY;
    row.TemperatureK = NAN;
    row.Values = values;
    std::string csv, json;
    AppendCsvRow(csv, row, columns);
    AppendJsonRow(json, row, columns);
    EXPECT_EQ(csv, ",,,\n");
    EXPECT_EQ(json, "{\"pressure_pa\":null,\"temperature_k\":null,\"cp\":null,\"density\":null}\n");
}

} // namespace
} // namespace keld
