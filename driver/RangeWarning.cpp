// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/RangeWarning.h"

#include "engine/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace keld {

namespace {

constexpr char RangeFormat[] = KELD_TR_NOOP("keld", "：相関式の確認範囲 %.0f");
constexpr char RangeEndFormat[] = KELD_TR_NOOP("keld", "～%.0f K の外です");
constexpr std::string_view NoRangeText =
    KELD_TR_NOOP("keld", "：相関式が確認できた温度範囲がありません");
constexpr std::string_view NotCheckedText =
    KELD_TR_NOOP("keld", "：参照データがなく、この温度では確認していません");
constexpr std::string_view OtherMethodText =
    KELD_TR_NOOP("keld", "（もう一方の計算方法では範囲内です）");
constexpr std::string_view OtherDataSetText =
    KELD_TR_NOOP("keld", "（もう一方の物性データでは範囲内です）");
//! Tooltip of a physically impossible value of a species with an amount, whose run fails.
constexpr std::string_view ImpossiblePresentValueTip =
    KELD_TR_NOOP("keld", "物理的にありえない値です（混合計算ができません）");

struct PropertyName {
    RangeBits Bit;
    MixValueId Caption; // the mixture value of the same name gives the caption
};
constexpr PropertyName PropertyNames[] = {
    {OutCp, MixValueId::Cp},
    {OutEnthalpy, MixValueId::Enthalpy},
    {OutConductivity, MixValueId::Conductivity},
    {OutViscosity, MixValueId::Viscosity},
};

CorrelationKind KindOf(const SpeciesSettings& settings, int species, RangeBits bit) {
    return KindOfProperty(settings, species, bit);
}

constexpr RangeBits Properties[] = {OutCp, OutEnthalpy, OutConductivity, OutViscosity};

double ToleranceOf(RangeBits property) {
    switch (property) {
    case OutConductivity:
        return ConductivityTolerance;
    case OutViscosity:
        return ViscosityTolerance;
    default:
        return ThermoTolerance;
    }
}

// The change that species i's error e can make in the mixture value of property (relative;
// the enthalpy's relative to max(|H|, 500 K cp) of the mixture). cpSum = sum x_j Cp_j and hSum =
// sum x_j H_j, in index order, summed once by the caller for the heat capacity and enthalpy.
double MixtureError(const PropertyState& state, int i, RangeBits property, double e, double cpSum,
                    double hSum) {
    if (!(e < std::numeric_limits<double>::infinity()))
        return e;
    const auto& x = state.MoleFraction;
    switch (property) {
    case OutCp:
        return e * x[i] * state.Cp[i] / cpSum;
    case OutEnthalpy: {
        const double own = std::max(std::abs(state.Enthalpy[i]), EnthalpyFloorK * state.Cp[i]);
        return e * x[i] * own / std::max(std::abs(hSum), EnthalpyFloorK * cpSum);
    }
    case OutConductivity:
        // Linear in lambda_i: exact.
        return e * ConductivitySensitivity(state, i);
    case OutViscosity:
        // First order in mu_i, widened by (1 + e) for the curvature of Wilke's phi.
        return e * (1.0 + e) * std::abs(ViscositySensitivity(state, i));
    }
    return e;
}

} // namespace

void MixtureRangeOf(const PropertyState& state, const SpeciesSettings& settings,
                    bool mixtureComputed, RangeFlags& flags) {
    const DataSet dataSet = settings.PropertyData;
    const double t = state.Temperature;
    const auto& x = state.MoleFraction;
    flags.Mixture = {};
    flags.MixtureNotChecked = {};
    // The properties that some species with an amount has outside its range: the others have
    // nothing to weigh, and most states have none.
    unsigned outside = 0;
    for (int i = 0; i < SpeciesCount; ++i)
        outside |= x[i] > 0.0 ? flags.Species[i] : 0u;
    if (outside == 0)
        return;
    double cpSum = 0, hSum = 0;
    if (mixtureComputed && (outside & (OutCp | OutEnthalpy)))
        for (int j = 0; j < SpeciesCount; ++j) {
            cpSum += x[j] * state.Cp[j];
            hSum += x[j] * state.Enthalpy[j];
        }
    for (RangeBits property : Properties) {
        if (!(outside & property))
            continue;
        // Every change is positive, zero, infinite or NaN: a sum beyond the tolerance (or NaN)
        // stays beyond it whatever is added, and the changes not yet added are not computed.
        const double tolerance = ToleranceOf(property);
        double off = 0, unchecked = 0;
        for (int i = 0; i < SpeciesCount; ++i) {
            if (!(x[i] > 0.0) || !(flags.Species[i] & property))
                continue;
            const bool notChecked = flags.NotChecked[i] & property;
            double& sum = notChecked ? unchecked : off;
            if (!(sum <= tolerance))
                continue;
            const double e =
                notChecked ? 1.0 : ErrorBoundAt(dataSet, i, KindOf(settings, i, property), t);
            sum += mixtureComputed ? MixtureError(state, i, property, e, cpSum, hSum)
                                   : std::numeric_limits<double>::infinity();
        }
        for (int i = 0; i < SpeciesCount; ++i) {
            if (!(x[i] > 0.0) || !(flags.Species[i] & property))
                continue;
            const bool notChecked = flags.NotChecked[i] & property;
            if (!notChecked && !(off <= tolerance))
                flags.Mixture[i] |= property;
            if (notChecked && !(unchecked <= tolerance))
                flags.MixtureNotChecked[i] |= property;
        }
    }
}

