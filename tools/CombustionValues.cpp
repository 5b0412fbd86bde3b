// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/CombustionValues.h"

#include "engine/NumberText.h"
#include "engine/PropertyState.h"

#include <cstdio>

namespace keld {

namespace {

using Input = CombustionInput;
using Result = CombustionResult;
using Maybe = std::optional<double>;

constexpr Maybe Air(const Result& r, double v) {
    return r.AirSet ? Maybe(v) : std::nullopt;
}
constexpr Maybe Heat(const Result& r, double v) {
    return r.HeatingSet ? Maybe(v) : std::nullopt;
}
constexpr Maybe Flue(const Result& r, double v) {
    return r.FlueSet ? Maybe(v) : std::nullopt;
}
constexpr Maybe Stack(const Result& r, double v) {
    return r.StackSet ? Maybe(v) : std::nullopt;
}

} // namespace

const std::array<CombustionValue, CombustionValueCount> CombustionValues = {{
    {"air_ratio", KELD_TR_NOOP("keld", "空気比 λ"), "", CombustionGroup::Air,
     [](const Input&, const Result& r) { return Air(r, r.AirRatio); }},
    {"stoichiometric_o2_mol_per_mol", KELD_TR_NOOP("keld", "理論酸素量"), "mol/mol",
     CombustionGroup::Air, [](const Input&, const Result& r) { return Air(r, r.StoichO2); }},
    {"stoichiometric_air_mol_per_mol", KELD_TR_NOOP("keld", "理論空気量（乾き）"), "mol/mol",
     CombustionGroup::Air, [](const Input&, const Result& r) { return Air(r, r.StoichAir); }},
    {"stoichiometric_air_kg_per_kg", KELD_TR_NOOP("keld", "理論空気量（乾き）"), "kg/kg",
     CombustionGroup::Air, [](const Input&, const Result& r) { return Air(r, r.StoichAirMass); }},
    {"stoichiometric_air_m3_per_m3", KELD_TR_NOOP("keld", "理論空気量（乾き）"), "m3N/m3N",
     CombustionGroup::Air, [](const Input&, const Result& r) { return Air(r, r.StoichAirVolume); }},
    {"air_mol_per_mol", KELD_TR_NOOP("keld", "実際空気量（湿り）"), "mol/mol", CombustionGroup::Air,
     [](const Input&, const Result& r) { return Air(r, r.DryAir + r.AirWater); }},
    {"air_kg_per_kg", KELD_TR_NOOP("keld", "実際空気量（湿り）"), "kg/kg", CombustionGroup::Air,
     [](const Input&, const Result& r) { return Air(r, r.AirMass); }},
    {"air_m3_per_m3", KELD_TR_NOOP("keld", "実際空気量（湿り）"), "m3N/m3N", CombustionGroup::Air,
     [](const Input&, const Result& r) { return Air(r, r.AirVolume); }},
    {"hhv_kj_per_mol", KELD_TR_NOOP("keld", "高発熱量"), "kJ/mol", CombustionGroup::Heat,
     [](const Input&, const Result& r) { return Heat(r, r.Heating.GrossMolar); }},
    {"lhv_kj_per_mol", KELD_TR_NOOP("keld", "低発熱量"), "kJ/mol", CombustionGroup::Heat,
     [](const Input&, const Result& r) { return Heat(r, r.Heating.NetMolar); }},
    {"hhv_mj_per_kg", KELD_TR_NOOP("keld", "高発熱量"), "MJ/kg", CombustionGroup::Heat,
     [](const Input&, const Result& r) { return Heat(r, r.Heating.GrossMass); }},
    {"lhv_mj_per_kg", KELD_TR_NOOP("keld", "低発熱量"), "MJ/kg", CombustionGroup::Heat,
     [](const Input&, const Result& r) { return Heat(r, r.Heating.NetMass); }},
    {"hhv_mj_per_m3", KELD_TR_NOOP("keld", "高発熱量（実在気体、計量基準）"), "MJ/m3",
     CombustionGroup::Heat,
     [](const Input&, const Result& r) { return Heat(r, r.Heating.GrossVolume); }},
    {"lhv_mj_per_m3", KELD_TR_NOOP("keld", "低発熱量（実在気体、計量基準）"), "MJ/m3",
     CombustionGroup::Heat,
     [](const Input&, const Result& r) { return Heat(r, r.Heating.NetVolume); }},
    {"hhv_mj_per_m3_ideal", KELD_TR_NOOP("keld", "高発熱量（理想気体、計量基準）"), "MJ/m3",
     CombustionGroup::Heat,
     [](const Input&, const Result& r) { return Heat(r, r.Heating.GrossIdealVolume); }},
    {"lhv_mj_per_m3_ideal", KELD_TR_NOOP("keld", "低発熱量（理想気体、計量基準）"), "MJ/m3",
     CombustionGroup::Heat,
     [](const Input&, const Result& r) { return Heat(r, r.Heating.NetIdealVolume); }},
    {"hhv_mj_per_nm3", KELD_TR_NOOP("keld", "高発熱量（ノルマル 0 ℃）"), "MJ/m3N",
     CombustionGroup::Heat,
     [](const Input&, const Result& r) { return Heat(r, r.Heating.GrossNormal); }},
    {"lhv_mj_per_nm3", KELD_TR_NOOP("keld", "低発熱量（ノルマル 0 ℃）"), "MJ/m3N",
     CombustionGroup::Heat,
     [](const Input&, const Result& r) { return Heat(r, r.Heating.NetNormal); }},
    {"hhv_mj_per_sm3", KELD_TR_NOOP("keld", "高発熱量（標準 15 ℃）"), "MJ/m3S",
     CombustionGroup::Heat,
     [](const Input&, const Result& r) { return Heat(r, r.Heating.GrossStandard); }},
    {"lhv_mj_per_sm3", KELD_TR_NOOP("keld", "低発熱量（標準 15 ℃）"), "MJ/m3S",
     CombustionGroup::Heat,
     [](const Input&, const Result& r) { return Heat(r, r.Heating.NetStandard); }},
    {"compression_factor", KELD_TR_NOOP("keld", "圧縮係数 Z"), "", CombustionGroup::Heat,
     [](const Input&, const Result& r) { return Heat(r, r.Heating.CompressionFactor); }},
    {"relative_density", KELD_TR_NOOP("keld", "比重（実在気体）"), "", CombustionGroup::Heat,
     [](const Input&, const Result& r) { return Heat(r, r.Heating.RelativeDensity); }},
    {"relative_density_ideal", KELD_TR_NOOP("keld", "比重（理想気体）"), "", CombustionGroup::Heat,
     [](const Input&, const Result& r) { return Heat(r, r.Heating.RelativeDensityIdeal); }},
    {"wobbe_gross_mj_per_m3", KELD_TR_NOOP("keld", "総ウォッベ指数"), "MJ/m3",
     CombustionGroup::Heat,
     [](const Input&, const Result& r) { return Heat(r, r.Heating.WobbeGross); }},
    {"wobbe_net_mj_per_m3", KELD_TR_NOOP("keld", "真ウォッベ指数"), "MJ/m3", CombustionGroup::Heat,
     [](const Input&, const Result& r) { return Heat(r, r.Heating.WobbeNet); }},
    {"flue_gas_mol_per_mol", KELD_TR_NOOP("keld", "排ガス量（湿り）"), "mol/mol",
     CombustionGroup::Flue, [](const Input&, const Result& r) { return Flue(r, r.FlueTotal); }},
    {"flue_gas_dry_mol_per_mol", KELD_TR_NOOP("keld", "排ガス量（乾き）"), "mol/mol",
     CombustionGroup::Flue, [](const Input&, const Result& r) { return Flue(r, r.FlueDryTotal); }},
    {"flue_gas_kg_per_kg", KELD_TR_NOOP("keld", "排ガス量（湿り）"), "kg/kg", CombustionGroup::Flue,
     [](const Input&, const Result& r) { return Flue(r, r.FlueMassPerFuel); }},
    {"co2max_percent", KELD_TR_NOOP("keld", "最大CO2濃度（乾き）"), "%", CombustionGroup::Flue,
     [](const Input&, const Result& r) { return Flue(r, r.Co2MaxPercent); }},
    {"flue_gas_dew_point_c", KELD_TR_NOOP("keld", "排ガスの露点"), "℃", CombustionGroup::Flue,
     [](const Input&, const Result& r) { return r.FlueSet ? r.DewPointC : std::nullopt; }},
    {"flame_temperature_complete_k", KELD_TR_NOOP("keld", "断熱火炎温度（完全燃焼）"), "K",
     CombustionGroup::Flue,
     [](const Input&, const Result& r) { return r.FlueSet ? r.FlameCompleteK : std::nullopt; }},
    {"flame_temperature_equilibrium_k", KELD_TR_NOOP("keld", "断熱火炎温度（化学平衡）"), "K",
     CombustionGroup::Equilibrium,
     [](const Input&,
        const Result& r) { return r.EquilibriumSet ? Maybe(r.FlameEquilibriumK) : std::nullopt; }},
    {"stack_loss_net_percent", KELD_TR_NOOP("keld", "排ガス損失（低発熱量基準）"), "%",
     CombustionGroup::Stack,
     [](const Input&, const Result& r) { return Stack(r, r.StackLossNetPercent); }},
    {"stack_loss_gross_percent", KELD_TR_NOOP("keld", "排ガス損失（高発熱量基準）"), "%",
     CombustionGroup::Stack,
     [](const Input&, const Result& r) { return Stack(r, r.StackLossGrossPercent); }},
    {"efficiency_net_percent", KELD_TR_NOOP("keld", "効率（低発熱量基準）"), "%",
     CombustionGroup::Stack,
     [](const Input&, const Result& r) { return Stack(r, r.EfficiencyNetPercent); }},
    {"condensed_water_percent", KELD_TR_NOOP("keld", "凝縮する水の割合"), "%",
     CombustionGroup::Stack,
     [](const Input&, const Result& r) { return Stack(r, r.CondensedShare); }},
    {"latent_recoverable_net_percent", KELD_TR_NOOP("keld", "凝縮で回収できる潜熱（低発熱量比）"),
     "%", CombustionGroup::Stack,
     [](const Input&, const Result& r) { return Stack(r, r.LatentNetPercent); }},
}};

std::string_view CombustionBlankReason(const CombustionValue& value, const CombustionInput& in,
                                       const CombustionResult& r) {
    if (value.Read(in, r))
        return {};
    switch (value.Group) {
    case CombustionGroup::Flue:
        if (r.AirSet && !r.FlueSet)
            return KELD_TR_NOOP("keld", "完全燃焼の値は空気比1以上で求まります");
        if (r.FlueSet && value.Key == "flue_gas_dew_point_c")
            return KELD_TR_NOOP("keld", "排ガスに水がないか、露点が求まりません");
        break;
    case CombustionGroup::Stack:
        if (r.AirSet && !r.FlueSet)
            return KELD_TR_NOOP("keld", "完全燃焼の値は空気比1以上で求まります");
        if (r.FlueSet && !in.StackTemperatureK)
            return CombustionStatusText(CombustionStatus::NoStack);
        break;
    default:
        break;
    }
    return CombustionStatusText(r.Status);
}

bool ReadCombustionTexts(const std::optional<CalcInputValues>& main, const CombustionTexts& t,
                         char separator, CombustionInput& in) {
    if (!main)
        return false;
    const double total = TotalAmount(main->Amounts);
    for (int i = 0; i < SpeciesCount; ++i)
        in.Fuel[i] = total > 0.0 ? main->Amounts[i] / total : main->Amounts[i];
    in.PressurePa = PressureToPa(main->Pressure, main->PressureUnit);
    in.FuelTemperatureK = TemperatureToK(main->Temperature, main->TemperatureUnit);
    double o2 = 0, air = 0, humidity = 0, amount = 0, stack = 0;
    if (!TryParseNumber(t.OxidizerO2Percent, separator, o2) ||
        !TryParseNumber(t.AirTemperatureC, separator, air) ||
        !TryParseNumber(t.Humidity, separator, humidity) ||
        !TryParseNumber(t.AirValue, separator, amount))
        return false;
    const bool stackGiven = t.StackC.find_first_not_of(' ') != std::string::npos;
    if (stackGiven && !TryParseNumber(t.StackC, separator, stack))
        return false;
    in.OxidizerO2 = o2 * 0.01;
    in.AirTemperatureK = air + ZeroCelsius;
    in.Humidity = t.HumidityUnit == 1 ? HumidityUnit::GramsPerKg : HumidityUnit::RelativePercent;
    in.HumidityValue = humidity;
    in.Amount = t.AirAmount == 1 ? AirAmount::O2Dry : AirAmount::AirRatio;
    (t.AirAmount == 1 ? in.O2DryPercent : in.AirRatio) = amount;
    in.StackTemperatureK = stackGiven ? std::optional(stack + ZeroCelsius) : std::nullopt;
    in.CombustionReferenceC = t.CombustionReferenceC;
    in.MeteringReferenceC = t.MeteringReferenceC;
    return true;
}

CalcInputValues HandOffConditions(const HandOff& h) {
    CalcInputValues v;
    v.Pressure = h.PressurePa;
    v.PressureUnit = 0;
    v.Temperature = h.TemperatureK - ZeroCelsius;
    v.TemperatureUnit = 0;
    for (int i = 0; i < SpeciesCount; ++i)
        v.Amounts[i] = 100.0 * h.MoleFraction[i];
    return v;
}

HandOff MainWindowHandOff(const CombustionInput& input, const CombustionResult& result,
                          HandOffPoint point) {
    HandOff h;
    h.PressurePa = input.PressurePa;
    const bool complete = point == HandOffPoint::Stack ||
                          (point == HandOffPoint::Flame && result.FlueSet && result.FlameCompleteK);
    if (complete) {
        if (!result.FlueSet) {
            h.Status = result.Status != CombustionStatus::Ok ? result.Status
                                                             : CombustionStatus::AirRatioRange;
            return h;
        }
        if (point == HandOffPoint::Stack && !result.StackSet) {
            h.Status = result.StackStatus.value_or(CombustionStatus::NoStack);
            return h;
        }
        h.MoleFraction = result.FlueWet;
        h.TemperatureK =
            point == HandOffPoint::Stack ? *input.StackTemperatureK : *result.FlameCompleteK;
        h.Set = true;
        return h;
    }
    if (!result.EquilibriumSet) {
        h.Status = result.Status;
        return h;
    }
    h.MoleFraction = EquilibriumOnTwelve(result, h.Minor);
    h.TemperatureK = result.FlameEquilibriumK;
    h.FromEquilibrium = true;
    h.Set = true;
    return h;
}

std::string HandOffNote(const HandOff& h, Language language) {
    if (!h.FromEquilibrium)
        return {};
    std::string note(
        Translate(KELD_TR_NOOP("keld", "12成分にない平衡成分（モル分率）："), language));
    for (int i = 0; i < FlameSpeciesCount - SpeciesCount; ++i) {
        note += i ? ", " : "";
        note += FlameSpeciesName(SpeciesCount + i);
        note += ' ';
        note += FormatValue("%.3e", h.Minor[i], '.');
    }
    return note;
}

std::string CombustionReportText(const CombustionInput& in, const CombustionResult& r,
                                 Language language) {
    std::string text;
    auto line = [&text](std::string_view caption, std::string_view value, std::string_view unit) {
        text += PadRight(caption, 40);
        text += value;
        if (!unit.empty()) {
            text += ' ';
            text += unit;
        }
        text += '\n';
    };
    auto number = [](double v) { return FormatValue("%.6g", v, '.'); };
    text += Translate(KELD_TR_NOOP("keld", "燃焼"), language);
    text += '\n';
    line(Translate(KELD_TR_NOOP("keld", "酸化剤 O2（残りはN2、アルゴンはN2として）"), language),
         number(100.0 * in.OxidizerO2), "%");
    line(Translate(KELD_TR_NOOP("keld", "空気温度"), language),
         number(in.AirTemperatureK - ZeroCelsius), "℃");
    line(Translate(KELD_TR_NOOP("keld", "発熱量の基準温度（燃焼/計量）"), language),
         std::to_string(in.CombustionReferenceC) + "/" + std::to_string(in.MeteringReferenceC),
         "℃");
    for (const CombustionValue& v : CombustionValues) {
        const std::optional<double> value = v.Read(in, r);
        if (value)
            line(Translate(v.Caption, language), number(*value), v.Unit);
    }
    if (r.FlueSet) {
        text += Translate(KELD_TR_NOOP("keld", "排ガス組成（完全燃焼、湿り/乾き）"), language);
        text += '\n';
        for (int i = 0; i < SpeciesCount; ++i)
            if (r.FlueWet[i] > 0.0)
                line(FlameSpeciesName(i),
                     number(100.0 * r.FlueWet[i]) + " / " + number(100.0 * r.FlueDry[i]), "%");
    }
    if (r.EquilibriumSet) {
        text += Translate(KELD_TR_NOOP("keld", "平衡組成"), language);
        text += '\n';
        for (int i = 0; i < FlameSpeciesCount; ++i)
            if (r.Equilibrium[i] >= 1e-9)
                line(FlameSpeciesName(i), FormatValue("%.4e", r.Equilibrium[i], '.'), "");
    }
    if (r.Status != CombustionStatus::Ok) {
        text += Translate(CombustionStatusText(r.Status), language);
        text += '\n';
    }
    return text;
}

} // namespace keld
