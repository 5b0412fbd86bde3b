// Speed of one full recalculation by the driver core, with and without the display texts,
// against a lean implementation of the same arithmetic measured in the same run.
//
// keld-bench                 Google Benchmark runs
// keld-bench --ratio-check   exits 1 when the full recalculation takes more than twice the
//                            lean reference (best of several rounds each)
// keld-bench --sweep-ratio-check
//                            exits 1 when a temperature sweep written as CSV, on every core,
//                            takes more than SweepRatioLimit times as long as as many full
//                            recalculations on one core
#include "driver/CalcDriver.h"
#include "driver/Sweep.h"
#include "driver/SweepText.h"
#include "engine/PropertyState.h"
#include "engine/Saturation.h"
#include "engine/WideRange.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

using namespace keld;

// The calculation stripped to its arithmetic: fractions, species cubics, saturation, mixture.
// The interaction factors are precomputed and the 144 ratios and roots run in one loop the
// compiler can vectorise, with the validity test after it.
struct LeanCalculator {
    double Root4[SpeciesCount][SpeciesCount];
    double Denominator[SpeciesCount][SpeciesCount];
    // The conductivity's Mason-Saxena factor: 1.065 between two species, 1 for the species
    // itself, as the engine computes it.
    double PairFactor[SpeciesCount][SpeciesCount];

    LeanCalculator() {
        const auto& m = SpeciesTable::MolarMass;
        for (int i = 0; i < SpeciesCount; ++i)
            for (int j = 0; j < SpeciesCount; ++j) {
                Root4[i][j] = std::pow(m[j] / m[i], 0.25);
                Denominator[i][j] = std::sqrt(8.0 * (1.0 + m[i] / m[j]));
                PairFactor[i][j] = i == j ? 1.0 : 1.065;
            }
    }

    //! The lean sum of the results; the mixture conductivity also into *conductivity if given.
    double Run(const double* amounts, double p, double t, double* conductivity = nullptr) const {
        const auto& m = SpeciesTable::MolarMass;
        double total = 0, s = 0;
        for (int i = 0; i < SpeciesCount; ++i) {
            total += amounts[i];
            s += amounts[i] * m[i];
        }
        double x[SpeciesCount], lambda[SpeciesCount], mu[SpeciesCount], cp[SpeciesCount],
            h[SpeciesCount];
        const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
        for (int i = 0; i < SpeciesCount; ++i) {
            x[i] = amounts[i] / total;
            const auto& k = SpeciesTable::ConductivityCoef[i];
            const auto& v = SpeciesTable::ViscosityCoef[i];
            const auto& c = SpeciesTable::CpCoef[i];
            lambda[i] = ((k[0] + k[1] * t) + k[2] * t2) + k[3] * t3;
            mu[i] = ((v[0] + v[1] * t) + v[2] * t2) + v[3] * t3;
            cp[i] = ((c[0] + c[1] * t) + c[2] * t2) + c[3] * t3;
            h[i] = ((c[0] * t + (c[1] * 0.5) * t2) + (c[2] * 0.3333333333333333) * t3) +
                   (c[3] * 0.25) * t4;
        }
        const bool wet = p * x[H2OIndex] > PsatFromTable(t) * 1000000.0;
        double mm = 0, cps = 0, hs = 0;
        for (int i = 0; i < SpeciesCount; ++i) {
            mm += x[i] * m[i];
            cps += x[i] * cp[i] * 1000.0;
            hs += x[i] * h[i] * 1000.0;
        }
        double phi[SpeciesCount][SpeciesCount];
        for (int i = 0; i < SpeciesCount; ++i)
            for (int j = 0; j < SpeciesCount; ++j) {
                const double r = 1.0 + std::sqrt(mu[i] / mu[j]) * Root4[i][j];
                phi[i][j] = r * r / Denominator[i][j];
            }
        int bad = 0;
        for (int i = 0; i < SpeciesCount; ++i)
            bad |= !(mu[i] > 0.0);
        if (bad)
            return -1;
        double cond = 0, visc = 0;
        for (int i = 0; i < SpeciesCount; ++i) {
            double d = 0, e = 0;
            for (int j = 0; j < SpeciesCount; ++j) {
                d += x[j] * PairFactor[i][j] * phi[i][j];
                e += x[j] * phi[i][j];
            }
            cond += x[i] * lambda[i] / d;
            visc += x[i] * mu[i] / e;
        }
        if (conductivity)
            *conductivity = cond;
        const double density = p * mm / 8314.472 / t;
        return cond + visc / density + cps / mm + hs / mm + wet + s;
    }
};

