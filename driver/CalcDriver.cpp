// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/CalcDriver.h"

#include "engine/KeldError.h"
#include "engine/NumberText.h"
#include "engine/PhysicalConstants.h"
#include "engine/Saturation.h"

#include <algorithm>
#include <cmath>

namespace keld {

const std::array<std::string_view, PressureUnitCount> PressureUnitNames = {"Pa", "atm", "kgf/cm2"};
const std::array<std::string_view, TemperatureUnitCount> TemperatureUnitNames = {"℃", "K"};

namespace {

constexpr char HintFormat[] =
    KELD_TR_NOOP("keld", "H2Oの分圧が飽和蒸気圧(%.4g[MPa])を超えています");
constexpr char TotalFormat[] = "%.8g";

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiLower(x) == AsciiLower(y);
           });
}

} // namespace

std::optional<int> SpeciesByName(std::string_view name) {
    for (int k = 0; k < SpeciesCount; ++k)
        if (EqualsNoCase(name, SpeciesTable::ShortName(k)))
            return k;
    return std::nullopt;
}

double PressureToPa(double value, int unit) {
    double pa = value;
    if (unit == 1)
        pa = value * StandardAtmosphere;
    else if (unit == 2)
        pa = value * KilogramForcePerCm2;
    if (!std::isfinite(pa))
        throw ArithmeticError("Floating point overflow in the pressure conversion");
    return pa;
}

double TemperatureToK(double value, int unit) {
    return unit == 0 ? CelsiusToKelvin(value) : value;
}

std::string_view StatusText(int code) {
    if (code & CalcNotNumber)
        return KELD_TR_NOOP("keld", "圧力あるいは温度が数値になっていません");
    if (code & CalcNotPositive)
        return KELD_TR_NOOP("keld", "圧力あるいは絶対温度が負の値です");
    if (code & CalcFailed)
        return KELD_TR_NOOP("keld", "計算中にエラーが起こりました");
    if (code & CalcNoGas)
        return KELD_TR_NOOP("keld", "ガスがありません");
    if (code & CalcMixFailed)
        return KELD_TR_NOOP("keld", "混合計算でエラーが起こります");
    if (code & CalcEditing)
        return KELD_TR_NOOP("keld", "組成の入力が完了していません");
    if (code & CalcNotReady)
        return KELD_TR_NOOP("keld", "計算準備ができていません");
    return "";
}

std::string CompositionKey(int species, const ConfigData& config, char decimalSeparator) {
    std::string key(SpeciesTable::SpeciesName[species]);
    key += " (";
    key += FormatValue(config.EachPropFormat[MolarMassFormatSlot], SpeciesTable::MolarMass[species],
                       decimalSeparator);
    key += ")";
    return key;
}

namespace {

// Calculate into out, whose fields are at their defaults.
void CalculateInto(PropertyState& state, const SpeciesSettings& settings, double pressurePa,
                   double temperatureK, const PerSpecies<double>& amounts, CalcOutcome& out) {
    state.Pressure = pressurePa;
    state.Temperature = temperatureK;
    if (temperatureK <= 0 || pressurePa <= 0) {
        out.Code = CalcNotPositive;
        return;
    }
    out.TotalAmount = TotalAmount(amounts);
    if (CalcComposition(state, amounts, out.TotalAmount) != CalcOk) {
        out.Code = CalcNoGas;
        return;
    }
    CalcSpeciesProperties(state, settings);
    out.PsatMPa = PsatFromTable(state.Temperature);
    // Without water the partial pressure is zero, never above saturation.
    out.OverSaturated =
        state.MoleFraction[H2OIndex] != 0.0 &&
        AboveSaturation(state.Pressure, state.MoleFraction[H2OIndex], state.Temperature);
    out.Code = CalcMixtureProperties(state);
    const RangeFlags flags = RangeFlagsOf(state, settings, out.Code == CalcOk);
    out.OutOfRange = flags.Species;
    out.NotChecked = flags.NotChecked;
    out.MixOutOfRange = flags.Mixture;
    out.MixNotChecked = flags.MixtureNotChecked;
    out.OutsideRange = AnyPresentOutOfRange(out.MixOutOfRange, state.MoleFraction);
}

} // namespace

CalcOutcome Calculate(PropertyState& state, const SpeciesSettings& settings, double pressurePa,
                      double temperatureK, const PerSpecies<double>& amounts) {
    CalcOutcome out;
    CalculateInto(state, settings, pressurePa, temperatureK, amounts, out);
    return out;
}

