// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/LeanReference.h"

#include "driver/CalcDriver.h"
#include "engine/CorrelationRanges.h"
#include "engine/Saturation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace keld::bench {

namespace {

constexpr double GasConstant = 8314.472; // J/(kmol K)
constexpr double ReferenceT = 298.15;    // K

inline double Cubic3(const Cubic& k, double t, double t2, double t3) {
    return ((k[0] + k[1] * t) + k[2] * t2) + k[3] * t3;
}

inline double CpIntegral(const Cubic& k, double t, double t2, double t3, double t4) {
    return ((k[0] * t + (k[1] * 0.5) * t2) + (k[2] * 0.3333333333333333) * t3) + (k[3] * 0.25) * t4;
}

// NaN as soon as one value is infinite or not a number.
inline double FiniteProbe(const double* v) {
    double probe = 0;
    for (int i = 0; i < SpeciesCount; ++i)
        probe += v[i] * 0.0;
    return probe;
}

constexpr RangeBits Properties[] = {OutCp, OutEnthalpy, OutConductivity, OutViscosity};

// The mixture flags of the range warning (MixtureRangeOf): each species' error bound weighed by
// the mixing rules, summed per property apart for the known-off and the not-checked, a sum
// beyond its tolerance marking every species in it. Without the mixture (computed false) every
// change is infinite. q[j][i] = sqrt(mu_i/mu_j)*Root4[j][i], phi[j][i], d and e: the mixture's.
void MixtureFlags(const double* x, double t, const SpeciesSettings& settings, bool computed,
                  const double (*q)[SpeciesCount], const double (*phi)[SpeciesCount],
                  const double* d, const double* e, double conductivity, double viscosity,
                  LeanResult& r) {
    unsigned outside = 0;
    for (int i = 0; i < SpeciesCount; ++i)
        outside |= x[i] > 0.0 ? r.OutOfRange[i] : 0u;
    if (outside == 0)
        return;
    const double *cp = r.Cp.data(), *h = r.Enthalpy.data(), *lambda = r.Conductivity.data(),
                 *mu = r.Viscosity.data();
    double cpSum = 0, hSum = 0;
    for (int j = 0; j < SpeciesCount; ++j) {
        cpSum += x[j] * cp[j];
        hSum += x[j] * h[j];
    }
    for (RangeBits property : Properties) {
        if (!(outside & property))
            continue;
        const double tolerance = property == OutConductivity ? ConductivityTolerance
                                 : property == OutViscosity  ? ViscosityTolerance
                                                             : ThermoTolerance;
        double off = 0, unchecked = 0;
        for (int i = 0; i < SpeciesCount; ++i) {
            if (!(x[i] > 0.0) || !(r.OutOfRange[i] & property))
                continue;
            const bool notChecked = r.NotChecked[i] & property;
            double& sum = notChecked ? unchecked : off;
            if (!(sum <= tolerance))
                continue; // beyond it whatever is added
            const double bound =
                notChecked
                    ? 1.0
                    : ErrorBoundAt(DataSet::Standard, i, KindOfProperty(settings, i, property), t);
            double change = std::numeric_limits<double>::infinity();
            if (computed && bound < change) {
                if (property == OutCp) {
                    change = bound * x[i] * cp[i] / cpSum;
                } else if (property == OutEnthalpy) {
                    const double own = std::max(std::abs(h[i]), EnthalpyFloorK * cp[i]);
                    change = bound * x[i] * own / std::max(std::abs(hSum), EnthalpyFloorK * cpSum);
                } else if (property == OutConductivity) {
                    change = bound * (x[i] * lambda[i] / d[i] / conductivity);
                } else {
                    // d ln mu_mix / d ln mu_i with g = q/(1 + q) = d ln phi / d ln mu_i.
                    double own = 0;
                    for (int j = 0; j < SpeciesCount; ++j)
                        if (j != i && x[j] != 0.0)
                            own += x[j] * phi[j][i] * (q[j][i] / (1.0 + q[j][i]));
                    double s = x[i] * mu[i] / e[i] - x[i] * mu[i] / (e[i] * e[i]) * own;
                    for (int k = 0; k < SpeciesCount; ++k)
                        if (k != i && x[k] != 0.0)
                            s += x[k] * mu[k] / (e[k] * e[k]) * x[i] * phi[i][k] *
                                 (q[i][k] / (1.0 + q[i][k]));
                    change = bound * (1.0 + bound) * std::abs(s / viscosity);
                }
            }
            sum += change;
        }
        for (int i = 0; i < SpeciesCount; ++i) {
            if (!(x[i] > 0.0) || !(r.OutOfRange[i] & property))
                continue;
            const bool notChecked = r.NotChecked[i] & property;
            if (!notChecked && !(off <= tolerance))
                r.Mixture[i] |= property;
            if (notChecked && !(unchecked <= tolerance))
                r.MixtureNotChecked[i] |= property;
        }
    }
}

} // namespace

