// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of one full recalculation by the driver core, with and without the display texts,
// against a lean implementation of the same arithmetic (bench/LeanReference.h) measured in the
// same run.
//
// keld-bench                 Google Benchmark runs
// keld-bench --ratio-check   exits 1 when the full recalculation of twelve species takes more
//                            than FullRatioLimit times the lean reference, the recalculation of
//                            air more than AirRatioLimit times it, or the engine's wide-range
//                            recalculation more than WideRatioLimit times its standard one
//                            (best of alternating rounds each); or when the reference's results
//                            differ from the engine's
// keld-bench --sweep-ratio-check
//                            exits 1 when a temperature sweep written as CSV, on every core,
//                            takes more than SweepRatioLimit times as long as as many full
//                            recalculations on one core
// keld-bench --combustion-ratio-check
//                            exits 1 when the combustion tool's calculation with the
//                            equilibrium flame takes more than 40 times a full recalculation of
//                            twelve species, or with complete combustion alone more than 4 times
// keld-bench --verify-reference
//                            exits 1 unless the lean reference computes the engine's results bit
//                            for bit over many states, settings and compositions
//
// With --benchmark_out=FILE the benchmarks' file replaces FILE as the program's own files are
// replaced: through a temporary file, a link of another user in a shared folder not followed.
#include "bench/LeanReference.h"
#include "driver/CalcDriver.h"
#include "driver/RangeWarning.h"
#include "driver/Sweep.h"
#include "driver/SweepText.h"
#include "engine/KeldError.h"
#include "engine/PropertyState.h"
#include "engine/Saturation.h"
#include "engine/WideRange.h"
#include "platform/TextFile.h"
#include "tools/Combustion.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <random>
#include <stdexcept>
#include <stdlib.h> // mkdtemp
#include <string>
#include <system_error>

