// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/FlameEquilibrium.h"

#include <algorithm>
#include <cmath>

namespace keld {

namespace {

constexpr int MaxUnknowns = ElementCount + 2;
constexpr int MaxSteps = 300;
constexpr double Tolerance = 1e-12;
// RP-1311, section 3.3: a species below mole fraction 1e-8 (ln = -18.420681) may grow at most
// to 1e-4 of ... its step is cut so that it reaches no more than ln x = -9.2103404.
constexpr double TraceLog = -18.420681;
constexpr double TraceTargetLog = -9.2103404;

// Solves a x = b in place by Gaussian elimination with partial pivoting; false when singular.
bool Solve(double a[MaxUnknowns][MaxUnknowns], double b[MaxUnknowns], int n) {
    for (int c = 0; c < n; ++c) {
        int pivot = c;
        for (int r = c + 1; r < n; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c]))
                pivot = r;
        if (!(std::fabs(a[pivot][c]) > 0.0))
            return false;
        if (pivot != c) {
            std::swap_ranges(a[c], a[c] + n, a[pivot]);
            std::swap(b[c], b[pivot]);
        }
        for (int r = c + 1; r < n; ++r) {
            const double f = a[r][c] / a[c][c];
            if (f == 0.0)
                continue;
            for (int k = c; k < n; ++k)
                a[r][k] -= f * a[c][k];
            b[r] -= f * b[c];
        }
    }
    for (int r = n - 1; r >= 0; --r) {
        double s = b[r];
        for (int k = r + 1; k < n; ++k)
            s -= a[r][k] * b[k];
        b[r] = s / a[r][r];
    }
    for (int r = 0; r < n; ++r)
        if (!std::isfinite(b[r]))
            return false;
    return true;
}

// The products of the elements as the oxygen allows: N2; lean, CO2, H2O and the rest as O2;
// rich, CO from all carbon, water from the oxygen left, then CO2 from what remains, the
// hydrogen left as H2. Amounts are not negative; the elements need not balance exactly.
PerFlameSpecies<double> MajorProducts(const ElementAmounts& b) {
    PerFlameSpecies<double> n{};
    const double c = b[CarbonElement], h = b[HydrogenElement], o = b[OxygenElement];
    n[N2Index] = 0.5 * b[NitrogenElement];
    if (o >= 2.0 * c + 0.5 * h) {
        n[CO2Index] = c;
        n[H2OIndex] = 0.5 * h;
        n[O2Index] = 0.5 * (o - 2.0 * c - 0.5 * h);
        return n;
    }
    double left = o;
    n[COIndex] = std::min(c, left);
    left -= n[COIndex];
    n[H2OIndex] = std::min(0.5 * h, left);
    left -= n[H2OIndex];
    n[H2Index] = 0.5 * h - n[H2OIndex];
    const double shifted = std::min(n[COIndex], left);
    n[COIndex] -= shifted;
    n[CO2Index] = shifted;
    return n;
}

} // namespace

double MixtureEnthalpy(const PerFlameSpecies<double>& moles, double temperatureK) {
    double h = 0;
    for (int j = 0; j < FlameSpeciesCount; ++j)
        if (moles[j] != 0.0)
            h += moles[j] * FlameEnthalpy(j, temperatureK);
    return h;
}

ElementAmounts ElementsOf(const PerFlameSpecies<double>& moles) {
    ElementAmounts b{};
    for (int j = 0; j < FlameSpeciesCount; ++j)
        for (int e = 0; e < ElementCount; ++e)
            b[e] += SpeciesElements[j][e] * moles[j];
    return b;
}

std::optional<double> MixtureTemperature(const PerFlameSpecies<double>& moles, double enthalpyJ) {
    double t = 2000.0;
    PerFlameSpecies<double> cpR, hRT;
    for (int step = 0; step < 100; ++step) {
        FlameThermo(t, &cpR, &hRT, nullptr);
        double h = 0, cp = 0;
        for (int j = 0; j < FlameSpeciesCount; ++j) {
            h += moles[j] * hRT[j];
            cp += moles[j] * cpR[j];
        }
        h *= FlameGasConstant * t;
        cp *= FlameGasConstant;
        if (!(cp > 0.0))
            return std::nullopt;
        double dt = (enthalpyJ - h) / cp;
        // Steps of at most 40 % of T keep the iteration inside the polynomials' range.
        dt = std::clamp(dt, -0.4 * t, 0.4 * t);
        const double next = t + dt;
        if (std::fabs(dt) <= Tolerance * t) {
            if (next < FlameLowestTemperature || next > FlameHighestTemperature)
                return std::nullopt;
            return next;
        }
        t = std::clamp(next, 0.5 * FlameLowestTemperature, 1.2 * FlameHighestTemperature);
    }
    return std::nullopt;
}

