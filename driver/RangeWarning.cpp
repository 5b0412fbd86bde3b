// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/RangeWarning.h"

#include "engine/NumberText.h"

namespace keld {

namespace {

constexpr char RangeFormat[] = KELD_TR_NOOP("keld", "：相関式の確認範囲 %.0f");
constexpr char RangeEndFormat[] = KELD_TR_NOOP("keld", "～%.0f K の外です");
constexpr std::string_view NoRangeText =
    KELD_TR_NOOP("keld", "：相関式が確認できた温度範囲がありません");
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
    switch (bit) {
    case OutCp:
        return CpKind(settings, species);
    case OutEnthalpy:
        return EnthalpyKind(settings, species);
    case OutConductivity:
        return CorrelationKind::Conductivity;
    default:
        return CorrelationKind::Viscosity;
    }
}

} // namespace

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
        if (range.Tmin <= range.Tmax) {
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
                        const PerSpecies<unsigned>& outOfRange, Language language) {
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
                    const unsigned bits = outOfRange[i] & MixValueRangeBits(value.Id);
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
