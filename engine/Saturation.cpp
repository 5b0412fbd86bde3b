#include "engine/Saturation.h"

#include "engine/NumberText.h"

#include <algorithm>
#include <cmath>

namespace keld {

namespace {

constexpr double KelvinOffset = 273.15;
constexpr double TableTop = 373.95;     // C
constexpr double LowerClamp = -13.0;    // C
constexpr double AboveTableTop = 1000.; // MPa
constexpr char DewPointFormat[] = KELD_TR_NOOP("keld", "飽和温度：%.6g [℃],");
constexpr char PartialPressureFormat[] = "%11.4E [MPa]";

// Slope of segment k, (p[k+1] - p[k]) / (t[k+1] - t[k]), in MPa/K.
double Slope(int k) {
    const SaturationRow& lo = SaturationTable[k];
    const SaturationRow& hi = SaturationTable[k + 1];
    return (hi.p - lo.p) / (hi.t - lo.t);
}

} // namespace

double PsatFromTable(double temperatureK) {
    const double t = temperatureK - KelvinOffset;
    if (t > TableTop)
        return AboveTableTop;
    int k = static_cast<int>(std::floor(t));
    if (k < 0)
        k = 0;
    const double tc = t < LowerClamp ? LowerClamp : t;
    return (tc - SaturationTable[k].t) * Slope(k) + SaturationTable[k].p;
}

std::optional<double> TsatFromTable(double pressurePa) {
    const double p = pressurePa * 1e-6;
    const double lowest = (LowerClamp - SaturationTable[0].t) * Slope(0) + SaturationTable[0].p;
    if (!(p >= lowest) || p > SaturationTable.back().p)
        return std::nullopt;
    // The segment whose lower row is the last one not above p; below row 0 the first segment.
    auto above = std::upper_bound(SaturationTable.begin(), SaturationTable.end() - 1, p,
                                  [](double v, const SaturationRow& row) { return v < row.p; });
    int k = static_cast<int>(above - SaturationTable.begin()) - 1;
    k = std::clamp(k, 0, SaturationRowCount - 2);
    return SaturationTable[k].t + (p - SaturationTable[k].p) / Slope(k);
}

bool AboveSaturation(double pressurePa, double h2oMoleFraction, double temperatureK) {
    return pressurePa * h2oMoleFraction > PsatFromTable(temperatureK) * 1000000.0;
}

std::optional<double> DewPoint(const PropertyState& state) {
    return TsatFromTable(state.Pressure * state.MoleFraction[H2OIndex]);
}

std::string DewPointText(double dewPointC, double partialPressurePa, char decimalSeparator,
                         Language language) {
    // FormatValue takes one conversion per format: the line is put together from two.
    return FormatValue(Translate(DewPointFormat, language), dewPointC, decimalSeparator) +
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
