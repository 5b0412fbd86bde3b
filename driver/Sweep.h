// SPDX-License-Identifier: GPL-3.0-or-later
// Property curves: one input of the calculation varied over a range while the others stay, each
// point run by the numeric calculation the window uses. Points are computed on every core in
// chunks and handed over one by one in their order, through a bounded number of chunk buffers,
// so that a sweep of any length streams in the same memory.
#pragma once

#include "driver/CalcDriver.h"
#include "engine/PropertyState.h"
#include "engine/ValueTables.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace keld {

enum class SweepVariable { Temperature, Pressure, Amount };
enum class SweepSpacing { Linear, Logarithmic };

//! Largest number of points of one sweep.
inline constexpr std::int64_t MaxSweepPoints = 100'000'000;

//! The varied input: from Start to Stop (either may be the larger) in Points steps, both ends
//! included. Temperature and pressure are in the units of the sweep's input, an amount in the
//! unit of the other amounts.
struct SweepRange {
    SweepVariable Variable = SweepVariable::Temperature;
    int Species = 0; //!< the species whose amount is varied
    double Start = 0;
    double Stop = 0;
    std::int64_t Points = 2;
    SweepSpacing Spacing = SweepSpacing::Linear;
};

//! Why a range cannot be swept, or nothing when it can.
enum class SweepRangeError { None, TooFewPoints, TooManyPoints, NotFinite, LogThroughZero };
SweepRangeError CheckSweepRange(const SweepRange& range);

//! Value of point k (0 <= k < Points): Start + (Stop - Start) f with f = k / (Points - 1), or
//! (1 - f) Start + f Stop where Stop - Start is beyond the doubles; or geometrically spaced
//! between Start and Stop of the same sign, where ends that are powers of ten (0.01, 1000) put
//! the points on whole decades at those powers exactly. The ends are Start and Stop exactly;
//! every point is finite.
double SweepPoint(const SweepRange& range, std::int64_t k);

//! The inputs of a sweep, as a run reads them from the window: the pressure and temperature
//! in their units, the amounts.
using SweepInput = CalcInputValues;

//! A value of a row: a mixture value, or a grid column of one species.
struct SweepValue {
    bool PerSpecies = false;
    int Index = 0;   //!< into MixValues, or into GridColumns
    int Species = 0; //!< of a grid column
};

//! The value of state, as the window shows it (grid columns per kilogram where it shows them so).
double SweepValueOf(const PropertyState& state, const SweepValue& value);

//! One point of a sweep. Values holds one number per requested value when the point has values:
//! its code is CalcOk and its water vapour is not above saturation; it is empty otherwise.
//! Code CalcFailed marks a point whose calculation faulted (a result that is not finite).
struct SweepRow {
    std::int64_t Index = 0;
    double Swept = 0;             //!< the varied input in its unit
    double PressurePa = 0;        //!< Units: Pa. NaN when the conversion of the unit faulted.
    double TemperatureK = 0;      //!< Units: K. NaN when the conversion of the unit faulted.
    PerSpecies<double> Amounts{}; //!< the amounts of the point, the varied one included
    int Code = 0;
    bool OverSaturated = false;
    //! Units: MPa. Of the water at the point's temperature, where the calculation reached it
    //! (codes CalcOk, CalcMixFailed, CalcNoGas); NaN otherwise.
    double SaturationPressureMPa = std::numeric_limits<double>::quiet_NaN();
    //! Units: C. Of the water vapour (DewPoint) where the composition was calculated (codes
    //! CalcOk, CalcMixFailed) and it has one; NaN otherwise.
    double DewPointC = std::numeric_limits<double>::quiet_NaN();
    //! Per species with an amount, the RangeBits of its properties out of their correlation's
    //! range that can move the mixture beyond its tolerance (CalcOutcome::MixOutOfRange), where
    //! the species were calculated (codes CalcOk, CalcMixFailed); 0 for the species without an
    //! amount.
    PerSpecies<unsigned> OutOfRange{};
    std::span<const double> Values;
};

struct SweepOptions {
    int Threads = 0; //!< 0: every core; fewer when no more threads can start, this one at least
    int ChunkPoints = 1024; //!< the most points a worker computes at a time
    //! About the most bytes a chunk's rows, values and text take: wide rows make chunks of fewer
    //! points (one at the least), so that the memory of a sweep does not grow with its columns
    //! as it does not grow with its points.
    std::size_t ChunkBytes = std::size_t{1} << 20;
    //! About the most text the formatter of RunSweepText writes for a row (SweepRowTextBytes).
    std::size_t RowTextBytes = 0;
};

//! Receives the rows in their order on the calling thread; returns false to stop the sweep.
using SweepSink = std::function<bool(const SweepRow&)>;

//! Appends the text of a row; called on the thread that computed the row.
using SweepRowFormatter = std::function<void(std::string& text, const SweepRow& row)>;
//! Receives the text of the rows in their order, a chunk at a time, on the calling thread;
//! returns false to stop the sweep.
using SweepTextSink = std::function<bool(std::string_view text)>;

//! Runs the sweep: every point through Calculate with the methods of settings, the rows to sink
//! in order. Returns false when the sink stopped it. The range must pass CheckSweepRange.
bool RunSweep(const SweepRange& range, const SweepInput& input, const SpeciesSettings& settings,
              std::span<const SweepValue> values, const SweepSink& sink,
              const SweepOptions& options = {});

} // namespace keld

namespace keld {

//! Runs the sweep as RunSweep does, each row turned into text by format beside its calculation,
//! so that the text takes the cores too. Returns false when the sink stopped it.
bool RunSweepText(const SweepRange& range, const SweepInput& input, const SpeciesSettings& settings,
                  std::span<const SweepValue> values, const SweepRowFormatter& format,
                  const SweepTextSink& sink, const SweepOptions& options = {});

} // namespace keld
