// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/RealGas.h"

#include "engine/KeldError.h"

#include <cmath>

namespace keld {

// Poling, Prausnitz, O'Connell, The Properties of Gases and Liquids, 5th ed., Appendix A.
const PerSpecies<RealGasParameters> RealGasTable = {{
    {-0.216, 0.303}, // H2
    {0.022, 0.288},  // O2
    {0.037, 0.289},  // N2
    {0.045, 0.299},  // CO
    {0.225, 0.274},  // CO2
    {0.345, 0.229},  // H2O
    {0.565, 0.224},  // CH3OH
    {0.011, 0.286},  // CH4
    {0.099, 0.279},  // C2H6
    {0.152, 0.276},  // C3H8
    {0.200, 0.274},  // n-C4H10
    {0.181, 0.278},  // i-C4H10
}};

namespace {

constexpr double GasConstant = 8.314462618; // J/(mol K), CODATA 2018 (exact)
constexpr double PaPerAtm = 101325.0;
constexpr double PaPerBar = 100000.0;

// Critical volume [m3/mol] of a species from its critical compressibility and the critical
// constants of the state.
double CriticalVolume(const PropertyState& state, int i) {
    return RealGasTable[i].CriticalCompressibility * GasConstant * state.CriticalTemperature[i] /
           (state.CriticalPressure[i] * 1e6);
}

// The Jossi-Stiel-Thodos polynomial in the reduced density.
double JossiPolynomial(double rhoR) {
    return 0.1023 + rhoR * (0.023364 + rhoR * (0.058533 + rhoR * (-0.040758 + rhoR * 0.0093324)));
}

// Stiel-Thodos (lambda - lambda0) Gamma Zc^5 [W/(m K)].
double StielThodosTerm(double rhoR) {
    if (rhoR < 0.5)
        return 1.22e-2 * std::expm1(0.535 * rhoR);
    if (rhoR < 2.0)
        return 1.14e-2 * (std::exp(0.67 * rhoR) - 1.069);
    return 2.60e-3 * (std::exp(1.155 * rhoR) + 2.016);
}

// Critical temperature [K], pressure [Pa] and acentric factor of a species (i == j) or of the
// pair i, j by the combining rules.
void PairConstants(const PropertyState& state, int i, int j, double& tc, double& pc,
                   double& omega) {
    if (i == j) {
        tc = state.CriticalTemperature[i];
        pc = state.CriticalPressure[i] * 1e6;
        omega = RealGasTable[i].AcentricFactor;
        return;
    }
    const double zc =
        0.5 * (RealGasTable[i].CriticalCompressibility + RealGasTable[j].CriticalCompressibility);
    const double v =
        0.5 * (std::cbrt(CriticalVolume(state, i)) + std::cbrt(CriticalVolume(state, j)));
    tc = std::sqrt(state.CriticalTemperature[i] * state.CriticalTemperature[j]);
    pc = zc * GasConstant * tc / (v * v * v);
    omega = 0.5 * (RealGasTable[i].AcentricFactor + RealGasTable[j].AcentricFactor);
}

} // namespace

double SecondVirialCoefficient(const PropertyState& state, int i, int j, double temperatureK,
                               double* secondDerivative) {
    double tc = 0, pc = 0, omega = 0;
    PairConstants(state, i, j, tc, pc, omega);
    const double x = tc / temperatureK; // 1/Tr
    const double x2 = x * x, x3 = x2 * x, x4 = x2 * x2, x8 = x4 * x4;
    const double f0 = 0.1445 - 0.330 * x - 0.1385 * x2 - 0.0121 * x3 - 0.000607 * x8;
    const double f1 = 0.0637 + 0.331 * x2 - 0.423 * x3 - 0.008 * x8;
    const double scale = GasConstant * tc / pc;
    if (secondDerivative) {
        // d2(x^n)/dTr2 = n (n + 1) x^(n + 2), and d2/dT2 = d2/dTr2 / Tc^2.
        const double x5 = x4 * x, x10 = x8 * x2;
        const double d0 = -0.660 * x3 - 0.831 * x4 - 0.1452 * x5 - 0.043704 * x10;
        const double d1 = 1.986 * x4 - 5.076 * x5 - 0.576 * x10;
        *secondDerivative = scale * (d0 + omega * d1) / (tc * tc);
    }
    return scale * (f0 + omega * f1);
}

double ThirdVirialCoefficient(const PropertyState& state, int i, int j, double temperatureK) {
    double tc = 0, pc = 0, omega = 0;
    PairConstants(state, i, j, tc, pc, omega);
    const double x = tc / temperatureK; // 1/Tr
    const double x28 = std::pow(x, 2.8), x3 = x * x * x, x6 = x3 * x3;
    const double x105 = std::pow(x, 10.5);
    const double g0 = 0.01407 + 0.02432 * x28 - 0.00313 * x105;
    const double g1 = -0.02676 + 0.0177 * x28 + 0.04 * x3 - 0.003 * x6 - 0.00228 * x105;
    const double scale = GasConstant * tc / pc;
    return scale * scale * (g0 + omega * g1);
}

RealGasDeparture IdealGasDeparture(const PropertyState& state) {
    RealGasDeparture out;
    const double t = state.Temperature, p = state.Pressure;
    int present[SpeciesCount];
    int n = 0;
    double tcm = 0, zcm = 0, vcm = 0;
    for (int i = 0; i < SpeciesCount; ++i) {
        const double y = state.MoleFraction[i];
        if (!(y > 0.0))
            continue;
        present[n++] = i;
        tcm += y * state.CriticalTemperature[i];
        zcm += y * RealGasTable[i].CriticalCompressibility;
        vcm += y * CriticalVolume(state, i);
    }
    // B = sum y_i y_j B_ij; C = sum y_i y_j y_k (C_ij C_jk C_ik)^(1/3) with the cube roots of
    // the pairs taken once.
    double b = 0, b2 = 0, c = 0;
    double root[SpeciesCount][SpeciesCount];
    for (int a = 0; a < n; ++a) {
        for (int e = a; e < n; ++e) {
            const int i = present[a], j = present[e];
            double d2 = 0;
            const double bij = SecondVirialCoefficient(state, i, j, t, &d2);
            const double weight =
                (a == e ? 1.0 : 2.0) * state.MoleFraction[i] * state.MoleFraction[j];
            b += weight * bij;
            b2 += weight * d2;
            root[a][e] = root[e][a] = std::cbrt(ThirdVirialCoefficient(state, i, j, t));
        }
    }
    for (int a = 0; a < n; ++a)
        for (int e = 0; e < n; ++e)
            for (int g = 0; g < n; ++g)
                c += state.MoleFraction[present[a]] * state.MoleFraction[present[e]] *
                     state.MoleFraction[present[g]] * root[a][e] * root[e][g] * root[a][g];
    const double rt = GasConstant * t;
    if (!std::isfinite(b) || !std::isfinite(b2) || !std::isfinite(c))
        throw ArithmeticError("Floating point overflow in the virial coefficients");

    // The gas-like root of rho + B rho^2 + C rho^3 = P/(R T), by Newton's method from zero
    // density; where the slope vanishes first there is none, beyond the reach of the series.
    const double target = p / rt;
    double rho = 0;
    bool found = false;
    for (int k = 0; k < 100; ++k) {
        const double slope = 1 + rho * (2 * b + 3 * c * rho);
        if (!(slope > 0.05))
            break;
        const double step = (rho + rho * rho * (b + c * rho) - target) / slope;
        rho -= step;
        if (!(rho > 0.0))
            break;
        if (std::abs(step) <= 1e-12 * rho) {
            found = true;
            break;
        }
    }
    if (!found) {
        out.Bits = IdealGasDensity | IdealGasCp | IdealGasConductivity | IdealGasViscosity;
        return out;
    }
    const double z = target / rho;
    out.Compressibility = z;
    out.Density = 1 / z - 1;
    // MixCp [J/(kg K)] times the molar mass [kg/kmol]/1000: J/(mol K).
    const double cpIdeal = state.MixCp * state.MixMolarMass * 1e-3;
    out.Cp = -p * t * b2 / cpIdeal;

    const double mass = state.MixMolarMass; // g/mol
    const double pcm = zcm * GasConstant * tcm / vcm;
    const double rhoR = vcm * rho;
    const double xi =
        std::pow(tcm, 1.0 / 6.0) / (std::sqrt(mass) * std::pow(pcm / PaPerAtm, 2.0 / 3.0));
    const double p4 = JossiPolynomial(rhoR), p04 = JossiPolynomial(0.0);
    const double excessMu = (p4 * p4 * p4 * p4 - p04 * p04 * p04 * p04) / xi * 1e-3; // Pa s
    out.Viscosity = excessMu / state.MixViscosity;
    const double pcBar = pcm / PaPerBar;
    const double gamma =
        210.0 * std::pow(tcm * mass * mass * mass / (pcBar * pcBar * pcBar * pcBar), 1.0 / 6.0);
    const double zc5 = zcm * zcm * zcm * zcm * zcm;
    out.Conductivity = StielThodosTerm(rhoR) / (gamma * zc5) / state.MixConductivity;
    if (!std::isfinite(out.Cp) || !std::isfinite(out.Viscosity) || !std::isfinite(out.Conductivity))
        throw ArithmeticError("Floating point overflow in the real-gas departure");

    if (std::abs(out.Density) > IdealGasDensityTolerance)
        out.Bits |= IdealGasDensity;
    if (std::abs(out.Cp) > IdealGasCpTolerance)
        out.Bits |= IdealGasCp;
    if (std::abs(out.Viscosity) > IdealGasViscosityTolerance)
        out.Bits |= IdealGasViscosity;
    if (std::abs(out.Conductivity) > IdealGasConductivityTolerance)
        out.Bits |= IdealGasConductivity;
    return out;
}

} // namespace keld