namespace {

void FormatResults(const PropertyState& state, const ConfigData& config, const CalcOutcome& out,
                   char sep, Language language, CalcTexts& texts) {
    GridTexts& grid = texts.Grid.emplace();
    for (const GridColumnInfo& column : GridColumns) {
        const std::string& format = config.EachPropFormat[column.FormatSlot];
        const int c = static_cast<int>(column.Id);
        for (int i = 0; i < SpeciesCount; ++i)
            grid[i][c] = FormatValue(format, GridValue(state, i, column), sep);
    }
    texts.Marks = RangeMarksOf(
        state, config, {out.OutOfRange, out.NotChecked, out.MixOutOfRange, out.MixNotChecked},
        language);
    for (int i = 0; i < SpeciesCount; ++i)
        for (const GridColumnInfo& column : GridColumns)
            if (IsImpossibleCell(state, i, column.Id))
                grid[i][static_cast<int>(column.Id)] += '!'; // never shown as a plain number
    if (out.OverSaturated) {
        grid[H2OIndex][static_cast<int>(GridColumn::MoleFraction)] += '*';
        // MPa to Pa and back, as the warning has always been computed: the two factors are not
        // inverse in binary and may move the last bit that %.4g rounds.
        texts.Hint =
            FormatValue(Translate(HintFormat, language), out.PsatMPa * 1000000.0 * 0.000001, sep);
    }
    for (const MixValueInfo& value : MixValues) {
        if (HasMixValue(out.Code, value))
            texts.Mix[static_cast<int>(value.Id)] =
                FormatValue(config.MixPropFormat[value.FormatSlot], MixValue(state, value), sep);
    }
}

} // namespace

namespace {

// RunCalculation into an outcome at its defaults.
void Run(PropertyState& state, const ConfigData& config, const CalcInput& input, CalcTexts* texts,
         CalcOutcome& outcome) {
    const char sep = input.DecimalSeparator;
    if (texts)
        *texts = CalcTexts{};
    auto finish = [texts, &input, &outcome](int code) {
        outcome.Code = code;
        if (texts) {
            texts->Status = Translate(StatusText(code), input.TextLanguage);
            // A success says what it carries: the condensation first, then the ranges.
            if (code == CalcOk && texts->Hint)
                texts->Status = *texts->Hint;
            else if (code == CalcOk && outcome.OutsideRange)
                texts->Status = Translate(OutOfRangeStatusText, input.TextLanguage);
        }
    };

    double pressure = 0, temperature = 0;
    int pressureUnit = input.PressureUnit, temperatureUnit = input.TemperatureUnit;
    if (!TryParseNumber(input.PressureText, sep, pressure) ||
        !TryParseNumber(input.TemperatureText, sep, temperature))
        return finish(CalcNotNumber);
    // Every amount is read here, once; one that is not a number is reported only after the
    // pressure and temperature tests, as the run has always done.
    PerSpecies<double> amounts; // read up to the first that is not a number
    int notNumber = -1;
    for (int i = 0; i < SpeciesCount && notNumber < 0; ++i)
        if (!TryParseNumber(input.AmountText[i], sep, amounts[i]))
            notNumber = i;
    if (pressureUnit < 0) {
        pressure = state.Pressure;
        pressureUnit = 0; // Pa
    }
    if (temperatureUnit < 0) {
        temperature = state.Temperature;
        temperatureUnit = 1; // K
    }
    if (notNumber < 0)
        outcome.Inputs =
            CalcInputValues{pressure, pressureUnit, temperature, temperatureUnit, amounts};

    const double pressurePa = PressureToPa(pressure, pressureUnit);
    const double temperatureK = TemperatureToK(temperature, temperatureUnit);
    if (temperatureK <= 0 || pressurePa <= 0) {
        // Rejected before the amounts are looked at: their texts do not matter then.
        state.Pressure = pressurePa;
        state.Temperature = temperatureK;
        return finish(CalcNotPositive);
    }
    if (notNumber >= 0)
        ParseNumber(input.AmountText[notNumber], sep); // throws its ConversionError

    // The total is shown even when a later step of the calculation faults.
    if (texts)
        texts->Total = FormatValue(TotalFormat, TotalAmount(amounts), sep);
    try {
        CalculateInto(state, config, pressurePa, temperatureK, amounts, outcome);
    } catch (...) {
        // A fault leaves the outcome as the run had filled it before the calculation.
        std::optional<CalcInputValues> inputs = std::move(outcome.Inputs);
        outcome = CalcOutcome{};
        outcome.Inputs = std::move(inputs);
        throw;
    }
    if (texts && HasSpecies(outcome.Code))
        FormatResults(state, config, outcome, sep, input.TextLanguage, *texts);
    finish(outcome.Code);
}

} // namespace

void RunCalculation(PropertyState& state, const ConfigData& config, const CalcInput& input,
                    CalcTexts* texts, CalcOutcome& outcome) {
    outcome = CalcOutcome{};
    Run(state, config, input, texts, outcome);
}

CalcOutcome RunCalculation(PropertyState& state, const ConfigData& config, const CalcInput& input,
                           CalcTexts* texts) {
    CalcOutcome outcome;
    Run(state, config, input, texts, outcome);
    return outcome;
}

} // namespace keld
