// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Saturation.h"

#include "engine/NumberText.h"
#include "engine/PhysicalConstants.h"

#include <algorithm>
#include <cmath>

namespace keld {

namespace {

constexpr double TriplePointCelsius = 0.01; // C, SaturationTable row 0
constexpr double TableTop = 373.95;         // C
constexpr double AboveTableTop = 1000.;     // MPa
// Where the ice line takes over: an input of 0.01 C as the temperature conversion turns it into
// kelvin (273.15999999999997, one double below 273.16), so that every input from 0.01 C up
// keeps the table's value.
constexpr double IceLineTop = TriplePointCelsius + KelvinOffset;
constexpr char DewPointFormat[] = KELD_TR_NOOP("keld", "飽和温度：%.6g [℃],");
constexpr char FrostPointFormat[] = KELD_TR_NOOP("keld", "霜点：%.6g [℃],");
constexpr char PartialPressureFormat[] = "%11.4E [MPa]";

// Coefficients a_i and exponents b_i of the sublimation equation, IAPWS R14-08(2011)
// (Wagner, Riethmann, Feistel, Harvey, J. Phys. Chem. Ref. Data 40, 043103 (2011)).
constexpr double IceA[3] = {-0.212144006e2, 0.273203819e2, -0.610598130e1};
constexpr double IceB[3] = {0.333333333e-2, 0.120666667e1, 0.170333333e1};

// ln(p/pt) = sum a_i*theta^b_i / theta, summed in index order.
double IceLogRatio(double theta) {
    double sum = 0;
    for (int i = 0; i < 3; ++i)
        sum += IceA[i] * std::pow(theta, IceB[i]);
    return sum / theta;
}

double LowestIcePressure() {
    static const double pressure = SublimationPressure(LowestIceTemperature);
    return pressure;
}

// Pressures [Pa] that have a saturation temperature: from the 50 K end of the ice line to the
// critical point.
bool HasSaturationTemperature(double pressurePa) {
    return pressurePa >= LowestIcePressure() && pressurePa * 1e-6 <= SaturationTable.back().p;
}

// Slope of segment k, (p[k+1] - p[k]) / (t[k+1] - t[k]), in MPa/K.
double Slope(int k) {
    const SaturationRow& lo = SaturationTable[k];
    const SaturationRow& hi = SaturationTable[k + 1];
    return (hi.p - lo.p) / (hi.t - lo.t);
}

} // namespace

double SublimationPressure(double temperatureK) {
    return TriplePointPressure * std::exp(IceLogRatio(temperatureK / TriplePointTemperature));
}

std::optional<double> FrostPointTemperature(double pressurePa) {
    if (!(pressurePa >= LowestIcePressure() && pressurePa <= TriplePointPressure))
        return std::nullopt;
    // Bisection of the equation's range down to adjacent doubles, keeping
    // SublimationPressure(low) < pressurePa <= SublimationPressure(high). With the bracket and
    // the midpoints fixed, a higher pressure can only part to the right of a lower one: the
    // answer never decreases with the pressure, whatever the rounding of the equation.
    double low = LowestIceTemperature, high = TriplePointTemperature;
    for (;;) {
        const double middle = 0.5 * (low + high);
        if (!(middle > low && middle < high))
            break;
        if (SublimationPressure(middle) < pressurePa)
            low = middle;
        else
            high = middle;
    }
    return high;
}

double PsatFromTable(double temperatureK) {
    const double t = temperatureK - KelvinOffset;
    if (t > TableTop)
        return AboveTableTop;
    // Written so that no temperature that is not a number reaches the table's index below.
    if (!(temperatureK >= IceLineTop))
        return SublimationPressure(std::max(temperatureK, LowestIceTemperature)) * 1e-6;
    const int k = static_cast<int>(std::floor(t));
    return (t - SaturationTable[k].t) * Slope(k) + SaturationTable[k].p;
}

std::optional<double> TsatFromTable(double pressurePa) {
    if (!HasSaturationTemperature(pressurePa))
        return std::nullopt;
    const double p = pressurePa * 1e-6;
    if (p < SaturationTable[0].p) {
        // The table's triple-point row (611.7 Pa, five figures) lies 0.043 Pa above the ice
        // line's pt: PsatFromTable steps there at 0.01 C, and pressures in the step have 0.01 C.
        if (pressurePa >= TriplePointPressure)
            return TriplePointCelsius;
        // A frost point is below IceLineTop, where PsatFromTable is the ice line.
        const double frost =
            std::min(*FrostPointTemperature(pressurePa), std::nextafter(IceLineTop, 0.0));
        return frost - KelvinOffset;
    }
    // The segment whose lower row is the last one not above p.
    auto above = std::upper_bound(SaturationTable.begin(), SaturationTable.end() - 1, p,
                                  [](double v, const SaturationRow& row) { return v < row.p; });
    int k = static_cast<int>(above - SaturationTable.begin()) - 1;
    k = std::clamp(k, 0, SaturationRowCount - 2);
    return SaturationTable[k].t + (p - SaturationTable[k].p) / Slope(k);
}

bool IsFrostPoint(double dewPointC) {
    return dewPointC < TriplePointCelsius;
}

bool AboveSaturation(double pressurePa, double h2oMoleFraction, double temperatureK) {
    if (temperatureK - KelvinOffset > TableTop)
        return false;
    const double partialPressure = pressurePa * h2oMoleFraction;
    return partialPressure > PsatFromTable(temperatureK) * 1000000.0 &&
           HasSaturationTemperature(partialPressure);
}

std::optional<double> DewPoint(const PropertyState& state) {
    return TsatFromTable(state.Pressure * state.MoleFraction[H2OIndex]);
}

std::string DewPointText(double dewPointC, double partialPressurePa, char decimalSeparator,
                         Language language) {
    const char* format = IsFrostPoint(dewPointC) ? FrostPointFormat : DewPointFormat;
    // FormatValue takes one conversion per format: the line is put together from two.
    return FormatValue(Translate(format, language), dewPointC, decimalSeparator) +
           FormatValue(PartialPressureFormat, partialPressurePa * 1e-6, decimalSeparator);
}

std::string DewPointMessage(const PropertyState& state, char decimalSeparator, Language language) {
    const std::optional<double> dewPoint = DewPoint(state);
    if (!dewPoint)
        return std::string(Translate(NoDewPointText, language));
    return DewPointText(*dewPoint, state.Pressure * state.MoleFraction[H2OIndex], decimalSeparator,
                        language);
}

} // namespace keld
