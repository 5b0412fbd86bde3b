// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/PropertyChart.h"

#include "driver/CalcDriver.h"
#include "driver/RangeWarning.h"
#include "engine/CorrelationRanges.h"
#include "engine/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <system_error>
#include <thread>

namespace keld {

ChartRequestError CheckChartRequest(const ChartRequest& request) {
    if (request.Range.Points > MaxChartPoints)
        return ChartRequestError::TooManyPoints;
    switch (CheckSweepRange(request.Range)) {
    case SweepRangeError::None:
        return ChartRequestError::None;
    case SweepRangeError::TooFewPoints:
        return ChartRequestError::TooFewPoints;
    case SweepRangeError::TooManyPoints:
        return ChartRequestError::TooManyPoints;
    case SweepRangeError::NotFinite:
        return ChartRequestError::NotFinite;
    case SweepRangeError::LogThroughZero:
        return ChartRequestError::LogThroughZero;
    }
    return ChartRequestError::NotFinite;
}

SweepInput ChartInput(const ChartRequest& request, const SweepInput& mainInput) {
    SweepInput input = mainInput;
    if (request.Range.Variable == SweepVariable::Temperature)
        input.TemperatureUnit = request.Unit;
    else if (request.Range.Variable == SweepVariable::Pressure)
        input.PressureUnit = request.Unit;
    return input;
}

namespace {

//! The RangeBits a value is computed from: MixValueRangeBits of a mixture value, or
//! GridColumnRangeBits of a grid column.
unsigned ValueRangeBits(const SweepValue& value) {
    return value.PerSpecies ? GridColumnRangeBits(GridColumns[value.Index].Id)
                            : MixValueRangeBits(MixValues[value.Index].Id);
}

//! The mole fractions of a point's amounts: each over their sum.
PerSpecies<double> FractionsOf(const PerSpecies<double>& amounts) {
    double total = 0;
    for (double amount : amounts)
        total += amount;
    PerSpecies<double> fractions{};
    for (int i = 0; i < SpeciesCount; ++i)
        fractions[i] = amounts[i] / total;
    return fractions;
}

} // namespace

bool ChartSweep::Run(const ChartRequest& request, const SweepInput& mainInput,
                     const SpeciesSettings& settings, const SweepOptions& options,
                     const std::atomic<bool>* stop) {
    Req = request;
    Settings = settings;
    const size_t width = request.Values.size();
    const auto points = static_cast<size_t>(request.Range.Points);
    Rows.clear();
    Rows.reserve(points);
    // Reserved whole: the rows' spans point into it.
    Numbers.clear();
    Numbers.reserve(points * width);
    PointOut.clear();
    PointOut.reserve(points);
    ValueOut.clear();
    ValueOut.reserve(points * width);
    std::vector<unsigned> valueBits;
    for (const SweepValue& value : request.Values)
        valueBits.push_back(ValueRangeBits(value));
    return RunSweep(
        request.Range, ChartInput(request, mainInput), settings, request.Values,
        [&](const SweepRow& row) {
            if (stop && stop->load(std::memory_order_relaxed))
                return false;
            SweepRow& kept = Rows.emplace_back(row);
            const bool hasValues = !row.Values.empty();
            kept.Values = {Numbers.data() + Numbers.size(), hasValues ? width : 0};
            if (!hasValues) {
                PointOut.push_back(false);
                ValueOut.insert(ValueOut.end(), width, false);
                return true;
            }
            Numbers.insert(Numbers.end(), row.Values.begin(), row.Values.end());
            const PerSpecies<unsigned> out =
                keld::OutOfRange(settings.PropertyData, settings, row.TemperatureK);
            const PerSpecies<double> fractions = FractionsOf(row.Amounts);
            // The mixture's values: the bits its species can move it by (SweepRow::OutOfRange).
            PointOut.push_back(AnyPresentOutOfRange(row.OutOfRange, fractions));
            unsigned present = 0;
            for (int i = 0; i < SpeciesCount; ++i)
                if (fractions[i] > 0.0)
                    present |= row.OutOfRange[i];
            for (size_t v = 0; v < width; ++v) {
                const SweepValue& value = request.Values[v];
                const unsigned bits = value.PerSpecies ? out[value.Species] : present;
                ValueOut.push_back((bits & valueBits[v]) != 0);
            }
            return true;
        },
        options);
}

void ChartSweep::Clear() {
    Rows.clear();
    Numbers.clear();
    PointOut.clear();
    ValueOut.clear();
}

double ChartSweep::Value(int v, std::int64_t k) const {
    const SweepRow& row = Rows[k];
    return row.Values.empty() ? std::numeric_limits<double>::quiet_NaN() : row.Values[v];
}

std::vector<std::pair<std::int64_t, std::int64_t>> ChartSweep::Segments() const {
    std::vector<std::pair<std::int64_t, std::int64_t>> segments;
    const std::int64_t n = Points();
    for (std::int64_t k = 0; k < n; ++k) {
        if (!HasValues(k))
            continue;
        if (!segments.empty() && segments.back().second == k - 1)
            segments.back().second = k;
        else
            segments.emplace_back(k, k);
    }
    return segments;
}

std::int64_t ChartSweep::NearestPoint(double x) const {
    const std::int64_t n = Points();
    if (n == 0)
        return -1;
    // The points run monotonically from Start to Stop: search the ascending order.
    const bool ascending = Rows.back().Swept >= Rows.front().Swept;
    auto below = [ascending](const SweepRow& row, double value) {
        return ascending ? row.Swept < value : row.Swept > value;
    };
    const auto it = std::lower_bound(Rows.begin(), Rows.end(), x, below);
    std::int64_t k = it - Rows.begin();
    if (k == n)
        return n - 1;
    if (k > 0 && std::abs(Rows[k - 1].Swept - x) <= std::abs(Rows[k].Swept - x))
        --k;
    return k;
}

bool ChartSweep::ValueOutOfRange(int v, std::int64_t k) const {
    return HasValues(k) && ValueOut[static_cast<size_t>(k) * Req.Values.size() + v];
}

std::vector<std::string> ChartSweep::OutOfRangeKeysAt(std::int64_t k) const {
    if (!OutOfRange(k))
        return {};
    const SweepRow& row = Rows[k];
    return OutOfRangeKeys(row.OutOfRange, FractionsOf(row.Amounts));
}

std::vector<ChartPiece> ChartSweep::Pieces(int v) const {
    std::vector<ChartPiece> pieces;
    for (const auto& [first, last] : Segments()) {
        for (std::int64_t k = first; k <= last;) {
            const bool out = ValueOutOfRange(v, k);
            std::int64_t end = k;
            while (end < last && ValueOutOfRange(v, end + 1) == out)
                ++end;
            if (out)
                pieces.push_back({std::max(first, k - 1), std::min(last, end + 1), true});
            else
                pieces.push_back({k, end, false});
            k = end + 1;
        }
    }
    return pieces;
}

std::vector<std::int64_t> ChartDrawnPoints(const ChartSweep& sweep, int v, const ChartPiece& piece,
                                           int columns, bool logarithmic) {
    std::vector<std::int64_t> drawn;
    const std::int64_t count = piece.Last - piece.First + 1;
    if (columns <= 0 || count <= 4 * static_cast<std::int64_t>(columns)) {
        for (std::int64_t k = piece.First; k <= piece.Last; ++k)
            drawn.push_back(k);
        return drawn;
    }
    const auto position = [&](std::int64_t k) {
        const double x = sweep.Row(k).Swept;
        return logarithmic ? std::log(std::abs(x)) : x;
    };
    const double origin = position(piece.First);
    const double span = position(piece.Last) - origin;
    // Points spaced evenly in the axis' terms: a span beyond the doubles counts them instead.
    const bool bySpan = std::isfinite(span) && span != 0;
    const auto columnOf = [&](std::int64_t k) {
        const double f = bySpan ? (position(k) - origin) / span
                                : static_cast<double>(k - piece.First) / static_cast<double>(count);
        return std::clamp(static_cast<int>(f * columns), 0, columns - 1);
    };
    std::int64_t first = piece.First, low = first, high = first, last = first;
    int column = columnOf(first);
    const auto flush = [&] {
        std::int64_t kept[4] = {first, low, high, last};
        std::sort(std::begin(kept), std::end(kept));
        for (std::int64_t k : kept)
            if (drawn.empty() || drawn.back() != k)
                drawn.push_back(k);
    };
    for (std::int64_t k = piece.First + 1; k <= piece.Last; ++k) {
        const int c = columnOf(k);
        if (c != column) {
            flush();
            column = c;
            first = low = high = k;
        }
        last = k;
        const double y = sweep.Value(v, k);
        if (y < sweep.Value(v, low))
            low = k;
        if (y > sweep.Value(v, high))
            high = k;
    }
    flush();
    return drawn;
}

namespace {

// The round number (1, 2 or 5 times a power of ten) nearest to value, or the next above it.
double RoundNumber(double value, bool nearest) {
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    const double f = value / power;
    double round = 10;
    if (nearest)
        round = f < 1.5 ? 1 : f < 3 ? 2 : f < 7 ? 5 : 10;
    else
        round = f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10;
    return round * power;
}

} // namespace

AxisRange NiceAxisRange(double low, double high) {
    if (!std::isfinite(low) || !std::isfinite(high) || low > high)
        return {};
    if (high == low) {
        const double pad = low == 0 ? 1 : std::abs(low) * 0.01;
        low -= pad;
        high += pad;
    }
    constexpr int Ticks = 5;
    const double step = RoundNumber(RoundNumber(high - low, false) / (Ticks - 1), true);
    AxisRange range;
    range.Min = std::floor(low / step) * step;
    range.Max = std::ceil(high / step) * step;
    range.TickCount = static_cast<int>(std::lround((range.Max - range.Min) / step)) + 1;
    return range;
}

AxisTicks NiceAxisTicks(double low, double high) {
    if (!std::isfinite(low) || !std::isfinite(high) || low >= high)
        return {std::isfinite(low) ? low : 0, 1};
    constexpr int Steps = 5;
    // Each end divided first: the span of two finite ends may be beyond the doubles.
    const double step = RoundNumber(high / Steps - low / Steps, true);
    return {std::ceil(low / step) * step, step};
}

std::string ChartValueCaption(const SweepValue& value) {
    if (!value.PerSpecies)
        return std::string(MixValues[value.Index].Caption);
    const std::string_view title = GridColumns[value.Index].Title;
    return std::string(title.substr(0, title.find('['))) + " " +
           std::string(SpeciesTable::ShortName(value.Species));
}

std::vector<int> ChartAxisOf(const std::vector<SweepValue>& values) {
    std::vector<int> axis;
    std::string_view units[2];
    int unitCount = 0;
    for (const SweepValue& value : values) {
        const std::string_view unit = SweepValueUnit(value);
        int a = -1;
        for (int u = 0; u < unitCount; ++u)
            if (units[u] == unit)
                a = u;
        if (a < 0 && unitCount < 2) {
            units[unitCount] = unit;
            a = unitCount++;
        }
        axis.push_back(a);
    }
    return axis;
}

bool ChartTakes(const std::vector<SweepValue>& values, const SweepValue& candidate) {
    std::vector<SweepValue> more = values;
    more.push_back(candidate);
    return ChartAxisOf(more).back() >= 0;
}

std::string ChartSweptUnit(const ChartRequest& request) {
    switch (request.Range.Variable) {
    case SweepVariable::Temperature:
        return "[" + std::string(TemperatureUnitNames[request.Unit]) + "]";
    case SweepVariable::Pressure:
        return "[" + std::string(PressureUnitNames[request.Unit]) + "]";
    case SweepVariable::Amount:
        break;
    }
    return {};
}

std::string ChartValueText(const ChartSweep& sweep, int v, std::int64_t k, const ConfigData& config,
                           char decimalSeparator) {
    if (!sweep.HasValues(k))
        return {};
    const SweepValue& value = sweep.Request().Values[v];
    const std::string& format = value.PerSpecies
                                    ? config.EachPropFormat[GridColumns[value.Index].FormatSlot]
                                    : config.MixPropFormat[MixValues[value.Index].FormatSlot];
    return FormatValue(format, sweep.Value(v, k), decimalSeparator);
}

std::string ChartCellText(const ChartSweep& sweep, std::int64_t k, int column,
                          const ConfigData& config, char decimalSeparator) {
    const SweepRow& row = sweep.Row(k);
    switch (column) {
    case 0:
        return GeneralText(row.Swept, decimalSeparator);
    case 1:
        return std::to_string(row.Code);
    case 2:
        return row.OverSaturated ? "1" : "0";
    default:
        return ChartValueText(sweep, column - ChartFixedColumns, k, config, decimalSeparator);
    }
}

namespace {

// The shapes of the cells of points [first, last) into found, one set per column.
void CollectShapes(const ChartSweep& sweep, std::int64_t first, std::int64_t last,
                   const ConfigData& config, char decimalSeparator, const std::atomic<bool>* stop,
                   std::vector<std::set<std::string>>& found) {
    const int columns = static_cast<int>(found.size());
    for (std::int64_t k = first; k < last; ++k) {
        if ((k - first) % 1024 == 0 && stop && stop->load(std::memory_order_relaxed))
            break;
        for (int column = 0; column < columns; ++column) {
            std::string text = ChartCellText(sweep, k, column, config, decimalSeparator);
            for (char& c : text)
                if (c >= '0' && c <= '9')
                    c = '0';
            found[column].insert(std::move(text));
        }
    }
}

// Points of a part of the shapes' work; fewer points are not worth a thread.
constexpr std::int64_t ShapePartPoints = 8192;

} // namespace

std::vector<std::vector<std::string>> ChartColumnShapes(const ChartSweep& sweep,
                                                        const ConfigData& config,
                                                        char decimalSeparator,
                                                        const std::atomic<bool>* stop) {
    constexpr size_t MaxShapes = 32;
    const int columns = ChartFixedColumns + static_cast<int>(sweep.Request().Values.size());
    // The texts of a long sweep cost more than its calculation: the points are shared out
    // among the cores, each part with sets of its own, joined at the end. A part whose thread
    // cannot start is done on this thread.
    const std::int64_t points = sweep.Points();
    const auto cores = static_cast<std::int64_t>(std::max(1u, std::thread::hardware_concurrency()));
    const std::int64_t parts =
        std::clamp<std::int64_t>(points / ShapePartPoints, 1, std::min<std::int64_t>(cores, 16));
    std::vector<std::vector<std::set<std::string>>> found(
        static_cast<size_t>(parts), std::vector<std::set<std::string>>(columns));
    auto collect = [&](std::int64_t part) {
        CollectShapes(sweep, points * part / parts, points * (part + 1) / parts, config,
                      decimalSeparator, stop, found[static_cast<size_t>(part)]);
    };
    {
        std::vector<std::jthread> threads;
        std::vector<std::int64_t> here = {0};
        for (std::int64_t part = 1; part < parts; ++part) {
            try {
                threads.emplace_back(collect, part);
            } catch (const std::system_error&) {
                here.push_back(part);
            }
        }
        for (const std::int64_t part : here)
            collect(part);
    }
    for (size_t part = 1; part < found.size(); ++part)
        for (int column = 0; column < columns; ++column)
            found[0][column].merge(found[part][column]);

    std::vector<std::vector<std::string>> shapes(columns);
    for (int column = 0; column < columns; ++column) {
        std::vector<std::string>& list = shapes[column];
        list.assign(found[0][column].begin(), found[0][column].end());
        std::stable_sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
            return a.size() > b.size();
        });
        if (list.size() > MaxShapes)
            list.resize(MaxShapes);
    }
    return shapes;
}