const double Amounts[SpeciesCount] = {1, 21, 79, 2, 3, 4, 0.5, 6, 0.7, 0.8, 0.9, 1.1};

CalcInput Input() {
    static const char* const texts[SpeciesCount] = {"1",   "21", "79",  "2",   "3",   "4",
                                                    "0.5", "6",  "0.7", "0.8", "0.9", "1.1"};
    CalcInput input;
    input.PressureText = "101325";
    input.TemperatureText = "350";
    for (int i = 0; i < SpeciesCount; ++i)
        input.AmountText[i] = texts[i];
    return input;
}

void BM_LeanReference(benchmark::State& st) {
    LeanCalculator lean;
    for (auto _ : st)
        benchmark::DoNotOptimize(lean.Run(Amounts, 101325.0, 623.15));
}
BENCHMARK(BM_LeanReference);

void BM_FullRecalculation(benchmark::State& st) {
    const ConfigData config;
    const CalcInput input = Input();
    PropertyState state;
    for (auto _ : st) {
        benchmark::DoNotOptimize(RunCalculation(state, config, input, nullptr));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullRecalculation);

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

// The engine's part of a recalculation with either data set: fractions, species, mixture.
void EngineRecalculation(benchmark::State& st, DataSet dataSet) {
    const SpeciesSettings settings;
    PerSpecies<double> amounts;
    for (int i = 0; i < SpeciesCount; ++i)
        amounts[i] = Amounts[i];
    PropertyState state;
    state.Pressure = 101325.0;
    state.Temperature = 623.15;
    for (auto _ : st) {
        CalcComposition(state, amounts);
        CalcSpeciesProperties(state, settings, dataSet);
        benchmark::DoNotOptimize(CalcMixtureProperties(state));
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

// Time per call of one round, in nanoseconds.
template <class F> double RoundNanoseconds(F&& f) {
    using Clock = std::chrono::steady_clock;
    constexpr int Calls = 10000;
    const auto start = Clock::now();
    for (int k = 0; k < Calls; ++k)
        f();
    const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
    return elapsed.count() / Calls;
}

// The two are timed in alternating rounds, so that both meet the same machine, and each keeps
// its best round.
int RatioCheck() {
    LeanCalculator lean;
    const ConfigData config;
    const CalcInput input = Input();
    PropertyState state;
    // Both must compute the same thing for the ratio to mean anything.
    double leanConductivity = 0;
    lean.Run(Amounts, 101325.0, 623.15, &leanConductivity);
    RunCalculation(state, config, input, nullptr);
    if (leanConductivity != state.MixConductivity) {
        std::printf("the lean reference's conductivity %.17g differs from the engine's %.17g\n",
                    leanConductivity, state.MixConductivity);
        return 1;
    }
    double leanNs = 1e300, fullNs = 1e300;
    for (int round = 0; round < 41; ++round) {
        leanNs = std::min(leanNs, RoundNanoseconds([&] {
                              benchmark::DoNotOptimize(lean.Run(Amounts, 101325.0, 623.15));
                          }));
        fullNs =
            std::min(fullNs, RoundNanoseconds([&] {
                         benchmark::DoNotOptimize(RunCalculation(state, config, input, nullptr));
                         benchmark::ClobberMemory();
                     }));
    }
    const double ratio = fullNs / leanNs;
    std::printf("lean reference %.0f ns, full recalculation %.0f ns, ratio %.2f (limit 2)\n",
                leanNs, fullNs, ratio);
    return ratio <= 2.0 ? 0 : 1;
}

// The goal is 1.5: the sweep computes and formats on every core, while the reference has one.
// Shortest round-trip numbers cost about as much as the calculation itself, so on two idle cores
// the sweep takes about as long as the reference; when other processes hold one of the two cores,
// the sweep computes and formats on the other alone and comes near 2. The limit allows for that
// machine, with a margin, and still catches a sweep that loses its parallelism on an idle one.
constexpr double SweepRatioLimit = 2.2;

// Both in alternating rounds of a tenth of the benchmark's points, each keeping its best round.
int SweepRatioCheck() {
    using Clock = std::chrono::steady_clock;
    constexpr std::int64_t Points = BenchSweepPoints / 10;
    double sweepMs = 1e300, referenceMs = 1e300;
    for (int round = 0; round < 7; ++round) {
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
                "%.1f ms, ratio %.2f (goal 1.5, limit %.1f)\n",
                static_cast<long long>(Points), sweepMs, referenceMs, ratio, SweepRatioLimit);
    return ratio <= SweepRatioLimit ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--ratio-check") == 0)
        return RatioCheck();
    if (argc == 2 && std::strcmp(argv[1], "--sweep-ratio-check") == 0)
        return SweepRatioCheck();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
