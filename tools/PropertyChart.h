// SPDX-License-Identifier: GPL-3.0-or-later
// The property chart's numbers: one sweep of the main window's state, kept whole for the chart
// and its table, the y axes its curves fall on, and its rows as text for the clipboard and as
// CSV. The chart window only moves these into its widgets and files.
#pragma once

#include "driver/Sweep.h"
#include "driver/SweepText.h"
#include "engine/Translation.h"
#include "settings/ConfigData.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace keld {

//! Largest number of points the chart window draws.
inline constexpr std::int64_t MaxChartPoints = 100'000;

//! Captions of the variables a chart sweeps, in the order of SweepVariable; an amount's caption
//! takes its species for %1.
inline constexpr std::array<std::string_view, 3> ChartVariableNames = {
    KELD_TR_NOOP("keld", "温度"), KELD_TR_NOOP("keld", "圧力"), KELD_TR_NOOP("keld", "%1 の量")};

struct ChartRequest {
    SweepRange Range;
    //! Unit of a temperature sweep (TemperatureUnitNames) or a pressure sweep
    //! (PressureUnitNames); unused for an amount.
    int Unit = 0;
    //! The values drawn, in the order the user chose them.
    std::vector<SweepValue> Values;
};

//! Why a request cannot be drawn: the range's faults, or too many points for a chart.
enum class ChartRequestError { None, TooFewPoints, TooManyPoints, NotFinite, LogThroughZero };
ChartRequestError CheckChartRequest(const ChartRequest& request);

//! The inputs that stay, as the main window holds them, with the swept input in the request's
//! unit: a temperature or pressure that stays keeps the main window's unit.
SweepInput ChartInput(const ChartRequest& request, const SweepInput& mainInput);

//! A stretch of one curve: the points first to last (inclusive), drawn dashed when the value
//! uses a correlation outside its checked temperature range there.
struct ChartPiece {
    std::int64_t First = 0;
    std::int64_t Last = 0;
    bool OutOfRange = false;
    bool operator==(const ChartPiece&) const = default;
};

//! A whole sweep in memory: each point's row and the values of the rows that have them, and
//! whether they use a correlation outside its range.
class ChartSweep {
public:
    ChartSweep() = default;
    // The rows' spans point into the values: a move keeps them valid, a copy would not.
    ChartSweep(ChartSweep&&) = default;
    ChartSweep& operator=(ChartSweep&&) = default;
    ChartSweep(const ChartSweep&) = delete;
    ChartSweep& operator=(const ChartSweep&) = delete;

    //! Runs the request on input (the main window's, see ChartInput) with the methods and data
    //! set of settings. The request must pass CheckChartRequest. Returns false, with the points
    //! so far, when stop was set before the sweep ended (checked at every row).
    bool Run(const ChartRequest& request, const SweepInput& mainInput,
             const SpeciesSettings& settings, const SweepOptions& options = {},
             const std::atomic<bool>* stop = nullptr);
    //! Forgets every point.
    void Clear();

    const ChartRequest& Request() const { return Req; }
    std::int64_t Points() const { return static_cast<std::int64_t>(Rows.size()); }
    const SweepRow& Row(std::int64_t k) const { return Rows[k]; }
    //! Whether point k has values: it calculated and its water vapour is not above saturation.
    bool HasValues(std::int64_t k) const { return !Rows[k].Values.empty(); }
    //! Value v (an index into the request's values) of point k; NaN when the point has none.
    double Value(int v, std::int64_t k) const;
    //! The runs of consecutive points with values, each as [first, last] (inclusive), in order:
    //! the pieces of every curve between the gaps of failed points.
    std::vector<std::pair<std::int64_t, std::int64_t>> Segments() const;
    //! The point nearest to x on the swept axis; -1 for an empty sweep.
    std::int64_t NearestPoint(double x) const;