RangeFlags RangeFlagsOf(const PropertyState& state, const SpeciesSettings& settings,
                        bool mixtureComputed) {
    RangeFlags flags;
    flags.Species = OutOfRange(settings.PropertyData, settings, state.Temperature);
    flags.NotChecked =
        NotCheckedBits(settings.PropertyData, settings, state.Temperature, flags.Species);
    MixtureRangeOf(state, settings, mixtureComputed, flags);
    return flags;
}

bool AnyPresentOutOfRange(const PerSpecies<unsigned>& outOfRange,
                          const PerSpecies<double>& moleFraction) {
    for (int i = 0; i < SpeciesCount; ++i)
        if (moleFraction[i] > 0.0 && outOfRange[i] != 0)
            return true;
    return false;
}

unsigned GridColumnRangeBits(GridColumn column) {
    switch (column) {
    case GridColumn::Cp:
        return OutCp;
    case GridColumn::Conductivity:
        return OutConductivity;
    case GridColumn::Viscosity:
        return OutViscosity;
    case GridColumn::Prandtl:
        return OutCp | OutConductivity | OutViscosity;
    case GridColumn::Enthalpy:
        return OutEnthalpy;
    default:
        return 0;
    }
}

unsigned MixValueRangeBits(MixValueId value) {
    switch (value) {
    case MixValueId::Cp:
    case MixValueId::PrandtlEucken:
        return OutCp;
    case MixValueId::Conductivity:
        return OutConductivity;
    case MixValueId::Viscosity:
    case MixValueId::KinematicViscosity:
        return OutViscosity;
    case MixValueId::Prandtl:
        return OutCp | OutConductivity | OutViscosity;
    case MixValueId::Enthalpy:
        return OutEnthalpy;
    default:
        return 0;
    }
}

std::string RangeTip(DataSet dataSet, const SpeciesSettings& settings, int species, unsigned bits,
                     double temperatureK, Language language) {
    std::string tip;
    for (const PropertyName& property : PropertyNames) {
        if (!(bits & property.Bit))
            continue;
        if (!tip.empty())
            tip += '\n';
        tip += SpeciesTable::ShortName(species);
        tip += ' ';
        tip += Translate(MixValueOf(property.Caption).Caption, language);
        const TemperatureRange range =
            CorrelationRange(dataSet, species, KindOf(settings, species, property.Bit));
        if (NotChecked(dataSet, species, KindOf(settings, species, property.Bit), temperatureK)) {
            tip += Translate(NotCheckedText, language);
        } else if (range.Tmin <= range.Tmax) {
            tip += FormatValue(Translate(RangeFormat, language), range.Tmin, '.');
            tip += FormatValue(Translate(RangeEndFormat, language), range.Tmax, '.');
        } else {
            tip += Translate(NoRangeText, language);
        }
        const unsigned covered =
            AlternativesCovering(dataSet, settings, species, property.Bit, temperatureK);
        if (covered & CoveredByOtherMethod)
            tip += Translate(OtherMethodText, language);
        if (covered & CoveredByOtherDataSet)
            tip += Translate(OtherDataSetText, language);
    }
    return tip;
}

bool IsImpossibleCell(const PropertyState& state, int species, GridColumn column) {
    switch (column) {
    case GridColumn::Cp:
    case GridColumn::Conductivity:
    case GridColumn::Viscosity:
    case GridColumn::Prandtl:
        return !((state.*GridColumnOf(column).Member)[species] > 0.0);
    default:
        return false;
    }
}

RangeMarks RangeMarksOf(const PropertyState& state, const SpeciesSettings& settings,
                        const RangeFlags& flags, Language language) {
    const PerSpecies<unsigned>& outOfRange = flags.Species;
    RangeMarks marks;
    const double t = state.Temperature;
    std::array<std::string, MixPropCount>& mix = marks.Mix;
    for (int i = 0; i < SpeciesCount; ++i) {
        const bool present = state.MoleFraction[i] > 0.0;
        if (outOfRange[i] != 0) {
            for (const GridColumnInfo& column : GridColumns) {
                const unsigned bits = outOfRange[i] & GridColumnRangeBits(column.Id);
                if (bits)
                    marks.Grid[i][static_cast<int>(column.Id)] =
                        RangeTip(settings.PropertyData, settings, i, bits, t, language);
            }
            if (present) {
                for (const MixValueInfo& value : MixValues) {
                    const unsigned bits = (flags.Mixture[i] | flags.MixtureNotChecked[i]) &
                                          MixValueRangeBits(value.Id);
                    if (!bits)
                        continue;
                    std::string& tip = mix[static_cast<int>(value.Id)];
                    if (!tip.empty())
                        tip += '\n';
                    tip += RangeTip(settings.PropertyData, settings, i, bits, t, language);
                }
            }
        }
        for (const GridColumnInfo& column : GridColumns)
            if (IsImpossibleCell(state, i, column.Id))
                marks.Grid[i][static_cast<int>(column.Id)] = std::string(
                    Translate(present ? ImpossiblePresentValueTip : ImpossibleValueTip, language));
    }
    return marks;
}

} // namespace keld
