// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CorrelationRanges.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace keld {

namespace {

TemperatureRange RangeOfProperty(DataSet dataSet, const SpeciesSettings& settings, int species,
                                 RangeBits property) {
    return CorrelationRange(dataSet, species, KindOfProperty(settings, species, property));
}

constexpr RangeBits Properties[] = {OutCp, OutEnthalpy, OutConductivity, OutViscosity};

// The ranges of a data set by kind ([kind][species]), for OutOfRange.
struct RangeTests {
    double Tmin[CorrelationKindCount][SpeciesCount];
    double Tmax[CorrelationKindCount][SpeciesCount];

    explicit RangeTests(const PerSpecies<KindRanges>& table) {
        for (int k = 0; k < CorrelationKindCount; ++k)
            for (int i = 0; i < SpeciesCount; ++i) {
                Tmin[k][i] = table[i][k].Tmin;
                Tmax[k][i] = table[i][k].Tmax;
            }
    }

    //! 1 when t (not NaN, not -0) is outside [tmin, tmax], 0 inside: tmin <= t exactly when
    //! t - tmin is not negative, and t <= tmax when tmax - t is not; the sign bits of the
    //! differences, unlike comparisons, vectorise.
    static std::uint64_t Outside(double tmin, double tmax, double t) {
        return (std::bit_cast<std::uint64_t>(t - tmin) | std::bit_cast<std::uint64_t>(tmax - t)) >>
               63;
    }

    //! Outside of the range of a kind of species i.
    std::uint64_t Outside(CorrelationKind kind, int i, double t) const {
        const int k = static_cast<int>(kind);
        return Outside(Tmin[k][i], Tmax[k][i], t);
    }

    //! The bound of kind a where mask has all bits set, of kind b where it has none.
    static double Pick(std::uint64_t mask,
                       const double (&bounds)[CorrelationKindCount][SpeciesCount],
                       CorrelationKind a, CorrelationKind b, int i) {
        return std::bit_cast<double>(
            (std::bit_cast<std::uint64_t>(bounds[static_cast<int>(a)][i]) & mask) |
            (std::bit_cast<std::uint64_t>(bounds[static_cast<int>(b)][i]) & ~mask));
    }

    //! Outside every range: a temperature that is not a number.
    static PerSpecies<unsigned> NotANumber() {
        PerSpecies<unsigned> bits;
        bits.fill(OutCp | OutEnthalpy | OutConductivity | OutViscosity);
        return bits;
    }
};

const RangeTests StandardTests(StandardRanges), WideTests(WideRanges);

// NotChecked of a data set by kind and species, for NotCheckedBits: the range, and which of
// its sides end unchecked (a side that ends with its reference, or every side where no
// reference exists at all).
struct CheckTests {
    TemperatureRange Range[SpeciesCount][CorrelationKindCount];
    bool BelowUnchecked[SpeciesCount][CorrelationKindCount];
    bool AboveUnchecked[SpeciesCount][CorrelationKindCount];

    CheckTests(const PerSpecies<KindRanges>& ranges, const PerSpecies<KindRanges>& spans) {
        for (int i = 0; i < SpeciesCount; ++i)
            for (int k = 0; k < CorrelationKindCount; ++k) {
                const TemperatureRange range = ranges[i][k], span = spans[i][k];
                const bool noReference = span.Tmin > span.Tmax;
                const bool offAllOver = range.Tmin > range.Tmax;
                Range[i][k] = range;
                BelowUnchecked[i][k] = noReference || (!offAllOver && range.Tmin == span.Tmin);
                AboveUnchecked[i][k] = noReference || (!offAllOver && range.Tmax == span.Tmax);
            }
    }

