// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/Combustion.h"

#include "engine/KeldError.h"
#include "engine/Saturation.h"
#include "tools/FlameEquilibrium.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace keld {

namespace {

// ISO 6976:2016, "Natural gas - Calculation of calorific values, density, relative density and
// Wobbe indices from composition", Table 3 (ideal-gas molar gross and net calorific values at
// the combustion reference temperatures 0, 15, 20 and 25 C) and Table 2 (summation factors s
// at the metering reference temperatures 0, 15 and 20 C), as transcribed in NeqSim's
// src/main/resources/data/ISO6976constants2016.csv (Equinor, https://github.com/equinor/neqsim;
// rows hydrogen, oxygen, nitrogen, carbonmonoxide, CO2, water, methanol, methane, ethane,
// propane, n-butane, i-butane). Water's gross value is its enthalpy of condensation, as the
// standard counts it. Units: kJ/mol. Columns 0, 15, 20, 25 C.
constexpr PerSpecies<std::array<double, 4>> GrossMolar = {{
    {286.63, 286.15, 285.99, 285.83},
    {0, 0, 0, 0},
    {0, 0, 0, 0},
    {282.80, 282.91, 282.95, 282.98},
    {0, 0, 0, 0},
    {45.064, 44.431, 44.222, 44.013},
    {766.59, 765.09, 764.59, 764.09},
    {892.92, 891.51, 891.05, 890.58},
    {1564.35, 1562.14, 1561.42, 1560.69},
    {2224.03, 2221.10, 2220.13, 2219.17},
    {2883.35, 2879.76, 2878.58, 2877.40},
    {2874.21, 2870.58, 2869.39, 2868.20},
}};
constexpr PerSpecies<std::array<double, 4>> NetMolar = {{
    {241.56, 241.72, 241.76, 241.81},
    {0, 0, 0, 0},
    {0, 0, 0, 0},
    {282.80, 282.91, 282.95, 282.98},
    {0, 0, 0, 0},
    {0, 0, 0, 0},
    {676.44, 676.22, 676.14, 676.06},
    {802.82, 802.69, 802.65, 802.60},
    {1429.12, 1428.84, 1428.74, 1428.64},
    {2043.71, 2043.37, 2043.23, 2043.11},
    {2658.45, 2657.60, 2657.45, 2657.32},
    {2648.83, 2648.42, 2648.26, 2648.12},
}};
// Columns 0, 15, 20 C.
constexpr PerSpecies<std::array<double, 3>> SummationFactor = {{
    {0, 0, 0},
    {0.0316, 0.0283, 0.0265},
    {0.0214, 0.0170, 0.0156},
    {0.0265, 0.0224, 0.0200},
    {0.0821, 0.0752, 0.0730},
    {0.2646, 0.2345, 0.2191},
    {0.4764, 0.3578, 0.3286},
    {0.04886, 0.04452, 0.04317},
    {0.0997, 0.0919, 0.0895},
    {0.1465, 0.1344, 0.1308},
    {0.2022, 0.1840, 0.1785},
    {0.1885, 0.1722, 0.1673},
}};
// ISO 6976:2016: the compression factor of dry air at 0, 15 and 20 C (clause 10.5, Table A.4),
// its molar mass [g/mol] and the molar gas constant it uses [J/(mol K)] (same transcription).
constexpr std::array<double, 3> AirCompressionFactor = {0.999419, 0.999595, 0.999645};
constexpr double IsoAirMolarMass = 28.96546;
constexpr double IsoGasConstant = 8.3144621;

// The columns of the tables above: their temperatures in C.
constexpr std::array<int, 4> CombustionColumns = {0, 15, 20, 25};
constexpr std::array<int, 3> MeteringColumns = {0, 15, 20};

template <std::size_t N> int ColumnOf(const std::array<int, N>& columns, int temperatureC) {
    const auto it = std::find(columns.begin(), columns.end(), temperatureC);
    return it == columns.end() ? -1 : static_cast<int>(it - columns.begin());
}

double Finite(double value, const char* what) {
    if (!std::isfinite(value))
        throw ArithmeticError(std::string("Floating point overflow or invalid operation in ") +
                              what);
    return value;
}

bool InRange(double t) {
    return t >= FlameLowestTemperature && t <= FlameHighestTemperature;
}

// Real-gas volumetric value at metering column m: H p/(R T) / Z, Z = 1 - (sum x s)^2.
double CompressionFactor(const PerSpecies<double>& x, int m) {
    double s = 0;
    for (int i = 0; i < SpeciesCount; ++i)
        s += x[i] * SummationFactor[i][m];
    return 1.0 - s * s;
}

double MolarDensity(int meteringC) {
    return StandardAtmosphere / (IsoGasConstant * (ZeroCelsius + meteringC)); // mol/m3
}

} // namespace