EquilibriumResult EquilibriumHP(const ElementAmounts& elements, double enthalpyJ, double pressurePa,
                                double startTemperatureK) {
    EquilibriumResult result;
    // The elements present, and the species made of them alone.
    int element[ElementCount];
    int l = 0;
    for (int e = 0; e < ElementCount; ++e) {
        if (elements[e] > 0.0)
            element[l++] = e;
    }
    int species[FlameSpeciesCount];
    int ns = 0;
    for (int j = 0; j < FlameSpeciesCount; ++j) {
        bool present = true;
        for (int e = 0; e < ElementCount; ++e)
            if (SpeciesElements[j][e] != 0 && !(elements[e] > 0.0))
                present = false;
        if (present)
            species[ns++] = j;
    }
    if (l == 0 || ns == 0)
        return result;

    const double lnP = std::log(pressurePa / ThermoReferencePressure);
    // The start: the major products as the oxygen allows (RP-1311 starts from equal amounts of
    // every species, which takes about three times as many steps), every other species at a
    // millionth of the total, and the temperature at which that mixture has the enthalpy.
    const PerFlameSpecies<double> major = MajorProducts(elements);
    double total = 0;
    for (double n : major)
        total += n;
    double lnn[FlameSpeciesCount];
    double lnN = 0;
    {
        double sum = 0;
        PerFlameSpecies<double> start{};
        for (int k = 0; k < ns; ++k) {
            const int j = species[k];
            start[j] = std::max(major[j], 1e-6 * total);
            lnn[k] = std::log(start[j]);
            sum += start[j];
        }
        lnN = std::log(sum);
        startTemperatureK = MixtureTemperature(start, enthalpyJ).value_or(startTemperatureK);
    }
    double t = std::clamp(startTemperatureK, 300.0, 4000.0);
    const double h0R = enthalpyJ / FlameGasConstant; // K mol

    PerFlameSpecies<double> cpR, hRT, sR;
    double n[FlameSpeciesCount], mu[FlameSpeciesCount], step[FlameSpeciesCount];
    for (int it = 1; it <= MaxSteps; ++it) {
        FlameThermo(t, &cpR, &hRT, &sR);
        double sumN = 0;
        for (int k = 0; k < ns; ++k) {
            const int j = species[k];
            n[k] = std::exp(lnn[k]);
            mu[k] = hRT[j] - sR[j] + lnn[k] - lnN + lnP;
            sumN += n[k];
        }
        const double totalN = std::exp(lnN);
        const int m = l + 2;
        double a[MaxUnknowns][MaxUnknowns] = {};
        double b[MaxUnknowns] = {};
        for (int k = 0; k < ns; ++k) {
            const int j = species[k];
            const double h = hRT[j];
            for (int r = 0; r < l; ++r) {
                const double arn = SpeciesElements[j][element[r]] * n[k];
                if (arn == 0.0)
                    continue;
                for (int c = 0; c < l; ++c)
                    a[r][c] += arn * SpeciesElements[j][element[c]];
                a[r][l] += arn;
                a[r][l + 1] += arn * h;
                b[r] += arn * (mu[k] - 1.0);
                a[l][r] += arn;
                a[l + 1][r] += arn * h;
            }
            a[l][l] += n[k];
            a[l][l + 1] += n[k] * h;
            a[l + 1][l] += n[k] * h;
            a[l + 1][l + 1] += n[k] * (cpR[j] + h * h);
            b[l] += n[k] * (mu[k] - 1.0);
            b[l + 1] += n[k] * h * (mu[k] - 1.0);
        }
        for (int r = 0; r < l; ++r)
            b[r] += elements[element[r]];
        a[l][l] -= totalN;
        b[l] += totalN;
        b[l + 1] += h0R / t;
        if (!Solve(a, b, m))
            return result;
        const double dlnN = b[l];
        const double dlnT = b[l + 1];

        // Damping, RP-1311 eqs. 3.1 and 3.2.
        double largest = std::max(5.0 * std::fabs(dlnT), 5.0 * std::fabs(dlnN));
        double lambda2 = 1.0;
        bool small = std::fabs(dlnN) * totalN <= Tolerance * sumN && std::fabs(dlnT) <= Tolerance;
        for (int k = 0; k < ns; ++k) {
            const int j = species[k];
            double d = -mu[k] + dlnN + hRT[j] * dlnT;
            for (int r = 0; r < l; ++r)
                d += SpeciesElements[j][element[r]] * b[r];
            step[k] = d;
            const double lnx = lnn[k] - lnN;
            if (lnx > TraceLog) {
                largest = std::max(largest, std::fabs(d));
            } else if (d >= 0.0 && d - dlnN != 0.0) {
                lambda2 = std::min(lambda2, std::fabs((-lnx + TraceTargetLog) / (d - dlnN)));
            }
            if (n[k] * std::fabs(d) > Tolerance * sumN)
                small = false;
        }
        double lambda = lambda2;
        if (largest > 2.0)
            lambda = std::min(lambda, 2.0 / largest);
        for (int k = 0; k < ns; ++k)
            lnn[k] += lambda * step[k];
        lnN += lambda * dlnN;
        t *= std::exp(lambda * dlnT);
        if (!std::isfinite(t) || !std::isfinite(lnN))
            return result;
        t = std::clamp(t, 0.5 * FlameLowestTemperature, 1.2 * FlameHighestTemperature);
        if (small && lambda == 1.0) {
            result.Iterations = it;
            result.TemperatureK = t;
            for (int k = 0; k < ns; ++k)
                result.Moles[species[k]] = std::exp(lnn[k]);
            result.Converged = t >= FlameLowestTemperature && t <= FlameHighestTemperature;
            return result;
        }
    }
    return result;
}

} // namespace keld
