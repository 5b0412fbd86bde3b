// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/Sweep.h"

#include "driver/CalcDriver.h"
#include "engine/KeldError.h"
#include "engine/NumberText.h"
#include "engine/Saturation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>

namespace keld {

SweepRangeError CheckSweepRange(const SweepRange& range) {
    if (range.Points < 2)
        return SweepRangeError::TooFewPoints;
    if (range.Points > MaxSweepPoints)
        return SweepRangeError::TooManyPoints;
    if (!std::isfinite(range.Start) || !std::isfinite(range.Stop))
        return SweepRangeError::NotFinite;
    if (range.Spacing == SweepSpacing::Logarithmic && !(range.Start > 0 && range.Stop > 0) &&
        !(range.Start < 0 && range.Stop < 0))
        return SweepRangeError::LogThroughZero;
    return SweepRangeError::None;
}

namespace {

// 10^exponent as the decimal "1e<exponent>" reads: the double nearest to it, 0 below the doubles.
double PowerOfTen(int exponent) {
    char text[8] = "1e";
    const std::to_chars_result end = std::to_chars(text + 2, text + sizeof text, exponent);
    double value = 0;
    std::from_chars(text, end.ptr, value);
    return value;
}

// The exponent of a magnitude that is a power of ten as a decimal reads (0.001, 1e5), or nothing.
std::optional<int> DecadeOf(double magnitude) {
    const auto exponent = static_cast<int>(std::lround(std::log10(magnitude)));
    if (PowerOfTen(exponent) == magnitude)
        return exponent;
    return std::nullopt;
}

} // namespace

double SweepPoint(const SweepRange& range, std::int64_t k) {
    if (k <= 0)
        return range.Start;
    if (k >= range.Points - 1)
        return range.Stop;
    const double f = static_cast<double>(k) / static_cast<double>(range.Points - 1);
    if (range.Spacing == SweepSpacing::Linear) {
        const double point = range.Start + (range.Stop - range.Start) * f;
        if (std::isfinite(point))
            return point;
        // Ends of opposite signs whose difference is beyond the doubles: each end weighed on its
        // own, which stays between them.
        return (1 - f) * range.Start + f * range.Stop;
    }
    // Both ends have one sign: the magnitudes are spaced geometrically. Between powers of ten a
    // point on a whole decade is that power exactly, not the last bits of exp and log.
    const std::optional<int> from = DecadeOf(std::abs(range.Start));
    const std::optional<int> to = DecadeOf(std::abs(range.Stop));
    if (from && to) {
        const std::int64_t steps = std::int64_t{*to - *from} * k;
        if (steps % (range.Points - 1) == 0)
            return std::copysign(PowerOfTen(*from + static_cast<int>(steps / (range.Points - 1))),
                                 range.Start);
    }
    const double a = std::log(std::abs(range.Start)), b = std::log(std::abs(range.Stop));
    return std::copysign(std::exp(a + (b - a) * f), range.Start);
}

double SweepValueOf(const PropertyState& state, const SweepValue& value) {
    if (value.PerSpecies)
        return GridValue(state, value.Species, GridColumns[value.Index]);
    return MixValue(state, MixValues[value.Index]);
}

namespace {

// The rows of one chunk; the rows' values point into Values.
struct Chunk {
    std::vector<SweepRow> Rows;
    std::vector<double> Values;
    std::string Text; //!< the rows' text, when they are formatted
    bool Ready = false;
    bool Abandoned = false; //!< its worker ran out of memory computing it
};

//! Gives the memory of chunk back.
void Release(Chunk& chunk) {
    std::vector<SweepRow>().swap(chunk.Rows);
    std::vector<double>().swap(chunk.Values);
    std::string().swap(chunk.Text);
}

class SweepComputer {
public:
    SweepComputer(const SweepRange& range, const SweepInput& input, const SpeciesSettings& settings,
                  std::span<const SweepValue> values, int chunkPoints,
                  const SweepRowFormatter* format)
        : Range(range)
        , Input(input)
        , Settings(settings)
        , Values(values)
        , ChunkPoints(chunkPoints)
        , Format(format) {}

    std::int64_t ChunkCount() const { return (Range.Points + ChunkPoints - 1) / ChunkPoints; }