std::string ChartClipboardRows(const ChartSweep& sweep, char decimalSeparator) {
    std::string text;
    const auto width = static_cast<int>(sweep.Request().Values.size());
    for (std::int64_t k = 0; k < sweep.Points(); ++k) {
        const SweepRow& row = sweep.Row(k);
        text += GeneralText(row.Swept, decimalSeparator);
        text += '\t';
        text += std::to_string(row.Code);
        text += '\t';
        text += row.OverSaturated ? '1' : '0';
        for (int v = 0; v < width; ++v) {
            text += '\t';
            if (sweep.HasValues(k))
                text += GeneralText(sweep.Value(v, k), decimalSeparator);
        }
        text += '\n';
    }
    return text;
}

std::vector<SweepColumn> ChartCsvColumns(const ChartRequest& request) {
    std::vector<SweepColumn> columns;
    for (SweepColumn& column : DefaultSweepColumns(request.Range))
        if (column.Kind != SweepColumnKind::Value)
            columns.push_back(column);
    for (const SweepValue& value : request.Values) {
        SweepColumn& column = columns.emplace_back();
        column.Kind = SweepColumnKind::Value;
        column.Value = value;
    }
    return columns;
}

std::string ChartCsvText(const ChartSweep& sweep) {
    const std::vector<SweepColumn> columns = ChartCsvColumns(sweep.Request());
    std::string text;
    AppendCsvHeader(text, columns);
    for (std::int64_t k = 0; k < sweep.Points(); ++k)
        AppendCsvRow(text, sweep.Row(k), columns);
    return text;
}

} // namespace keld
