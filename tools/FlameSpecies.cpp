// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/FlameSpecies.h"

#include "engine/WideRange.h"

#include <cmath>

namespace keld {

namespace {

using Nasa7 = std::array<double, 7>;

// NASA 7-coefficient polynomials of H, O, OH, NO and N, 200-1000 K and 1000-6000 K, from
// B. J. McBride, S. Gordon, M. A. Reno, "Coefficients for Calculating Thermodynamic and
// Transport Properties of Individual Species", NASA TM-4513, 1993, as distributed in Cantera's
// data/nasa.yaml (species H, O, OH, NO, N): the source of the twelve species' polynomials of
// the wide-range set (WideNasaPolynomial), so all seventeen come from one data set.
constexpr std::array<NasaPolynomial, 5> ExtraPolynomials = {{
    {{2.5, 0.0, 0.0, 0.0, 0.0, 2.54736599e+04, -0.446682853},
     {2.50000286, -5.65334214e-09, 3.63251723e-12, -9.1994972e-16, 7.95260746e-20, 2.54736589e+04,
      -0.446698494}},
    {{3.1682671, -3.27931884e-03, 6.64306396e-06, -6.12806624e-09, 2.11265971e-12, 2.91222592e+04,
      2.05193346},
     {2.54363697, -2.73162486e-05, -4.1902952e-09, 4.95481845e-12, -4.79553694e-16, 2.9226012e+04,
      4.92229457}},
    {{3.99201543, -2.40131752e-03, 4.61793841e-06, -3.88113333e-09, 1.3641147e-12, 3615.08056,
      -0.103925458},
     {2.83864607, 1.10725586e-03, -2.93914978e-07, 4.20524247e-11, -2.42169092e-15, 3943.95852,
      5.84452662}},
    {{4.21859896, -4.63988124e-03, 1.10443049e-05, -9.34055507e-09, 2.80554874e-12, 9845.09964,
      2.28061001},
     {3.26071234, 1.19101135e-03, -4.29122646e-07, 6.94481463e-11, -4.03295681e-15, 9921.43132,
      6.36900518}},
    {{2.5, 0.0, 0.0, 0.0, 0.0, 5.61046378e+04, 4.19390932},
     {2.41594293, 1.748906e-04, -1.19023667e-07, 3.02262387e-11, -2.0360979e-15, 5.61337748e+04,
      4.64960986}},
}};

// Atomic weights of C, H, O, N, those the twelve species' molar masses are made of. Units: g/mol.
constexpr std::array<double, ElementCount> AtomicWeight = {12.0107, 1.00794, 15.9994, 14.0067};

struct FlameTables {
    PerFlameSpecies<NasaPolynomial> Polynomial;
    PerFlameSpecies<double> MolarMass;
    FlameTables() {
        for (int i = 0; i < SpeciesCount; ++i) {
            Polynomial[i] = WideNasaPolynomial(i);
            MolarMass[i] = SpeciesTable::MolarMass[i];
        }
        for (int i = SpeciesCount; i < FlameSpeciesCount; ++i) {
            Polynomial[i] = ExtraPolynomials[i - SpeciesCount];
            double m = 0;
            for (int e = 0; e < ElementCount; ++e)
                m += SpeciesElements[i][e] * AtomicWeight[e];
            MolarMass[i] = m;
        }
    }
};

const FlameTables& Tables() {
    static const FlameTables tables;
    return tables;
}

constexpr std::array<std::string_view, FlameSpeciesCount - SpeciesCount> ExtraNames = {
    "H", "O", "OH", "NO", "N"};

} // namespace

std::string_view FlameSpeciesName(int species) {
    return species < SpeciesCount ? SpeciesTable::ShortName(species)
                                  : ExtraNames[species - SpeciesCount];
}

double FlameMolarMass(int species) {
    return Tables().MolarMass[species];
}

void FlameThermo(double t, PerFlameSpecies<double>* cpR, PerFlameSpecies<double>* hRT,
                 PerFlameSpecies<double>* sR) {
    const FlameTables& tables = Tables();
    const bool low = t < WideIntervalBreak;
    const double lnT = sR ? std::log(t) : 0.0;
    const double inverseT = 1.0 / t;
    for (int i = 0; i < FlameSpeciesCount; ++i) {
        const Nasa7& a = low ? tables.Polynomial[i].Low : tables.Polynomial[i].High;
        if (cpR)
            (*cpR)[i] = (((a[4] * t + a[3]) * t + a[2]) * t + a[1]) * t + a[0];
        if (hRT)
            (*hRT)[i] =
                (((a[4] * 0.2 * t + a[3] * 0.25) * t + a[2] * (1.0 / 3.0)) * t + a[1] * 0.5) * t +
                a[0] + a[5] * inverseT;
        if (sR)
            (*sR)[i] = a[0] * lnT +
                       (((a[4] * 0.25 * t + a[3] * (1.0 / 3.0)) * t + a[2] * 0.5) * t + a[1]) * t +
                       a[6];
    }
}

double FlameEnthalpy(int species, double t) {
    const NasaPolynomial& p = Tables().Polynomial[species];
    const Nasa7& a = t < WideIntervalBreak ? p.Low : p.High;
    return FlameGasConstant *
           (((((a[4] * 0.2 * t + a[3] * 0.25) * t + a[2] * (1.0 / 3.0)) * t + a[1] * 0.5) * t +
             a[0]) *
                t +
            a[5]);
}

double FormationEnthalpy(int species) {
    return FlameEnthalpy(species, ThermoReferenceTemperature);
}

} // namespace keld