    //! Computes chunk c into chunk, with state as scratch space.
    void Compute(std::int64_t c, Chunk& chunk, PropertyState& state) const {
        const std::int64_t first = c * ChunkPoints;
        const auto count =
            static_cast<size_t>(std::min<std::int64_t>(ChunkPoints, Range.Points - first));
        const size_t width = Values.size();
        chunk.Rows.resize(count);
        chunk.Values.resize(count * width);
        for (size_t r = 0; r < count; ++r) {
            SweepRow& row = chunk.Rows[r];
            row = ComputePoint(first + static_cast<std::int64_t>(r), state);
            if (row.Code == CalcOk && !row.OverSaturated) {
                double* out = chunk.Values.data() + r * width;
                for (size_t v = 0; v < width; ++v)
                    out[v] = SweepValueOf(state, Values[v]);
                row.Values = std::span<const double>(out, width);
            }
        }
        if (Format) {
            chunk.Text.clear();
            for (const SweepRow& row : chunk.Rows)
                (*Format)(chunk.Text, row);
        }
    }

private:
    SweepRow ComputePoint(std::int64_t k, PropertyState& state) const {
        SweepRow row;
        row.Index = k;
        row.Swept = SweepPoint(Range, k);
        double pressure = Input.Pressure, temperature = Input.Temperature;
        PerSpecies<double>& amounts = row.Amounts;
        amounts = Input.Amounts;
        switch (Range.Variable) {
        case SweepVariable::Temperature:
            temperature = row.Swept;
            break;
        case SweepVariable::Pressure:
            pressure = row.Swept;
            break;
        case SweepVariable::Amount:
            amounts[Range.Species] = row.Swept;
            break;
        }
        row.PressurePa = row.TemperatureK = std::numeric_limits<double>::quiet_NaN();
        // As the window's run: the units converted first, then the calculation; a fault marks
        // the point instead of ending the sweep. Each unit on its own, so that a pressure that
        // overflows keeps the point's temperature.
        try {
            row.TemperatureK = TemperatureToK(temperature, Input.TemperatureUnit);
            row.PressurePa = PressureToPa(pressure, Input.PressureUnit);
            const CalcOutcome out =
                Calculate(state, Settings, row.PressurePa, row.TemperatureK, amounts);
            row.Code = out.Code;
            row.OverSaturated = out.OverSaturated;
            // As keld-calc's single calculation gives them.
            if (HasComposition(out.Code))
                row.SaturationPressureMPa = PsatFromTable(row.TemperatureK);
            if (HasSpecies(out.Code)) {
                row.DewPointC = DewPoint(state).value_or(row.DewPointC);
                for (int i = 0; i < SpeciesCount; ++i)
                    row.OutOfRange[i] = out.MixOutOfRange[i];
            }
        } catch (const KeldError&) {
            row.Code = CalcFailed;
            row.OverSaturated = false;
        }
        return row;
    }

    const SweepRange& Range;
    const SweepInput& Input;
    const SpeciesSettings& Settings;
    std::span<const SweepValue> Values;
    const int ChunkPoints;
    const SweepRowFormatter* Format;
};

// Hands a computed chunk over; false stops the sweep.
using ChunkSink = std::function<bool(const Chunk&)>;

// Workers take the chunks in order, never more than the slots ahead of the rows handed over;
// the calling thread hands the rows over chunk by chunk.
class ChunkPipeline {
public:
    //! Starts up to threads workers: as many as the system lets start.
    ChunkPipeline(const SweepComputer& computer, int threads)
        : Computer(computer)
        , Count(computer.ChunkCount())
        , Slots(2 * static_cast<size_t>(threads)) {
        try {
            Workers.reserve(static_cast<size_t>(threads));
            for (int t = 0; t < threads; ++t)
                Workers.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            // No room for another thread (its stack, a process limit): the ones that started do
            // the work, with no more chunks ahead than they need, so that a process short of
            // memory holds no more than it has workers for.
        } catch (const std::bad_alloc&) {
        }
        {
            std::lock_guard lock(Mutex);
            Ahead = std::min<std::int64_t>(Ahead, 2 * static_cast<std::int64_t>(Workers.size()));
            Begun = true;
        }
        WorkCv.notify_all();
    }

    //! Whether any worker started; without one the pipeline cannot run.
    bool Started() const { return !Workers.empty(); }

    ~ChunkPipeline() {
        {
            std::lock_guard lock(Mutex);
            Stop = true;
        }
        WorkCv.notify_all();
        for (std::thread& worker : Workers)
            worker.join();
    }