std::string_view CombustionStatusText(CombustionStatus status) {
    switch (status) {
    case CombustionStatus::NotANumber:
        return KELD_TR_NOOP("keld", "数値になっていない入力があります");
    case CombustionStatus::BadFuel:
        return KELD_TR_NOOP("keld", "燃料の組成が負の値か空です");
    case CombustionStatus::NoCombustibles:
        return KELD_TR_NOOP("keld", "燃料に燃える成分がありません");
    case CombustionStatus::FuelHoldsOxygen:
        return KELD_TR_NOOP("keld", "燃料自身の酸素で燃え尽きるため空気が要りません");
    case CombustionStatus::BadPressure:
        return KELD_TR_NOOP("keld", "圧力が0または負の値です");
    case CombustionStatus::TemperatureRange:
        return KELD_TR_NOOP("keld", "温度が熱データの範囲（200～6000 K）の外です");
    case CombustionStatus::BadReference:
        return KELD_TR_NOOP("keld", "基準温度がISO 6976の表にありません");
    case CombustionStatus::NoOxygen:
        return KELD_TR_NOOP("keld", "酸化剤に酸素がありません");
    case CombustionStatus::BadOxidizer:
        return KELD_TR_NOOP("keld", "酸化剤のO2濃度が100 %を超えています");
    case CombustionStatus::BadHumidity:
        return KELD_TR_NOOP("keld", "湿度が負の値です");
    case CombustionStatus::HumidityAboveSaturation:
        return KELD_TR_NOOP("keld", "湿度が空気温度と圧力での飽和を超えています");
    case CombustionStatus::AirRatioRange:
        return KELD_TR_NOOP("keld", "空気比は0.5から10の範囲で指定してください");
    case CombustionStatus::O2TargetUnreachable:
        return KELD_TR_NOOP("keld", "乾き排ガスのそのO2濃度になる空気比（1～10）がありません");
    case CombustionStatus::FlameRange:
        return KELD_TR_NOOP("keld", "火炎温度が熱データの範囲（6000 K）を超えます");
    case CombustionStatus::NoEquilibrium:
        return KELD_TR_NOOP("keld", "化学平衡の計算が収束しません");
    case CombustionStatus::NoStack:
        return KELD_TR_NOOP("keld", "排ガス温度が入力されていません");
    case CombustionStatus::Ok:
        break;
    }
    return {};
}

bool CalcHeatingValues(const PerSpecies<double>& x, int combustionC, int meteringC,
                       HeatingValues& v) {
    const int c = ColumnOf(CombustionColumns, combustionC);
    const int m = ColumnOf(MeteringColumns, meteringC);
    if (c < 0 || m < 0)
        return false;
    double gross = 0, net = 0, molarMass = 0;
    for (int i = 0; i < SpeciesCount; ++i) {
        gross += x[i] * GrossMolar[i][c];
        net += x[i] * NetMolar[i][c];
        molarMass += x[i] * SpeciesTable::MolarMass[i];
    }
    if (!(molarMass > 0.0))
        return false;
    v.GrossMolar = gross;
    v.NetMolar = net;
    v.GrossMass = gross / molarMass; // kJ/g = MJ/kg
    v.NetMass = net / molarMass;
    const double density = MolarDensity(meteringC) * 1e-3; // kmol/m3: kJ/mol -> MJ/m3
    v.GrossIdealVolume = gross * density;
    v.NetIdealVolume = net * density;
    v.CompressionFactor = CompressionFactor(x, m);
    v.GrossVolume = v.GrossIdealVolume / v.CompressionFactor;
    v.NetVolume = v.NetIdealVolume / v.CompressionFactor;
    const double zNormal = CompressionFactor(x, 0), zStandard = CompressionFactor(x, 1);
    v.GrossNormal = gross * MolarDensity(0) * 1e-3 / zNormal;
    v.NetNormal = net * MolarDensity(0) * 1e-3 / zNormal;
    v.GrossStandard = gross * MolarDensity(15) * 1e-3 / zStandard;
    v.NetStandard = net * MolarDensity(15) * 1e-3 / zStandard;
    v.RelativeDensityIdeal = molarMass / IsoAirMolarMass;
    v.RelativeDensity = v.RelativeDensityIdeal * AirCompressionFactor[m] / v.CompressionFactor;
    v.WobbeGross = v.GrossVolume / std::sqrt(v.RelativeDensity);
    v.WobbeNet = v.NetVolume / std::sqrt(v.RelativeDensity);
    return true;
}