    //! Whether point k, which has values, lies outside the range of a correlation of a species
    //! it contains: AnyPresentOutOfRange of the row's mixture-weighted bits (SweepRow::OutOfRange)
    //! at its temperature and with its fractions. False for a point without values.
    bool OutOfRange(std::int64_t k) const { return HasValues(k) && PointOut[k]; }
    //! Whether value v of point k comes from a correlation outside its range: a mixture value
    //! from one of a species it contains (MixValueRangeBits), a grid column from its species'
    //! own (GridColumnRangeBits). False for a point without values.
    bool ValueOutOfRange(int v, std::int64_t k) const;
    //! The properties out of range at point k as OutOfRangeKeys gives them ("cp:N2"); empty for
    //! a point within every range or without values.
    std::vector<std::string> OutOfRangeKeysAt(std::int64_t k) const;
    //! The stretches of value v's curve, in order: each segment of points with values split
    //! where the value leaves or re-enters the range. A dashed stretch reaches to the points
    //! within range on either side of it, so that the curve runs on without a gap; a solid one
    //! holds only points within range.
    std::vector<ChartPiece> Pieces(int v) const;

private:
    ChartRequest Req;
    SpeciesSettings Settings; //!< the methods and data set of the last run
    std::vector<SweepRow> Rows;
    std::vector<double> Numbers; //!< the rows' values, Values.size() a row
    std::vector<bool> PointOut;  //!< per row: OutOfRange
    std::vector<bool> ValueOut;  //!< per row and value: ValueOutOfRange, Values.size() a row
};

//! The points of a stretch of value v's curve worth drawing over columns pixel columns of the
//! swept axis (logarithmic: spaced by the logarithm): all of them when the stretch has no more
//! than four a column, else in each column the first, the lowest, the highest and the last, in
//! order. The curve drawn through these covers the same pixels as through all points.
std::vector<std::int64_t> ChartDrawnPoints(const ChartSweep& sweep, int v, const ChartPiece& piece,
                                           int columns, bool logarithmic);

//! Which y axis each value is drawn on: 0 (left) for the unit of the first value, 1 (right) for
//! a second unit, -1 for any further unit, which a chart cannot show.
std::vector<int> ChartAxisOf(const std::vector<SweepValue>& values);

//! Whether a chart of values can also draw candidate: its unit is one of theirs, or they have
//! fewer than two units.
bool ChartTakes(const std::vector<SweepValue>& values, const SweepValue& candidate);

//! An axis range that holds [low, high] and starts and ends on ticks of a round step (1, 2 or 5
//! times a power of ten), about five ticks; a span of zero is widened around the value.
struct AxisRange {
    double Min = 0;
    double Max = 1;
    int TickCount = 2;
};
AxisRange NiceAxisRange(double low, double high);

//! Ticks of an axis that keeps its ends low and high: a round step (1, 2 or 5 times a power of
//! ten) that gives about five ticks, the first tick at the lowest multiple of it from low on.
struct AxisTicks {
    double Anchor = 0;
    double Interval = 1;
};
AxisTicks NiceAxisTicks(double low, double high);

//! The caption of a value without its unit, as the grid and the mixture panel name it:
//! "定圧比熱", or a grid column's title and its species, "Cp CH4".
std::string ChartValueCaption(const SweepValue& value);

//! The unit of the swept input in brackets: "[K]", "[atm]"; empty for an amount.
std::string ChartSweptUnit(const ChartRequest& request);

//! Text of the value v of point k for the table: in the display format of the mixture panel or
//! of the grid column; empty when the point has no values.
std::string ChartValueText(const ChartSweep& sweep, int v, std::int64_t k, const ConfigData& config,
                           char decimalSeparator);

//! The table's columns before the values: the swept input, the code and the saturation flag.
inline constexpr int ChartFixedColumns = 3;

//! Text of a cell of the table: the swept input in the 15-digit general form, the code, the
//! saturation flag ("0" or "1"), then the values as ChartValueText gives them.
std::string ChartCellText(const ChartSweep& sweep, std::int64_t k, int column,
                          const ConfigData& config, char decimalSeparator);

//! For each column of the table, the shapes of its cell texts: each text with every digit
//! written as '0', each shape once, the longest first, at most 32. A font whose digits share one
//! width (as the figures of nearly every font do) shows no cell wider than the widest of its
//! column's shapes. Returns what it has when stop is set.
std::vector<std::vector<std::string>> ChartColumnShapes(const ChartSweep& sweep,
                                                        const ConfigData& config,
                                                        char decimalSeparator,
                                                        const std::atomic<bool>* stop = nullptr);

//! The points as rows for pasting into a spreadsheet: the swept input, the code, the saturation
//! flag (0 or 1) and the values in the 15-digit general form with decimalSeparator (empty where a
//! point has none), cells separated by TAB, each row ended by LF.
std::string ChartClipboardRows(const ChartSweep& sweep, char decimalSeparator);

//! The columns of the chart's CSV file: pressure [Pa], temperature [K], the varied amount of an
//! amount sweep, the code, the saturation flag and the values drawn.
std::vector<SweepColumn> ChartCsvColumns(const ChartRequest& request);

//! The CSV file of the sweep, as keld-calc writes a sweep: one header line, a decimal point.
std::string ChartCsvText(const ChartSweep& sweep);

} // namespace keld