    //! NotChecked(dataSet, species, kind, t).
    bool NotChecked(int species, CorrelationKind kind, double t) const {
        const int k = static_cast<int>(kind);
        const TemperatureRange range = Range[species][k];
        if (range.Contains(t) || !(t >= LowestJudgedTemperature))
            return false;
        // Outside an empty range t is below its Tmin or above its Tmax, or both: where no
        // reference exists, both sides are unchecked, and with a reference neither.
        return (t < range.Tmin && BelowUnchecked[species][k]) ||
               (t > range.Tmax && AboveUnchecked[species][k]);
    }
};

const CheckTests StandardChecks(StandardRanges, StandardReferenceSpans),
    WideChecks(WideRanges, WideReferenceSpans);
constexpr const char* PropertyKeys[] = {"cp", "enthalpy", "conductivity", "viscosity"};

} // namespace

TemperatureRange CorrelationRange(DataSet dataSet, int species, CorrelationKind kind) {
    const auto& table = dataSet == DataSet::Wide ? WideRanges : StandardRanges;
    return table[species][static_cast<int>(kind)];
}

TemperatureRange ReferenceSpan(DataSet dataSet, int species, CorrelationKind kind) {
    const auto& table = dataSet == DataSet::Wide ? WideReferenceSpans : StandardReferenceSpans;
    return table[species][static_cast<int>(kind)];
}

bool NotChecked(DataSet dataSet, int species, CorrelationKind kind, double temperatureK) {
    const TemperatureRange range = CorrelationRange(dataSet, species, kind);
    const TemperatureRange span = ReferenceSpan(dataSet, species, kind);
    if (range.Contains(temperatureK) || !(temperatureK >= LowestJudgedTemperature))
        return false;
    if (span.Tmin > span.Tmax)
        return true; // no reference at all
    if (range.Tmin > range.Tmax)
        return false; // a reference, and the correlation off all over it
    // A side of the range that ends with its reference ends unchecked.
    return (temperatureK < range.Tmin && range.Tmin == span.Tmin) ||
           (temperatureK > range.Tmax && range.Tmax == span.Tmax);
}

double ErrorBoundAt(DataSet dataSet, int species, CorrelationKind kind, double temperatureK) {
    const TemperatureRange range = CorrelationRange(dataSet, species, kind);
    if (range.Contains(temperatureK))
        return 0.0;
    const TemperatureRange span = ReferenceSpan(dataSet, species, kind);
    if (NotChecked(dataSet, species, kind, temperatureK) || !span.Contains(temperatureK))
        return std::numeric_limits<double>::infinity();
    const auto& table = dataSet == DataSet::Wide ? WideErrorBounds : StandardErrorBounds;
    const ErrorBound bound = table[species][static_cast<int>(kind)];
    if (range.Tmin > range.Tmax)
        return std::max(bound.Below, bound.Above);
    return temperatureK < range.Tmin ? bound.Below : bound.Above;
}

CorrelationKind KindOfProperty(const SpeciesSettings& settings, int species, RangeBits property) {
    switch (property) {
    case OutCp:
        return CpKind(settings, species);
    case OutEnthalpy:
        return EnthalpyKind(settings, species);
    case OutConductivity:
        return CorrelationKind::Conductivity;
    case OutViscosity:
        break;
    }
    return CorrelationKind::Viscosity;
}

PerSpecies<unsigned> NotCheckedBits(DataSet dataSet, const SpeciesSettings& settings,
                                    double temperatureK, const PerSpecies<unsigned>& outOfRange) {
    // Every recalculation asks: the tests of NotChecked from tables, without its calls.
    const CheckTests& checks = dataSet == DataSet::Wide ? WideChecks : StandardChecks;
    PerSpecies<unsigned> bits{};
    for (int i = 0; i < SpeciesCount; ++i)
        for (RangeBits property : Properties)
            if ((outOfRange[i] & property) &&
                checks.NotChecked(i, KindOfProperty(settings, i, property), temperatureK))
                bits[i] |= property;
    return bits;
}

CorrelationKind CpKind(const SpeciesSettings& settings, int species) {
    return settings.SpecHeatMethod[species] != 0 ? CorrelationKind::CpCubic
                                                 : CorrelationKind::CpDerivative;
}