CombustionResult CalcCombustion(const CombustionInput& in) {
    CombustionResult r;
    auto stop = [&r](CombustionStatus status) {
        r.Status = status;
        return r;
    };

    // The fuel.
    double total = 0;
    for (double a : in.Fuel) {
        if (!(a >= 0.0) || !std::isfinite(a))
            return stop(CombustionStatus::BadFuel);
        total += a;
    }
    if (!(total > 0.0) || !std::isfinite(total))
        return stop(CombustionStatus::BadFuel);
    PerSpecies<double> x{};
    for (int i = 0; i < SpeciesCount; ++i)
        x[i] = in.Fuel[i] / total;
    ElementAmounts fuelElements{};
    bool burns = false;
    for (int i = 0; i < SpeciesCount; ++i) {
        for (int e = 0; e < ElementCount; ++e)
            fuelElements[e] += SpeciesElements[i][e] * x[i];
        r.FuelMolarMass += x[i] * SpeciesTable::MolarMass[i];
        if (x[i] > 0.0 && GrossMolar[i][3] > 0.0 && i != H2OIndex)
            burns = true;
    }
    if (!burns)
        return stop(CombustionStatus::NoCombustibles);
    if (!InRange(in.FuelTemperatureK) || !InRange(in.AirTemperatureK) ||
        (in.StackTemperatureK && !InRange(*in.StackTemperatureK)))
        return stop(CombustionStatus::TemperatureRange);
    if (!(in.PressurePa > 0.0) || !std::isfinite(in.PressurePa))
        return stop(CombustionStatus::BadPressure);

    r.HeatingSet = CalcHeatingValues(x, in.CombustionReferenceC, in.MeteringReferenceC, r.Heating);
    if (!r.HeatingSet)
        return stop(CombustionStatus::BadReference);

    // The oxygen the fuel needs: C + H/4 - O/2 per mole of fuel.
    r.StoichO2 = fuelElements[CarbonElement] + 0.25 * fuelElements[HydrogenElement] -
                 0.5 * fuelElements[OxygenElement];
    if (!(r.StoichO2 > 0.0))
        return stop(CombustionStatus::FuelHoldsOxygen);

    // The oxidiser: y O2 + (1 - y) N2, dry, and its water.
    const double y = in.OxidizerO2;
    if (!(y > 0.0))
        return stop(CombustionStatus::NoOxygen);
    if (!(y <= 1.0))
        return stop(CombustionStatus::BadOxidizer);
    r.OxidizerMolarMass =
        y * SpeciesTable::MolarMass[O2Index] + (1.0 - y) * SpeciesTable::MolarMass[N2Index];
    const double mH2O = SpeciesTable::MolarMass[H2OIndex];
    double waterPerAir = 0; // mol water / mol dry oxidiser
    if (!(in.HumidityValue >= 0.0) || !std::isfinite(in.HumidityValue))
        return stop(CombustionStatus::BadHumidity);
    const double saturation = PsatFromTable(in.AirTemperatureK) * 1e6; // Pa
    if (in.Humidity == HumidityUnit::RelativePercent) {
        if (in.HumidityValue > 100.0)
            return stop(CombustionStatus::HumidityAboveSaturation);
        const double pw = in.HumidityValue * 0.01 * saturation;
        if (pw >= in.PressurePa)
            return stop(CombustionStatus::HumidityAboveSaturation);
        waterPerAir = pw / (in.PressurePa - pw);
    } else {
        waterPerAir = in.HumidityValue * 1e-3 * r.OxidizerMolarMass / mH2O;
        const double pw = in.PressurePa * waterPerAir / (1.0 + waterPerAir);
        if (pw > saturation)
            return stop(CombustionStatus::HumidityAboveSaturation);
    }
    r.StoichAir = r.StoichO2 / y;

    // How much: lambda given, or solved from the dry flue gas's O2 (linear in lambda).
    const double carbon = fuelElements[CarbonElement];
    const double fuelN2 = x[N2Index];
    if (in.Amount == AirAmount::AirRatio) {
        if (!(in.AirRatio >= AirRatioLowest && in.AirRatio <= AirRatioHighest))
            return stop(CombustionStatus::AirRatioRange);
        r.AirRatio = in.AirRatio;
    } else {
        // Dry flue gas: CO2 = C, N2 = N2_fuel + lambda A (1 - y)/y, O2 = (lambda - 1) A with
        // A = StoichO2; its O2 share f gives lambda = (A + f (C + N2_fuel - A)) / (A (1 - f/y)).
        const double f = in.O2DryPercent * 0.01;
        const double a = r.StoichO2;
        const double lambda = (a + f * (carbon + fuelN2 - a)) / (a * (1.0 - f / y));
        if (!(f >= 0.0) || !(f < y) || !(lambda >= 1.0 - 1e-12 && lambda <= AirRatioHighest))
            return stop(CombustionStatus::O2TargetUnreachable);
        r.AirRatio = std::max(lambda, 1.0);
    }
    r.DryAir = r.AirRatio * r.StoichAir;
    r.AirWater = r.DryAir * waterPerAir;
    r.StoichAirMass = r.StoichAir * r.OxidizerMolarMass / r.FuelMolarMass;
    r.AirMass = (r.DryAir * r.OxidizerMolarMass + r.AirWater * mH2O) / r.FuelMolarMass;
    r.StoichAirVolume = r.StoichAir; // ideal gas: normal m3 per normal m3 = mol per mol
    r.AirVolume = r.DryAir + r.AirWater;
    r.AirSet = true;

    // The reactants per mole of fuel and their enthalpy.
    PerFlameSpecies<double> air{};
    air[O2Index] = r.DryAir * y;
    air[N2Index] = r.DryAir * (1.0 - y);
    air[H2OIndex] = r.AirWater;
    PerFlameSpecies<double> fuel{};
    for (int i = 0; i < SpeciesCount; ++i)
        fuel[i] = x[i];
    const double enthalpy = Finite(MixtureEnthalpy(fuel, in.FuelTemperatureK) +
                                       MixtureEnthalpy(air, in.AirTemperatureK),
                                   "the reactants' enthalpy");
    PerFlameSpecies<double> reactants = fuel;
    for (int i = 0; i < FlameSpeciesCount; ++i)
        reactants[i] += air[i];
    const ElementAmounts elements = ElementsOf(reactants);
    double reactantMass = 0;
    for (int i = 0; i < FlameSpeciesCount; ++i)
        reactantMass += reactants[i] * FlameMolarMass(i);

    auto residuals = [&](const PerFlameSpecies<double>& products) {
        const ElementAmounts b = ElementsOf(products);
        double scale = 0;
        for (int e = 0; e < ElementCount; ++e)
            scale = std::max(scale, elements[e]);
        for (int e = 0; e < ElementCount; ++e)
            r.ElementResidual = std::max(r.ElementResidual, std::fabs(b[e] - elements[e]) / scale);
        double mass = 0;
        for (int i = 0; i < FlameSpeciesCount; ++i)
            mass += products[i] * FlameMolarMass(i);
        r.MassResidual = std::max(r.MassResidual, std::fabs(mass - reactantMass) / reactantMass);
    };

    // Complete combustion, lambda >= 1: CO2, H2O, the excess O2 and the N2.
    if (r.AirRatio >= 1.0) {
        PerFlameSpecies<double> products{};
        products[CO2Index] = carbon;
        products[H2OIndex] = 0.5 * elements[HydrogenElement];
        products[N2Index] = 0.5 * elements[NitrogenElement];
        products[O2Index] = std::max(0.0, 0.5 * elements[OxygenElement] - carbon -
                                              0.25 * elements[HydrogenElement]);
        residuals(products);
        r.FlueTotal = 0;
        for (int i = 0; i < SpeciesCount; ++i) {
            r.FlueMoles[i] = products[i];
            r.FlueTotal += products[i];
            r.FlueMassPerFuel += products[i] * FlameMolarMass(i);
        }
        r.FlueMassPerFuel /= r.FuelMolarMass;
        r.FlueDryTotal = r.FlueTotal - products[H2OIndex];
        for (int i = 0; i < SpeciesCount; ++i) {
            r.FlueWet[i] = products[i] / r.FlueTotal;
            // Hydrogen in pure oxygen leaves no dry gas at all.
            r.FlueDry[i] =
                i == H2OIndex || !(r.FlueDryTotal > 0.0) ? 0.0 : products[i] / r.FlueDryTotal;
        }
        const double dryAtOne = carbon + fuelN2 + r.StoichAir * (1.0 - y);
        r.Co2MaxPercent = dryAtOne > 0.0 ? 100.0 * carbon / dryAtOne : 0.0;
        if (products[H2OIndex] > 0.0) {
            r.DewPointC = TsatFromTable(in.PressurePa * r.FlueWet[H2OIndex]);
            r.FrostPoint = r.DewPointC && IsFrostPoint(*r.DewPointC);
        }
        r.FlueSet = true;
        r.FlameCompleteK = MixtureTemperature(products, enthalpy);

        if (in.StackTemperatureK) {
            const double sensible = MixtureEnthalpy(products, *in.StackTemperatureK) -
                                    MixtureEnthalpy(products, in.AirTemperatureK);
            r.StackSensible = Finite(sensible, "the stack loss");
            r.StackLossNetPercent = 100.0 * sensible / (r.Heating.NetMolar * 1e3);
            r.StackLossGrossPercent = 100.0 * sensible / (r.Heating.GrossMolar * 1e3);
            r.EfficiencyNetPercent = 100.0 - r.StackLossNetPercent;
            // Water left as vapour at the stack: the saturated share of the dry gas.
            const double ps = PsatFromTable(*in.StackTemperatureK) * 1e6;
            const double water = products[H2OIndex];
            if (ps < in.PressurePa) {
                const double vapour = r.FlueDryTotal * ps / (in.PressurePa - ps);
                r.CondensedWater = std::max(0.0, water - vapour);
            }
            if (water > 0.0)
                r.CondensedShare = 100.0 * r.CondensedWater / water;
            // The condensing water's heat: ISO 6976's molar value of water at the combustion
            // reference, its enthalpy of condensation.
            const int c = ColumnOf(CombustionColumns, in.CombustionReferenceC);
            r.LatentNetPercent =
                100.0 * r.CondensedWater * GrossMolar[H2OIndex][c] / r.Heating.NetMolar;
            r.StackSet = true;
        }
    } else if (in.StackTemperatureK) {
        r.StackStatus = CombustionStatus::AirRatioRange;
    }

    if (!in.Equilibrium)
        return r.FlueSet && !r.FlameCompleteK ? stop(CombustionStatus::FlameRange) : r;
    // Equilibrium at constant enthalpy and pressure.
    const double start = r.FlameCompleteK ? std::min(*r.FlameCompleteK, 3800.0) : 2500.0;
    const EquilibriumResult eq = EquilibriumHP(elements, enthalpy, in.PressurePa, start);
    if (!eq.Converged) {
        if (eq.TemperatureK > FlameHighestTemperature)
            return stop(CombustionStatus::FlameRange);
        return stop(CombustionStatus::NoEquilibrium);
    }
    residuals(eq.Moles);
    r.FlameEquilibriumK = eq.TemperatureK;
    double sum = 0;
    for (double n : eq.Moles)
        sum += n;
    r.EquilibriumTotal = sum;
    for (int i = 0; i < FlameSpeciesCount; ++i)
        r.Equilibrium[i] = eq.Moles[i] / sum;
    r.EquilibriumSet = true;
    if (r.FlueSet && !r.FlameCompleteK)
        return stop(CombustionStatus::FlameRange);
    return r;
}

PerSpecies<double>
EquilibriumOnTwelve(const CombustionResult& result,
                    std::array<double, FlameSpeciesCount - SpeciesCount>& minor) {
    PerSpecies<double> x{};
    double sum = 0;
    for (int i = 0; i < SpeciesCount; ++i)
        sum += result.Equilibrium[i];
    for (int i = 0; i < SpeciesCount; ++i)
        x[i] = sum > 0.0 ? result.Equilibrium[i] / sum : 0.0;
    for (int i = SpeciesCount; i < FlameSpeciesCount; ++i)
        minor[i - SpeciesCount] = result.Equilibrium[i];
    return x;
}

} // namespace keld
