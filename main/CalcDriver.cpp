#include "main/CalcDriver.h"

#include "engine/KeldError.h"
#include "engine/NumberText.h"
#include "engine/Saturation.h"

#include <cmath>

namespace keld {

const std::array<std::string_view, PressureUnitCount> PressureUnitNames = {"Pa", "atm", "kgf/cm2"};
const std::array<std::string_view, TemperatureUnitCount> TemperatureUnitNames = {"℃", "K"};

const std::array<std::string_view, GridColumnCount> GridColumnTitles = {
    "モル分率[-]", "質量分率[-]", "Cp[J/kg/K]",  "λ[W/m/K]",   "μ[Pa s]",
    "Pr数[-]",     "H-H25[J/kg]", "臨界圧[MPa]", "臨界温度[K]"};

const std::array<std::string_view, MixPropCount> MixCaptions = {
    "分子量",     "密度",     "定圧比熱", "熱伝導率",  "粘性係数",
    "動粘性係数", "ガス定数", "Pr数",     "Pr Eucken", "エンタルピ"};
const std::array<std::string_view, MixPropCount> MixUnits = {
    "[kg/kmol]", "[kg/m3]",  "[J/kg/K]", "[W/m/K]", "[Pa s]",
    "[m2/s]",    "[J/kg/K]", "[-]",      "[-]",     "[J/kg]"};

namespace {

constexpr char HintFormat[] = "H2Oの分圧が飽和蒸気圧(%.4g[MPa])を超えています";
constexpr char TotalFormat[] = "%.8g";

} // namespace

double PressureToPa(double value, int unit) {
    double pa = value;
    if (unit == 1)
        pa = value * 101325.0;
    else if (unit == 2)
        pa = value * 98066.5;
    if (!std::isfinite(pa))
        throw ArithmeticError("Floating point overflow in the pressure conversion");
    return pa;
}

double TemperatureToK(double value, int unit) {
    return unit == 0 ? value + 273.15 : value;
}

std::string_view StatusText(int code) {
    if (code & CalcNotNumber)
        return "圧力あるいは温度が数値になっていません";
    if (code & CalcNotPositive)
        return "圧力あるいは絶対温度が負の値です";
    if (code & CalcFault)
        return "計算中にエラーが起こりました";
    if (code & CalcNoGas)
        return "ガスがありません";
    if (code & CalcMixFailed)
        return "混合計算でエラーが起こります";
    if (code & CalcEditing)
        return "組成の入力が完了していません";
    if (code & CalcNotReady)
        return "計算準備ができていません";
    return "";
}

double GridValue(const PropertyState& state, int species, int column) {
    const int i = species;
    switch (column) {
    case 0:
        return state.MoleFraction[i];
    case 1:
        return state.MassFraction[i];
    case 2:
        return state.Cp[i] / state.MolarMass[i] * 1000.0;
    case 3:
        return state.Conductivity[i];
    case 4:
        return state.Viscosity[i];
    case 5:
        return state.Prandtl[i];
    case 6:
        return state.Enthalpy[i] / state.MolarMass[i] * 1000.0;
    case 7:
        return state.CriticalPressure[i];
    default:
        return state.CriticalTemperature[i];
    }
}

std::string CompositionKey(int species, const ConfigData& config, char decimalSeparator) {
    std::string key(SpeciesTable::SpeciesName[species]);
    key += " (";
    key +=
        FormatValue(config.EachPropFormat[0], SpeciesTable::MolarMass[species], decimalSeparator);
    key += ")";
    return key;
}

CalcOutcome RunCalculation(PropertyState& state, const ConfigData& config, const CalcInput& input,
                           CalcTexts* texts) {
    CalcOutcome out;
    const char sep = input.DecimalSeparator;
    auto finish = [&](int code) {
        out.Code = code;
        if (texts)
            texts->Status = StatusText(code);
        return out;
    };

    double pressure = 0, temperature = 0;
    if (!TryParseNumber(input.PressureText, sep, pressure) ||
        !TryParseNumber(input.TemperatureText, sep, temperature))
        return finish(CalcNotNumber);
    if (input.PressureUnit >= 0)
        state.Pressure = PressureToPa(pressure, input.PressureUnit);
    if (input.TemperatureUnit >= 0)
        state.Temperature = TemperatureToK(temperature, input.TemperatureUnit);
    if (state.Temperature <= 0 || state.Pressure <= 0)
        return finish(CalcNotPositive);

    PerSpecies<double> amounts;
    for (int i = 0; i < SpeciesCount; ++i)
        amounts[i] = ParseNumber(input.AmountText[i], sep);
    const double total = TotalAmount(amounts);
    out.TotalAmount = total;
    if (texts) {
        texts->TotalWritten = true;
        texts->Total = FormatValue(TotalFormat, total, sep);
    }
    if (CalcComposition(state, amounts) != CalcOk)
        return finish(CalcNoGas);
    CalcSpeciesProperties(state, config);

    out.PsatMPa = PsatFromTable(state.Temperature);
    out.OverSaturated =
        AboveSaturation(state.Pressure, state.MoleFraction[H2OIndex], state.Temperature);
    if (texts) {
        texts->GridFilled = true;
        for (int column = 0; column < GridColumnCount; ++column) {
            const std::string& format = config.EachPropFormat[column + 1];
            for (int i = 0; i < SpeciesCount; ++i)
                texts->Grid[i][column] = FormatValue(format, GridValue(state, i, column), sep);
        }
        if (out.OverSaturated) {
            texts->Grid[H2OIndex][0] += '*';
            texts->HintShown = true;
            texts->Hint = FormatValue(HintFormat, out.PsatMPa * 1000000.0 * 0.000001, sep);
        }
    }

    const int mix = CalcMixtureProperties(state);
    if (texts) {
        const int written = mix == CalcOk ? MixPropCount : 3;
        for (int k = 0; k < written; ++k) {
            texts->MixWritten[k] = true;
            texts->Mix[k] = FormatValue(config.MixPropFormat[k], state.MixValue(k), sep);
        }
    }
    return finish(mix);
}

} // namespace keld