namespace {

using namespace keld;

double ThreadNanoseconds() {
#ifdef CLOCK_THREAD_CPUTIME_ID
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
#else
    return std::chrono::duration<double, std::nano>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
#endif
}

using bench::LeanCalculator;
using bench::LeanFault;
using bench::LeanResult;

const double Amounts[SpeciesCount] = {1, 21, 79, 2, 3, 4, 0.5, 6, 0.7, 0.8, 0.9, 1.1};
const double AirAmounts[SpeciesCount] = {0, 21, 79, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr double BenchPressurePa = 101325.0;
const double BenchTemperatureK = TemperatureToK(350.0, 0);

// The inputs of the benchmarks' runs: 101325 Pa, 350 C and the amounts as texts.
CalcInput Input(const char* const (&texts)[SpeciesCount]) {
    CalcInput input;
    input.PressureText = "101325";
    input.TemperatureText = "350";
    for (int i = 0; i < SpeciesCount; ++i)
        input.AmountText[i] = texts[i];
    return input;
}

// Twelve species with amounts, the texts of Amounts.
CalcInput Input() {
    static const char* const texts[SpeciesCount] = {"1",   "21", "79",  "2",   "3",   "4",
                                                    "0.5", "6",  "0.7", "0.8", "0.9", "1.1"};
    return Input(texts);
}

// Air: O2 and N2, the other ten without amount.
CalcInput AirInput() {
    static const char* const texts[SpeciesCount] = {"0", "21", "79", "0", "0", "0",
                                                    "0", "0",  "0",  "0", "0", "0"};
    return Input(texts);
}

void BM_LeanReference(benchmark::State& st) {
    const LeanCalculator lean;
    const SpeciesSettings settings;
    LeanResult result;
    for (auto _ : st) {
        benchmark::DoNotOptimize(
            lean.Run(Amounts, BenchPressurePa, BenchTemperatureK, settings, result));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LeanReference);

void Recalculation(benchmark::State& st, const CalcInput& input) {
    const ConfigData config;
    PropertyState state;
    for (auto _ : st) {
        benchmark::DoNotOptimize(RunCalculation(state, config, input, nullptr));
        benchmark::ClobberMemory();
    }
}

void BM_FullRecalculation(benchmark::State& st) {
    Recalculation(st, Input());
}
BENCHMARK(BM_FullRecalculation);

// The combustion tool on a natural gas at air ratio 1.15 with humid air and a stack temperature:
// everything it shows, with and without the equilibrium flame.
CombustionInput CombustionBenchInput(bool equilibrium) {
    CombustionInput in;
    in.Fuel = {0, 0, 1, 0, 1, 0, 0, 90, 5, 2, 0.5, 0.5};
    in.AirRatio = 1.15;
    in.HumidityValue = 50;
    in.StackTemperatureK = 423.15;
    in.Equilibrium = equilibrium;
    return in;
}

void Combustion(benchmark::State& st, bool equilibrium) {
    const CombustionInput in = CombustionBenchInput(equilibrium);
    for (auto _ : st) {
        benchmark::DoNotOptimize(CalcCombustion(in));
        benchmark::ClobberMemory();
    }
}

void BM_CombustionEquilibrium(benchmark::State& st) {
    Combustion(st, true);
}
BENCHMARK(BM_CombustionEquilibrium);

void BM_CombustionComplete(benchmark::State& st) {
    Combustion(st, false);
}
BENCHMARK(BM_CombustionComplete);

void BM_AirRecalculation(benchmark::State& st) {
    Recalculation(st, AirInput());
}
BENCHMARK(BM_AirRecalculation);

void BM_FullRecalculationWithTexts(benchmark::State& st) {
    const ConfigData config;
    const CalcInput input = Input();
    PropertyState state;
    CalcTexts texts;
    for (auto _ : st) {
        benchmark::DoNotOptimize(RunCalculation(state, config, input, &texts));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullRecalculationWithTexts);

// The engine's part of a recalculation of Amounts with either data set: fractions, species,
// mixture.
struct EngineRun {
    SpeciesSettings Settings;
    PerSpecies<double> Parts{};
    PropertyState State;

    EngineRun() {
        std::copy(std::begin(Amounts), std::end(Amounts), Parts.begin());
        State.Pressure = BenchPressurePa;
        State.Temperature = BenchTemperatureK;
    }
    int Run(DataSet dataSet) {
        CalcComposition(State, Parts);
        CalcSpeciesProperties(State, Settings, dataSet);
        return CalcMixtureProperties(State);
    }
};

void EngineRecalculation(benchmark::State& st, DataSet dataSet) {
    EngineRun engine;
    for (auto _ : st) {
        benchmark::DoNotOptimize(engine.Run(dataSet));
        benchmark::ClobberMemory();
    }
}
void BM_StandardRecalculation(benchmark::State& st) {
    EngineRecalculation(st, DataSet::Standard);
}
BENCHMARK(BM_StandardRecalculation);
void BM_WideRecalculation(benchmark::State& st) {
    EngineRecalculation(st, DataSet::Wide);
}
BENCHMARK(BM_WideRecalculation);

// The sweep of the benchmarks: the mixture of Input() from 300 to 1500 C, the ten mixture values
// as CSV into a buffer that is emptied as an output would empty it.
SweepInput BenchSweepInput() {
    SweepInput input;
    for (int i = 0; i < SpeciesCount; ++i)
        input.Amounts[i] = Amounts[i];
    return input;
}

std::size_t SweepToCsv(std::int64_t points) {
    const ConfigData config;
    const SweepRange range{SweepVariable::Temperature, 0, 300, 1500, points, SweepSpacing::Linear};
    const std::vector<SweepColumn> columns = DefaultSweepColumns(range);
    const std::vector<SweepValue> values = SweepValuesOf(columns);
    std::string header;
    AppendCsvHeader(header, columns);
    std::size_t written = header.size();
    RunSweepText(
        range, BenchSweepInput(), config, values,
        [&columns](std::string& text, const SweepRow& row) { AppendCsvRow(text, row, columns); },
        [&written](std::string_view text) {
            benchmark::DoNotOptimize(text.data());
            written += text.size();
            return true;
        });
    return written;
}

// As many full recalculations as points, one after the other on this thread.
void Recalculations(std::int64_t count) {
    const ConfigData config;
    const CalcInput input = Input();
    PropertyState state;
    for (std::int64_t k = 0; k < count; ++k) {
        benchmark::DoNotOptimize(RunCalculation(state, config, input, nullptr));
        benchmark::ClobberMemory();
    }
}

constexpr std::int64_t BenchSweepPoints = 1000000;

void BM_Sweep(benchmark::State& st) {
    for (auto _ : st)
        benchmark::DoNotOptimize(SweepToCsv(BenchSweepPoints));
    st.SetItemsProcessed(st.iterations() * BenchSweepPoints);
}
BENCHMARK(BM_Sweep)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SweepReference(benchmark::State& st) {
    for (auto _ : st)
        Recalculations(BenchSweepPoints);
    st.SetItemsProcessed(st.iterations() * BenchSweepPoints);
}
BENCHMARK(BM_SweepReference)->Unit(benchmark::kMillisecond)->UseRealTime();

// Time per call of one round, in nanoseconds of this thread's processor time, so that the time
// other processes hold the core does not count.
constexpr int RoundCalls = 2000;
template <class F> double RoundNanoseconds(F&& f) {
    const double start = ThreadNanoseconds();
    for (int k = 0; k < RoundCalls; ++k)
        f();
    return (ThreadNanoseconds() - start) / RoundCalls;
}

// ---- the reference against the engine --------------------------------------------------------

bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// What differs between the reference's result and the engine's run (its code, outcome and
// state), as "name[index] lean X engine Y" lines; empty when nothing does.
std::string Differences(const LeanResult& lean, int engineCode, const CalcOutcome& out,
                        const PropertyState& state) {
    std::string report;
    char line[160];
    auto compare = [&](const char* name, int index, double a, double b) {
        if (!SameBits(a, b)) {
            std::snprintf(line, sizeof line, "  %s[%d] lean %.17g engine %.17g\n", name, index, a,
                          b);
            report += line;
        }
    };
    if (lean.Code != engineCode) {
        std::snprintf(line, sizeof line, "  code lean %d engine %d\n", lean.Code, engineCode);
        return line;
    }
    if (HasComposition(engineCode))
        compare("total amount", 0, lean.TotalAmount, out.TotalAmount);
    if (!HasSpecies(engineCode))
        return report;
    const struct {
        const char* name;
        const PerSpecies<double>& lean;
        const PerSpecies<double>& engine;
    } species[] = {
        {"mole fraction", lean.MoleFraction, state.MoleFraction},
        {"mass fraction", lean.MassFraction, state.MassFraction},
        {"cp", lean.Cp, state.Cp},
        {"conductivity", lean.Conductivity, state.Conductivity},
        {"viscosity", lean.Viscosity, state.Viscosity},
        {"prandtl", lean.Prandtl, state.Prandtl},
        {"enthalpy", lean.Enthalpy, state.Enthalpy},
    };
    for (const auto& values : species)
        for (int i = 0; i < SpeciesCount; ++i)
            compare(values.name, i, values.lean[i], values.engine[i]);
    for (int i = 0; i < SpeciesCount; ++i) {
        compare("range bits", i, lean.OutOfRange[i], out.OutOfRange[i]);
        compare("not checked", i, lean.NotChecked[i], out.NotChecked[i]);
        compare("mixture range bits", i, lean.Mixture[i], out.MixOutOfRange[i]);
        compare("mixture not checked", i, lean.MixtureNotChecked[i], out.MixNotChecked[i]);
    }
    compare("outside range", 0, lean.OutsideRange,
            AnyPresentOutOfRange(out.OutOfRange, state.MoleFraction));
    compare("saturation pressure", 0, lean.PsatMPa, out.PsatMPa);
    compare("over saturated", 0, lean.OverSaturated, out.OverSaturated);
    for (int k = 0; k < MixPropCount; ++k)
        if (HasMixValue(engineCode, MixValues[k]))
            compare("mixture", k, lean.Mix[k], MixValue(state, MixValues[k]));
    return report;
}

// The reference against Calculate at one state; prints what differs.
// Counts the codes in *codes when given (LeanFault as the last).
bool SameAsEngine(const LeanCalculator& lean, const PerSpecies<double>& amounts, double pressurePa,
                  double temperatureK, const SpeciesSettings& settings, long* codes = nullptr) {
    LeanResult result;
    lean.Run(amounts.data(), pressurePa, temperatureK, settings, result);
    if (codes)
        ++codes[result.Code == LeanFault ? 32 : result.Code];
    PropertyState state;
    CalcOutcome out;
    int code = LeanFault;
    try {
        out = Calculate(state, settings, pressurePa, temperatureK, amounts);
        code = out.Code;
    } catch (const ArithmeticError&) {
    }
    const std::string report = Differences(result, code, out, state);
    if (report.empty())
        return true;
    std::printf("at %.17g Pa, %.17g K, amounts", pressurePa, temperatureK);
    for (double a : amounts)
        std::printf(" %.17g", a);
    std::printf(", methods");
    for (int i = 0; i < SpeciesCount; ++i)
        std::printf(" %d/%d", settings.SpecHeatMethod[i], settings.EnthalpyMethod[i]);
    std::printf(":\n%s", report.c_str());
    return false;
}

// The reference against the texts' run of the benchmark.
bool SameAsRecalculation(const LeanCalculator& lean, const double* amounts, const CalcInput& input,
                         const char* name) {
    const ConfigData config;
    LeanResult result;
    lean.Run(amounts, BenchPressurePa, BenchTemperatureK, config, result);
    PropertyState state;
    const CalcOutcome out = RunCalculation(state, config, input, nullptr);
    const std::string report = Differences(result, out.Code, out, state);
    if (!report.empty())
        std::printf("the lean reference differs from the %s recalculation:\n%s", name,
                    report.c_str());
    return report.empty();
}

// Many states: temperatures from 30 K to 3600 K (the mixture failing at both ends, the saturation
// table and the ice line, every correlation's range), pressures that put water above saturation,
// the benchmarks' compositions, every pure gas and random ones with traces and absent species,
// and random methods.
int VerifyReference() {
    const LeanCalculator lean;
    std::mt19937_64 random(20240611);
    auto uniform = [&random] { return std::uniform_real_distribution<double>(0, 1)(random); };
    std::vector<PerSpecies<double>> compositions;
    PerSpecies<double> twelve, air;
    std::copy(std::begin(Amounts), std::end(Amounts), twelve.begin());
    std::copy(std::begin(AirAmounts), std::end(AirAmounts), air.begin());
    compositions.push_back(twelve);
    compositions.push_back(air);
    for (int i = 0; i < SpeciesCount; ++i) {
        PerSpecies<double> pure{};
        pure[i] = 2.5;
        compositions.push_back(pure);
    }
    for (int k = 0; k < 60; ++k) {
        PerSpecies<double> amounts{};
        for (double& a : amounts) {
            const double pick = uniform();
            a = pick < 0.4 ? 0.0 : pick < 0.5 ? 1e-300 * uniform() : 100 * uniform();
        }
        compositions.push_back(amounts);
    }
    std::vector<double> temperatures = {30,     100,  150,  200,  250,    273.15, 273.16,
                                        298.15, 300,  400,  600,  623.15, 1000,   1500,
                                        2000,   2500, 3000, 3600, 1e-320, 1e120};
    for (int k = 0; k < 60; ++k)
        temperatures.push_back(150 + 2000 * uniform());
    const double pressures[] = {101325, 1e7, 1e-3};
    std::vector<SpeciesSettings> settings(4);
    settings[1].SpecHeatMethod.fill(0);
    settings[2].EnthalpyMethod.fill(1);
    for (int i = 0; i < SpeciesCount; ++i) {
        settings[3].SpecHeatMethod[i] = uniform() < 0.5 ? 0 : 2;
        settings[3].EnthalpyMethod[i] = uniform() < 0.5 ? 0 : -1;
    }
    long states = 0, failures = 0, codes[33] = {};
    for (const SpeciesSettings& methods : settings)
        for (const PerSpecies<double>& amounts : compositions)
            for (double t : temperatures)
                for (double p : pressures) {
                    ++states;
                    failures += SameAsEngine(lean, amounts, p, t, methods, codes) ? 0 : 1;
                }
    // Amounts whose total overflows, and none at all.
    PerSpecies<double> huge{};
    huge[1] = huge[2] = 1e308;
    failures += SameAsEngine(lean, huge, 101325, 300, settings[0]) ? 0 : 1;
    failures += SameAsEngine(lean, PerSpecies<double>{}, 101325, 300, settings[0]) ? 0 : 1;
    failures += SameAsRecalculation(lean, Amounts, Input(), "twelve-species") ? 0 : 1;
    failures += SameAsRecalculation(lean, AirAmounts, AirInput(), "air") ? 0 : 1;
    std::printf(
        "%ld states (%ld computed, %ld failing the mixture, %ld faults): the lean reference "
        "%s\n",
        states + 4, codes[CalcOk], codes[CalcMixFailed], codes[32],
        failures == 0 ? "equals the engine bit for bit" : "differs from the engine");
    return failures == 0 ? 0 : 1;
}

// ---- the ratio check --------------------------------------------------------------------------

// The goals: the full recalculation of twelve species as fast as the lean reference, that of air
// in at most 0.35 of its time (the mixing rules visit only the pairs with amounts), and the wide
// data set at most three times the standard one. Each limit is its goal plus NoiseMargin.
//
// CI runs on two cores that other jobs may load. The rounds are timed in this thread's processor
// time and each measurement keeps its best round, but a neighbour that shares the core slows the
// engine's many small steps more than the reference's long divisions: under a steady load the
// best rounds moved the air ratio from 0.33 to 0.47 in runs of 200 rounds, and at a load average
// of 27 on two cores it stayed at 0.44 over 3000 rounds. So the limits allow half as much again
// as the goals: a machine at that load keeps them, and the faults they are there for (the mixing
// rules over all 144 pairs for air, a recalculation that does its work twice) do not. The check
// runs at least MinRounds rounds and then goes on, up to MaxRounds, until every ratio is within
// its limit.
constexpr double NoiseMargin = 0.50;
constexpr double FullRatioGoal = 1.0, AirRatioGoal = 0.35, WideRatioGoal = 3.0;
constexpr double FullRatioLimit = FullRatioGoal * (1 + NoiseMargin);
constexpr double AirRatioLimit = AirRatioGoal * (1 + NoiseMargin);
constexpr double WideRatioLimit = WideRatioGoal * (1 + NoiseMargin);
constexpr int MinRounds = 100, MaxRounds = 1000; // about 1 s and at most 10 s at rest

bool WithinLimit(const char* what, double ns, double referenceNs, double goal, double limit) {
    const double ratio = ns / referenceNs;
    std::printf("%s: %.0f ns against %.0f ns, ratio %.3f (goal %.2f, limit %.3f)\n", what, ns,
                referenceNs, ratio, goal, limit);
    return ratio <= limit;
}

// Every measurement is timed in alternating rounds, so that all meet the same machine, and each
// keeps its best round.
int RatioCheck() {
    const LeanCalculator lean;
    // They must compute the same thing for the ratios to mean anything.
    if (!SameAsRecalculation(lean, Amounts, Input(), "twelve-species") ||
        !SameAsRecalculation(lean, AirAmounts, AirInput(), "air"))
        return 1;
    const ConfigData config;
    const CalcInput twelve = Input(), air = AirInput();
    const SpeciesSettings settings;
    LeanResult result;
    PropertyState state;
    EngineRun engine;
    double leanNs = 1e300, fullNs = 1e300, airNs = 1e300, standardNs = 1e300, wideNs = 1e300;
    int round = 0;
    for (; round < MaxRounds; ++round) {
        if (round >= MinRounds && fullNs <= FullRatioLimit * leanNs &&
            airNs <= AirRatioLimit * leanNs && wideNs <= WideRatioLimit * standardNs)
            break;
        leanNs = std::min(leanNs, RoundNanoseconds([&] {
                              benchmark::DoNotOptimize(lean.Run(
                                  Amounts, BenchPressurePa, BenchTemperatureK, settings, result));
                              benchmark::ClobberMemory();
                          }));
        fullNs =
            std::min(fullNs, RoundNanoseconds([&] {
                         benchmark::DoNotOptimize(RunCalculation(state, config, twelve, nullptr));
                         benchmark::ClobberMemory();
                     }));
        airNs = std::min(airNs, RoundNanoseconds([&] {
                             benchmark::DoNotOptimize(RunCalculation(state, config, air, nullptr));
                             benchmark::ClobberMemory();
                         }));
        standardNs = std::min(standardNs, RoundNanoseconds([&] {
                                  benchmark::DoNotOptimize(engine.Run(DataSet::Standard));
                                  benchmark::ClobberMemory();
                              }));
        wideNs = std::min(wideNs, RoundNanoseconds([&] {
                              benchmark::DoNotOptimize(engine.Run(DataSet::Wide));
                              benchmark::ClobberMemory();
                          }));
    }
    std::printf("best of %d rounds of %d calls each:\n", round, RoundCalls);
    bool ok = WithinLimit("full recalculation of twelve species / lean reference", fullNs, leanNs,
                          FullRatioGoal, FullRatioLimit);
    ok = WithinLimit("recalculation of air / lean reference of twelve species", airNs, leanNs,
                     AirRatioGoal, AirRatioLimit) &&
         ok;
    ok = WithinLimit("wide-range / standard data set", wideNs, standardNs, WideRatioGoal,
                     WideRatioLimit) &&
         ok;
    return ok ? 0 : 1;
}

// The goal is 1.2: the sweep computes and formats on every core, while the reference has one.
// On one core the sweep's calculation takes as long as the recalculations (1.03 times) and its
// CSV text, shortest round-trip numbers written in place, about 0.6 times as long again (1.65
// times in all), so on two idle cores the sweep takes less than the reference; when other
// processes hold one of the two cores, the sweep computes and formats on the other alone and
// comes near 1.7. The limit allows for that machine, with a margin, and still catches a sweep
// that loses its parallelism or its fast text on an idle one.
constexpr double SweepRatioGoal = 1.2;
constexpr double SweepRatioLimit = 2.0;

// Both in alternating rounds of a tenth of the benchmark's points, each keeping its best round:
// at least 7 rounds, then on until the ratio is within the limit or 40 rounds (about 10 s), as
// the ratio check goes on for a quiet stretch.
int SweepRatioCheck() {
    using Clock = std::chrono::steady_clock;
    constexpr std::int64_t Points = BenchSweepPoints / 10;
    double sweepMs = 1e300, referenceMs = 1e300;
    for (int round = 0; round < 40 && (round < 7 || sweepMs > SweepRatioLimit * referenceMs);
         ++round) {
        auto start = Clock::now();
        benchmark::DoNotOptimize(SweepToCsv(Points));
        sweepMs = std::min(sweepMs,
                           std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        start = Clock::now();
        Recalculations(Points);
        referenceMs = std::min(
            referenceMs, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    const double ratio = sweepMs / referenceMs;
    std::printf("sweep of %lld points as CSV %.1f ms, as many full recalculations on one core "
                "%.1f ms, ratio %.2f (goal %.1f, limit %.1f)\n",
                static_cast<long long>(Points), sweepMs, referenceMs, ratio, SweepRatioGoal,
                SweepRatioLimit);
    return ratio <= SweepRatioLimit ? 0 : 1;
}

// The goals of the combustion tool: with the equilibrium flame at most 40 full recalculations
// of twelve species, with complete combustion alone at most 4. Alternating rounds, the best of
// each, at least MinCombustionRounds and on for a quiet stretch as the ratio check does.
constexpr double EquilibriumRatioLimit = 40.0, CompleteRatioLimit = 4.0;
constexpr int MinCombustionRounds = 5, MaxCombustionRounds = 60;

int CombustionRatioCheck() {
    const ConfigData config;
    const CalcInput twelve = Input();
    PropertyState state;
    const CombustionInput equilibrium = CombustionBenchInput(true);
    const CombustionInput complete = CombustionBenchInput(false);
    double fullNs = 1e300, equilibriumNs = 1e300, completeNs = 1e300;
    int round = 0;
    for (; round < MaxCombustionRounds; ++round) {
        if (round >= MinCombustionRounds && equilibriumNs <= EquilibriumRatioLimit * fullNs &&
            completeNs <= CompleteRatioLimit * fullNs)
            break;
        fullNs =
            std::min(fullNs, RoundNanoseconds([&] {
                         benchmark::DoNotOptimize(RunCalculation(state, config, twelve, nullptr));
                         benchmark::ClobberMemory();
                     }));
        equilibriumNs = std::min(equilibriumNs, RoundNanoseconds([&] {
                                     benchmark::DoNotOptimize(CalcCombustion(equilibrium));
                                     benchmark::ClobberMemory();
                                 }));
        completeNs = std::min(completeNs, RoundNanoseconds([&] {
                                  benchmark::DoNotOptimize(CalcCombustion(complete));
                                  benchmark::ClobberMemory();
                              }));
    }
    std::printf("best of %d rounds of %d calls each:\n", round, RoundCalls);
    bool ok = WithinLimit("combustion with the equilibrium flame / full recalculation",
                          equilibriumNs, fullNs, EquilibriumRatioLimit, EquilibriumRatioLimit);
    ok = WithinLimit("combustion, complete combustion alone / full recalculation", completeNs,
                     fullNs, CompleteRatioLimit, CompleteRatioLimit) &&
         ok;
    return ok ? 0 : 1;
}

// --benchmark_out=FILE: the library would write FILE through a plain std::ofstream, following
// any link planted at its name. It writes a file in a folder of our own instead, which then
// replaces FILE as every file of the program is replaced (ReplaceFile: through a new temporary
// file, with the rules for links in shared folders).
class BenchmarkOutput {
public:
    //! Points the library's --benchmark_out at a file of a new private folder.
    BenchmarkOutput(int argc, char** argv) {
        constexpr std::string_view Option = "--benchmark_out=";
        for (int k = 1; k < argc; ++k) {
            const std::string_view arg = argv[k];
            if (!arg.starts_with(Option))
                continue;
            Target = keld::PathFromUtf8(arg.substr(Option.size()));
            std::string folder =
                (std::filesystem::temp_directory_path() / "keld-bench.XXXXXX").string();
            if (::mkdtemp(folder.data()) == nullptr)
                throw std::runtime_error("no private folder for the benchmark's output: " +
                                         std::generic_category().message(errno));
            Folder = folder;
            Argument = std::string(Option) + (Folder / "out").string();
            argv[k] = Argument.data();
        }
    }
    ~BenchmarkOutput() {
        std::error_code ignored;
        if (!Folder.empty())
            std::filesystem::remove_all(Folder, ignored);
    }
    BenchmarkOutput(const BenchmarkOutput&) = delete;
    BenchmarkOutput& operator=(const BenchmarkOutput&) = delete;

    //! Replaces the file asked for by what the library wrote; false, with the reason on the
    //! error output, when it cannot.
    bool Deliver() const {
        if (Folder.empty())
            return true;
        std::ifstream in(Folder / "out", std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "keld-bench: the benchmark wrote no output for '%s'\n",
                         keld::PathText(Target).c_str());
            return false;
        }
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        std::string reason;
        if (!keld::ReplaceFile(Target, bytes, reason)) {
            std::fprintf(stderr, "keld-bench: cannot write '%s': %s\n",
                         keld::PathText(Target).c_str(), reason.c_str());
            return false;
        }
        return true;
    }

private:
    std::filesystem::path Target;
    std::filesystem::path Folder;
    std::string Argument;
};

int RunBenchmarks(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--combustion-ratio-check") == 0)
        return CombustionRatioCheck();
    if (argc == 2 && std::strcmp(argv[1], "--ratio-check") == 0)
        return RatioCheck();
    if (argc == 2 && std::strcmp(argv[1], "--sweep-ratio-check") == 0)
        return SweepRatioCheck();
    if (argc == 2 && std::strcmp(argv[1], "--verify-reference") == 0)
        return VerifyReference();
    const BenchmarkOutput output(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return output.Deliver() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return RunBenchmarks(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("keld-bench: out of memory\n", stderr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "keld-bench: %s\n", e.what());
    }
    return 1;
}