LeanCalculator::LeanCalculator() {
    const auto& m = SpeciesTable::MolarMass;
    for (int j = 0; j < SpeciesCount; ++j)
        for (int i = 0; i < SpeciesCount; ++i) {
            Root4[j][i] = std::pow(m[j] / m[i], 0.25);
            Denominator[j][i] = std::sqrt(8.0 * (1.0 + m[i] / m[j]));
            PairFactor[j][i] = i == j ? 1.0 : 1.065;
        }
    // Successive products, as the engine forms the powers of the reference temperature.
    const double t2 = ReferenceT * ReferenceT, t3 = t2 * ReferenceT, t4 = t3 * ReferenceT;
    for (int i = 0; i < SpeciesCount; ++i)
        CpIntegralAtReference[i] = CpIntegral(SpeciesTable::CpCoef[i], ReferenceT, t2, t3, t4);
}

int LeanCalculator::Run(const double* amounts, double pressurePa, double t,
                        const SpeciesSettings& settings, LeanResult& r) const {
    const auto& m = SpeciesTable::MolarMass;
    if (t <= 0 || pressurePa <= 0)
        return r.Code = CalcNotPositive;

    // Fractions.
    double total = 0;
    for (int i = 0; i < SpeciesCount; ++i)
        total += amounts[i];
    if (!std::isfinite(total))
        return r.Code = LeanFault;
    r.TotalAmount = total;
    if (total == 0.0)
        return r.Code = CalcNoGas;
    double* x = r.MoleFraction.data();
    double s = 0;
    for (int i = 0; i < SpeciesCount; ++i) {
        x[i] = amounts[i] / total;
        s += amounts[i] * m[i];
    }
    for (int i = 0; i < SpeciesCount; ++i)
        r.MassFraction[i] = amounts[i] * m[i] / s;
    if (FiniteProbe(x) + FiniteProbe(r.MassFraction.data()) != 0.0)
        return r.Code = LeanFault;

    // Species.
    const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
    const double tm1 = 1.0 / t, p0 = tm1 * t, p1 = p0 * t, p2 = p1 * t;
    double *lambda = r.Conductivity.data(), *mu = r.Viscosity.data(), *cp = r.Cp.data(),
           *h = r.Enthalpy.data(), *pr = r.Prandtl.data();
    for (int i = 0; i < SpeciesCount; ++i) {
        const Cubic& hk = SpeciesTable::EnthalpyCoef[i];
        const Cubic& ck = SpeciesTable::CpCoef[i];
        lambda[i] = Cubic3(SpeciesTable::ConductivityCoef[i], t, t2, t3);
        mu[i] = Cubic3(SpeciesTable::ViscosityCoef[i], t, t2, t3);
        cp[i] = settings.SpecHeatMethod[i] != 0
                    ? Cubic3(ck, t, t2, t3)
                    : 1000.0 * (((0.0 * hk[0] * tm1 + hk[1] * p0) + 2.0 * hk[2] * p1) +
                                3.0 * hk[3] * p2);
        h[i] = settings.EnthalpyMethod[i] != 0
                   ? CpIntegral(ck, t, t2, t3, t4) - CpIntegralAtReference[i]
                   : 1000.0 * Cubic3(hk, t, t2, t3);
        pr[i] = cp[i] * 1000.0 * mu[i] / lambda[i] / m[i];
    }
    if (FiniteProbe(lambda) + FiniteProbe(mu) + FiniteProbe(cp) + FiniteProbe(h) +
            FiniteProbe(pr) !=
        0.0)
        return r.Code = LeanFault;

    // Ranges of the correlations and saturation.
    bool outside = false;
    for (int i = 0; i < SpeciesCount; ++i) {
        const KindRanges& k = StandardRanges[i];
        const auto cpKind = settings.SpecHeatMethod[i] != 0 ? CorrelationKind::CpCubic
                                                            : CorrelationKind::CpDerivative;
        const auto hKind = settings.EnthalpyMethod[i] != 0 ? CorrelationKind::EnthalpyIntegral
                                                           : CorrelationKind::EnthalpyCorrelation;
        unsigned bits = 0;
        bits |= k[static_cast<int>(cpKind)].Contains(t) ? 0u : OutCp;
        bits |= k[static_cast<int>(hKind)].Contains(t) ? 0u : OutEnthalpy;
        bits |=
            k[static_cast<int>(CorrelationKind::Conductivity)].Contains(t) ? 0u : OutConductivity;
        bits |= k[static_cast<int>(CorrelationKind::Viscosity)].Contains(t) ? 0u : OutViscosity;
        r.OutOfRange[i] = bits;
        outside = outside || (x[i] > 0.0 && bits != 0);
        unsigned notChecked = 0;
        for (RangeBits property : Properties)
            if ((bits & property) &&
                NotChecked(DataSet::Standard, i, KindOfProperty(settings, i, property), t))
                notChecked |= property;
        r.NotChecked[i] = notChecked;
    }
    r.Mixture = {};
    r.MixtureNotChecked = {};
    r.OutsideRange = outside;
    r.PsatMPa = PsatFromTable(t);
    r.OverSaturated = AboveSaturation(pressurePa, x[H2OIndex], t);

    // Mixture: molar mass, density and specific heat first.
    double molarMass = 0, cpSum = 0;
    for (int i = 0; i < SpeciesCount; ++i) {
        molarMass += x[i] * m[i];
        cpSum += x[i] * cp[i] * 1000.0;
    }
    const double density = pressurePa * molarMass / GasConstant / t;
    const double cpMix = cpSum / molarMass;
    if (!std::isfinite(molarMass) || !std::isfinite(density) || !std::isfinite(cpMix))
        return r.Code = LeanFault;
    r.Mix[0] = molarMass;
    r.Mix[1] = density;
    r.Mix[2] = cpMix;

    bool impossible = false, allPositive = true;
    for (int i = 0; i < SpeciesCount; ++i) {
        impossible = impossible || (x[i] > 0.0 && (!(cp[i] > 0.0) || !(lambda[i] > 0.0) ||
                                                   !(mu[i] > 0.0) || !(pr[i] > 0.0)));
        allPositive = allPositive && mu[i] > 0.0;
    }
    const auto failed = [&] {
        MixtureFlags(x, t, settings, false, nullptr, nullptr, nullptr, nullptr, 0, 0, r);
        return r.Code = CalcMixFailed;
    };
    if (impossible)
        return failed();
    if (!allPositive)
        for (int i = 0; i < SpeciesCount; ++i)
            for (int j = 0; j < SpeciesCount; ++j) {
                if (mu[j] == 0.0)
                    return r.Code = LeanFault;
                if (!(mu[i] / mu[j] > 0.0))
                    return failed();
            }

    // Wilke's interaction parameters phi[j][i] of species i with partner j, all 144.
    double phi[SpeciesCount][SpeciesCount], q[SpeciesCount][SpeciesCount];
    for (int j = 0; j < SpeciesCount; ++j)
        for (int i = 0; i < SpeciesCount; ++i) {
            q[j][i] = std::sqrt(mu[i] / mu[j]) * Root4[j][i];
            const double a = 1.0 + q[j][i];
            phi[j][i] = a * a / Denominator[j][i];
        }
    const double lowest = *std::min_element(mu, mu + SpeciesCount);
    const double highest = *std::max_element(mu, mu + SpeciesCount);
    if (!(highest / lowest < 1e300))
        for (int j = 0; j < SpeciesCount; ++j)
            for (int i = 0; i < SpeciesCount; ++i)
                if (!(phi[j][i] <= std::numeric_limits<double>::max()))
                    return r.Code = LeanFault;
    double d[SpeciesCount] = {}, e[SpeciesCount] = {};
    for (int j = 0; j < SpeciesCount; ++j)
        for (int i = 0; i < SpeciesCount; ++i) {
            d[i] += x[j] * PairFactor[j][i] * phi[j][i];
            e[i] += x[j] * phi[j][i];
        }
    double conductivity = 0, viscosity = 0, hSum = 0;
    for (int i = 0; i < SpeciesCount; ++i) {
        conductivity += x[i] * lambda[i] / d[i];
        viscosity += x[i] * mu[i] / e[i];
    }
    for (int i = 0; i < SpeciesCount; ++i)
        hSum += x[i] * h[i] * 1000.0;
    r.Mix[3] = conductivity;
    r.Mix[4] = viscosity;
    r.Mix[5] = viscosity / density;
    r.Mix[6] = GasConstant / molarMass;
    r.Mix[7] = cpMix * viscosity / conductivity;
    r.Mix[8] = cpMix / (10393.09 / molarMass + cpMix);
    r.Mix[9] = hSum / molarMass;
    double probe = 0;
    for (int k = 3; k < MixPropCount; ++k)
        probe += r.Mix[k] * 0.0;
    if (probe != 0.0)
        return r.Code = LeanFault;
    MixtureFlags(x, t, settings, true, q, phi, d, e, conductivity, viscosity, r);
    return r.Code = CalcOk;
}

} // namespace keld::bench