    bool Run(const ChunkSink& deliver) {
        std::optional<PropertyState> state; // for the chunks this thread computes itself
        for (std::int64_t c = 0; c < Count; ++c) {
            Chunk& chunk = SlotOf(c);
            bool computeHere = false;
            {
                std::unique_lock lock(Mutex);
                ReadyCv.wait(lock, [&] {
                    return chunk.Ready || Failure || chunk.Abandoned || (OutOfMemory && c >= Next);
                });
                if (Failure)
                    std::rethrow_exception(Failure);
                if (!chunk.Ready) {
                    // A worker ran out of memory: the workers stop, and this thread computes
                    // the chunks they left, in the memory they gave back. Out of memory here
                    // too, the sweep ends with the error.
                    computeHere = true;
                    chunk.Abandoned = false;
                    Next = std::max(Next, c + 1);
                }
            }
            if (computeHere) {
                if (!state)
                    state.emplace();
                Computer.Compute(c, chunk, *state);
            }
            if (!deliver(chunk))
                return false;
            {
                std::lock_guard lock(Mutex);
                chunk.Ready = false;
                Consumed = c + 1;
            }
            WorkCv.notify_all();
        }
        return true;
    }

private:
    //! The slot of chunk c: one of the first Ahead, so that only as many are ever filled.
    Chunk& SlotOf(std::int64_t c) { return Slots[static_cast<size_t>(c % Ahead)]; }

    void Work() {
        PropertyState state;
        for (;;) {
            std::int64_t c = 0;
            {
                std::unique_lock lock(Mutex);
                WorkCv.wait(lock, [&] {
                    return Stop || OutOfMemory || Next >= Count ||
                           (Begun && Next < Consumed + Ahead);
                });
                if (Stop || OutOfMemory || Next >= Count)
                    return;
                c = Next++;
            }
            Chunk& chunk = SlotOf(c);
            try {
                Computer.Compute(c, chunk, state);
            } catch (const std::bad_alloc&) {
                {
                    std::lock_guard lock(Mutex);
                    OutOfMemory = true;
                    chunk.Abandoned = true;
                    Release(chunk);
                }
                WorkCv.notify_all();
                ReadyCv.notify_all();
                return;
            } catch (...) {
                std::lock_guard lock(Mutex);
                if (!Failure)
                    Failure = std::current_exception();
                ReadyCv.notify_all();
                return;
            }
            {
                std::lock_guard lock(Mutex);
                chunk.Ready = true;
            }
            ReadyCv.notify_all();
        }
    }

    const SweepComputer& Computer;
    const std::int64_t Count;
    std::vector<Chunk> Slots;
    std::mutex Mutex;
    std::condition_variable WorkCv, ReadyCv;
    std::int64_t Next = 0, Consumed = 0;
    //! How many chunks past the last one handed over the workers may compute.
    std::int64_t Ahead = static_cast<std::int64_t>(Slots.size());
    bool Begun = false; //!< Ahead is set: the workers may start
    bool Stop = false;
    bool OutOfMemory = false; //!< a worker could not get memory: the workers have stopped
    std::exception_ptr Failure;
    std::vector<std::thread> Workers; // last: joined before the rest goes
};

bool RunChunks(const SweepComputer& computer, const SweepOptions& options,
               const ChunkSink& deliver) {
    int threads = options.Threads;
    if (threads <= 0)
        threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    threads = static_cast<int>(std::min<std::int64_t>(threads, computer.ChunkCount()));
    if (threads > 1) {
        ChunkPipeline pipeline(computer, threads);
        if (pipeline.Started())
            return pipeline.Run(deliver);
    }
    // This thread alone: one was asked for, or no other could start.
    PropertyState state;
    Chunk chunk;
    for (std::int64_t c = 0; c < computer.ChunkCount(); ++c) {
        computer.Compute(c, chunk, state);
        if (!deliver(chunk))
            return false;
    }
    return true;
}

// Points of a chunk: as many as options allow, fewer for rows too wide for the chunk's bytes.
int ChunkPointsOf(const SweepOptions& options, std::span<const SweepValue> values) {
    const std::size_t rowBytes =
        sizeof(SweepRow) + values.size() * sizeof(double) + options.RowTextBytes;
    const std::size_t fit = std::max<std::size_t>(1, options.ChunkBytes / rowBytes);
    return static_cast<int>(std::min<std::size_t>(std::max(1, options.ChunkPoints), fit));
}

} // namespace

bool RunSweep(const SweepRange& range, const SweepInput& input, const SpeciesSettings& settings,
              std::span<const SweepValue> values, const SweepSink& sink,
              const SweepOptions& options) {
    const SweepComputer computer(range, input, settings, values, ChunkPointsOf(options, values),
                                 nullptr);
    return RunChunks(computer, options, [&sink](const Chunk& chunk) {
        for (const SweepRow& row : chunk.Rows)
            if (!sink(row))
                return false;
        return true;
    });
}

bool RunSweepText(const SweepRange& range, const SweepInput& input, const SpeciesSettings& settings,
                  std::span<const SweepValue> values, const SweepRowFormatter& format,
                  const SweepTextSink& sink, const SweepOptions& options) {
    const SweepComputer computer(range, input, settings, values, ChunkPointsOf(options, values),
                                 &format);
    return RunChunks(computer, options, [&sink](const Chunk& chunk) { return sink(chunk.Text); });
}

} // namespace keld
