#include "tools/PropertyChart.h"

#include "driver/CalcDriver.h"
#include "engine/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

void ChartSweep::Run(const ChartRequest& request, const SweepInput& mainInput,
                     const SpeciesSettings& settings, const SweepOptions& options) {
    Req = request;
    const size_t width = request.Values.size();
    const auto points = static_cast<size_t>(request.Range.Points);
    Rows.clear();
    Rows.reserve(points);
    // Reserved whole: the rows' spans point into it.
    Numbers.clear();
    Numbers.reserve(points * width);
    RunSweep(
        request.Range, ChartInput(request, mainInput), settings, request.Values,
        [&](const SweepRow& row) {
            SweepRow& kept = Rows.emplace_back(row);
            const bool hasValues = !row.Values.empty();
            kept.Values = {Numbers.data() + Numbers.size(), hasValues ? width : 0};
            if (hasValues)
                Numbers.insert(Numbers.end(), row.Values.begin(), row.Values.end());
            return true;
        },
        options);
}

void ChartSweep::Clear() {
    Rows.clear();
    Numbers.clear();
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