CorrelationKind EnthalpyKind(const SpeciesSettings& settings, int species) {
    return settings.EnthalpyMethod[species] != 0 ? CorrelationKind::EnthalpyIntegral
                                                 : CorrelationKind::EnthalpyCorrelation;
}

PerSpecies<unsigned> OutOfRange(DataSet dataSet, const SpeciesSettings& settings,
                                double temperatureK) {
    // Every recalculation asks: RangeOfProperty's tests for all species in loops that vectorise.
    if (std::isnan(temperatureK))
        return RangeTests::NotANumber();
    const RangeTests& tests = dataSet == DataSet::Wide ? WideTests : StandardTests;
    std::uint64_t cpCubic[SpeciesCount], hIntegral[SpeciesCount], bits[SpeciesCount];
    for (int i = 0; i < SpeciesCount; ++i) {
        cpCubic[i] = -static_cast<std::uint64_t>(CpKind(settings, i) == CorrelationKind::CpCubic);
        hIntegral[i] = -static_cast<std::uint64_t>(EnthalpyKind(settings, i) ==
                                                   CorrelationKind::EnthalpyIntegral);
    }
    const double t = temperatureK + 0.0; // -0 as +0: no difference below is -0 then
    for (int i = 0; i < SpeciesCount; ++i) {
        using enum CorrelationKind;
        const std::uint64_t cp = RangeTests::Outside(
            RangeTests::Pick(cpCubic[i], tests.Tmin, CpCubic, CpDerivative, i),
            RangeTests::Pick(cpCubic[i], tests.Tmax, CpCubic, CpDerivative, i), t);
        const std::uint64_t h = RangeTests::Outside(
            RangeTests::Pick(hIntegral[i], tests.Tmin, EnthalpyIntegral, EnthalpyCorrelation, i),
            RangeTests::Pick(hIntegral[i], tests.Tmax, EnthalpyIntegral, EnthalpyCorrelation, i),
            t);
        bits[i] = cp * OutCp | h * OutEnthalpy |
                  tests.Outside(Conductivity, i, t) * OutConductivity |
                  tests.Outside(Viscosity, i, t) * OutViscosity;
    }
    PerSpecies<unsigned> result;
    for (int i = 0; i < SpeciesCount; ++i)
        result[i] = static_cast<unsigned>(bits[i]);
    return result;
}

std::vector<std::string> OutOfRangeKeys(const PerSpecies<unsigned>& outOfRange,
                                        const PerSpecies<double>& moleFraction) {
    std::vector<std::string> keys;
    for (int i = 0; i < SpeciesCount; ++i) {
        if (!(moleFraction[i] > 0.0))
            continue;
        for (int k = 0; k < 4; ++k)
            if (outOfRange[i] & Properties[k])
                keys.push_back(std::string(PropertyKeys[k]) + ":" +
                               std::string(SpeciesTable::ShortName(i)));
    }
    return keys;
}

unsigned AlternativesCovering(DataSet dataSet, const SpeciesSettings& settings, int species,
                              RangeBits property, double temperatureK) {
    unsigned cover = 0;
    if (dataSet == DataSet::Standard && (property == OutCp || property == OutEnthalpy)) {
        SpeciesSettings other = settings;
        auto& method = property == OutCp ? other.SpecHeatMethod : other.EnthalpyMethod;
        method[species] = method[species] != 0 ? 0 : 1;
        if (RangeOfProperty(dataSet, other, species, property).Contains(temperatureK))
            cover |= CoveredByOtherMethod;
    }
    const DataSet otherSet = dataSet == DataSet::Wide ? DataSet::Standard : DataSet::Wide;
    if (RangeOfProperty(otherSet, settings, species, property).Contains(temperatureK))
        cover |= CoveredByOtherDataSet;
    return cover;
}

} // namespace keld
