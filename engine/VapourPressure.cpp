// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/VapourPressure.h"

#include "engine/NumberText.h"
#include "engine/Saturation.h"
#include "engine/SpeciesTable.h"

#include <cmath>

namespace keld {

namespace {

constexpr double KelvinOffset = 273.15;
constexpr double Ln10 = 2.302585092994046;
// Span and Wagner (1996): triple point 216.592 K, 517 950 Pa; critical point 304.1282 K,
// 7.3773 MPa.
constexpr double Co2TripleTemperature = 216.592;
constexpr double Co2TriplePressure = 517950.0;

constexpr char HintFormat[] = KELD_TR_NOOP("keld", "の分圧が飽和蒸気圧(%.4g[MPa])を超えています");
constexpr char TsatFormat[] = KELD_TR_NOOP("keld", "の飽和温度：%.6g [℃],");
constexpr char PartialPressureFormat[] = "%11.4E [MPa]";

constexpr VapourPressureEquation NoEquation = {VapourForm::None, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// Wagner (2.5, 5) coefficients A..D, Tc [K], pc [Pa] and range [K].
constexpr VapourPressureEquation Wagner(double a, double b, double c, double d, double tc,
                                        double pc, double tmin, double tmax) {
    return {VapourForm::Wagner, a, b, c, d, 0, 0, 0, tc, pc, tmin, tmax};
}

// Antoine log10(p/Pa) = A - B/(T + C), T in K, and its range; the critical temperature of the
// species table ends it.
constexpr VapourPressureEquation Antoine(double a, double b, double c, double tc, double tmin,
                                         double tmax) {
    return {VapourForm::Antoine, a, b, c, 1, 0, 0, tc, tc, 0, tmin, tmax};
}

double Evaluate(const VapourPressureEquation& e, double t) {
    switch (e.Form) {
    case VapourForm::Wagner: {
        const double tr = t / e.Tc, tau = 1 - tr;
        const double root = std::sqrt(tau), tau2 = tau * tau;
        return e.Pc * std::exp((e.A * tau + e.B * tau * root + e.C * tau2 * root +
                                e.D * tau2 * tau2 * tau) /
                               tr);
    }
    case VapourForm::Antoine: {
        const double x = std::max(0.0, (t - e.To) / e.Tc);
        const double x4 = x * x * x * x;
        const double log10p =
            e.A - e.B / (t + e.C) +
            (x > 0 ? 0.43429 * std::pow(x, e.D) + e.E * x4 * x4 + e.F * x4 * x4 * x4 : 0.0);
        return std::exp(Ln10 * log10p);
    }
    case VapourForm::CarbonDioxide: {
        if (t < Co2TripleTemperature) {
            const double th = 1 - t / Co2TripleTemperature;
            return Co2TriplePressure * std::exp(Co2TripleTemperature / t *
                                                (-14.740846 * th + 2.4327015 * std::pow(th, 1.9) -
                                                 5.3061778 * std::pow(th, 2.9)));
        }
        const double th = 1 - t / e.Tc;
        return e.Pc * std::exp(e.Tc / t *
                               (-7.0602087 * th + 1.9391218 * std::pow(th, 1.5) -
                                1.6463597 * th * th - 3.2995634 * th * th * th * th));
    }
    case VapourForm::None:
        break;
    }
    return 0;
}

} // namespace

// Poling, Prausnitz, O'Connell, The Properties of Gases and Liquids, 5th ed., Appendix A: the
// Wagner (2.5, 5) constants and the Antoine constants (log10 p/Pa, T in K), the extended
// Antoine form of 2-methylpropane above To = -5 C (n 2.6705, E -19.64, F 2792, Tc 408.14 K).
const PerSpecies<VapourPressureEquation> VapourPressureTable = {{
    Antoine(7.93954, 66.7954, 2.5, SpeciesTable::CriticalTemperature[0], 10.25, 22.82),    // H2
    Antoine(8.81634, 319.013, -6.45, SpeciesTable::CriticalTemperature[1], 64.29, 97.2),   // O2
    Wagner(-6.11102, 1.2189, -0.69366, -1.89893, 126.2, 3400000, 63.149, 126.2),           // N2
    Antoine(8.81912, 291.743, -5.154, SpeciesTable::CriticalTemperature[3], 69.73, 88.08), // CO
    {VapourForm::CarbonDioxide, 0, 0, 0, 0, 0, 0, 0, 304.1282, 7377300, 150, 304.1282},    // CO2
    NoEquation,                                                                            // H2O
    Wagner(-8.63571, 1.17982, -2.479, -1.024, 512.64, 8092000, 175.47, 512.64),            // CH3OH
    Wagner(-6.02242, 1.26652, -0.5707, -1.366, 190.551, 4599200, 90.694, 190.55),          // CH4
    Wagner(-6.475, 1.41071, -1.144, -1.859, 305.33, 4871000, 90.352, 305.33),              // C2H6
    Wagner(-6.76368, 1.55481, -1.5872, -2.024, 369.85, 4247000, 85.47, 369.85),            // C3H8
    Wagner(-7.01763, 1.6777, -1.9739, -2.172, 425.25, 3792000, 134.86, 425.25), // n-C4H10
    {VapourForm::Antoine, 9.00272, 947.54, -24.28, 2.6705, -19.64, 2792, 268.15, 408.14, 0, 190.4,
     373.15}, // i-C4H10
}};

bool HasVapourPressure(int species) {
    return VapourPressureTable[species].Form != VapourForm::None;
}

double VapourPressure(int species, double temperatureK) {
    const VapourPressureEquation& e = VapourPressureTable[species];
    return Evaluate(e, std::max(temperatureK, e.Tmin));
}

bool AboveVapourPressure(int species, double partialPressurePa, double temperatureK) {
    const VapourPressureEquation& e = VapourPressureTable[species];
    // Written so that a temperature that is not a number is never below the critical one.
    if (e.Form == VapourForm::None || !(temperatureK < e.Tc))
        return false;
    return partialPressurePa > VapourPressure(species, temperatureK);
}

PerSpecies<bool> CondensingSpecies(const PropertyState& state) {
    PerSpecies<bool> out{};
    for (int i = 0; i < SpeciesCount; ++i)
        out[i] = state.MoleFraction[i] > 0.0 &&
                 AboveVapourPressure(i, state.Pressure * state.MoleFraction[i], state.Temperature);
    return out;
}

std::optional<double> VapourSaturationTemperature(int species, double partialPressurePa) {
    const VapourPressureEquation& e = VapourPressureTable[species];
    if (e.Form == VapourForm::None)
        return std::nullopt;
    double low = e.Tmin, high = e.Tc;
    if (!(partialPressurePa >= Evaluate(e, low) && partialPressurePa < Evaluate(e, high)))
        return std::nullopt;
    for (;;) {
        const double middle = 0.5 * (low + high);
        if (!(middle > low && middle < high))
            break;
        if (Evaluate(e, middle) < partialPressurePa)
            low = middle;
        else
            high = middle;
    }
    return high;
}

std::string CondensingHint(int species, double vapourPressurePa, char decimalSeparator,
                           Language language) {
    std::string text(SpeciesTable::ShortName(species));
    return text +
           FormatValue(Translate(HintFormat, language), vapourPressurePa * 1e-6, decimalSeparator);
}

std::string VapourSaturationText(int species, double partialPressurePa, char decimalSeparator,
                                 Language language) {
    std::string text(SpeciesTable::ShortName(species));
    const std::optional<double> t = VapourSaturationTemperature(species, partialPressurePa);
    if (!t)
        return text + ": " + std::string(Translate(NoDewPointText, language));
    return text +
           FormatValue(Translate(TsatFormat, language), *t - KelvinOffset, decimalSeparator) +
           FormatValue(PartialPressureFormat, partialPressurePa * 1e-6, decimalSeparator);
}

} // namespace keld
