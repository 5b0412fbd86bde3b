// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/PropertyState.h"

#include "engine/KeldError.h"
#include "engine/PhysicalConstants.h"
#include "engine/WideRange.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace keld {

namespace {

constexpr double GasConstant = 8314.472;       // J/(kmol K)
constexpr double EuckenGasConstant = 10393.09; // 1.25 * GasConstant
constexpr double MasonSaxena = 1.065;
// The powers of the reference temperature as successive multiplication gives them in doubles
// (298.15^2 is not 88893.4225 in binary), so that the enthalpy is exactly zero at 25 C.
constexpr double ReferenceT2 = 88893.42249999999;
constexpr double ReferenceT3 = 26503573.918374993;
constexpr double ReferenceT4 = 7902040563.763503;

// ((a + b*T) + c*T^2) + d*T^3 of the coefficients k[0..3][i], powers by successive
// multiplication.
template <class Table> double Cubic3(const Table& k, int i, double t, double t2, double t3) {
    return ((k[0][i] + k[1][i] * t) + k[2][i] * t2) + k[3][i] * t3;
}

// Integral of the heat-capacity cubic, the antiderivative at T, from the factors
// k = (a, b*0.5, c*0.3333333333333333, d*0.25) of species i.
template <class Table>
double CpIntegral(const Table& k, int i, double t, double t2, double t3, double t4) {
    return ((k[0][i] * t + k[1][i] * t2) + k[2][i] * t3) + k[3][i] * t4;
}

// a where mask has all bits set, b where it has none.
inline double Select(std::uint64_t mask, double a, double b) {
    return std::bit_cast<double>((std::bit_cast<std::uint64_t>(a) & mask) |
                                 (std::bit_cast<std::uint64_t>(b) & ~mask));
}

// True when no value of the arrays is infinite or NaN. v*0 is NaN for those and +0 or -0 for
// every other value, and a sum of such terms is NaN exactly when one of them is, however it is
// grouped: the terms of each index are summed in one loop that vectorises, and the twelve sums
// after.
template <class... Arrays> bool AllFinite(const Arrays&... arrays) {
    double probe[SpeciesCount];
    for (int i = 0; i < SpeciesCount; ++i)
        probe[i] = (0.0 + ... + (arrays[i] * 0.0));
    for (int i = 0; i < SpeciesCount / 2; ++i)
        probe[i] += probe[i + SpeciesCount / 2];
    return ((probe[0] + probe[1]) + (probe[2] + probe[3])) + (probe[4] + probe[5]) == 0.0;
}

[[noreturn]] void Fault(const char* what) {
    throw ArithmeticError(std::string("Floating point overflow or invalid operation in ") + what);
}

// Factors of Wilke's interaction parameter that depend on the molar masses only, stored
// transposed ([j][i]) so that the loops over i run over contiguous memory:
// Root4 = (Mj/Mi)^0.25, Denominator = sqrt(8*(1 + Mi/Mj)), and the conductivity factor of the
// pair, 1.065 for j != i and 1 for the species itself.
struct WilkeFactors {
    double Root4[SpeciesCount][SpeciesCount];
    double Denominator[SpeciesCount][SpeciesCount];
    double PairFactor[SpeciesCount][SpeciesCount];

    WilkeFactors() {
        const auto& m = SpeciesTable::MolarMass;
        for (int i = 0; i < SpeciesCount; ++i)
            for (int j = 0; j < SpeciesCount; ++j) {
                Root4[j][i] = std::pow(m[j] / m[i], 0.25);
                Denominator[j][i] = std::sqrt(8.0 * (1.0 + m[i] / m[j]));
                PairFactor[j][i] = i == j ? 1.0 : MasonSaxena;
            }
    }
};

const WilkeFactors Wilke;

// Wilke's parameter of species i with partner j: (1 + sqrt(mu_i/mu_j)*Root4)^2/Denominator.
inline double WilkeParameter(double muI, double muJ, double root4, double denominator) {
    const double s = 1.0 + std::sqrt(muI / muJ) * root4;
    return s * s / denominator;
}

// The same, keeping sqrt(mu_i/mu_j)*Root4 in root.
inline double WilkeParameter(double muI, double muJ, double root4, double denominator,
                             double& root) {
    root = std::sqrt(muI / muJ) * root4;
    const double s = 1.0 + root;
    return s * s / denominator;
}

// The sums of the mixing rules over the partners j of each species i, in index order:
// d[i] += x[j]*PairFactor*phi and e[i] += x[j]*phi, phi that of species i with partner j.
// The loops over i vectorise.
// The parameters and their roots go to phi[j][i] and root[j][i]; no output overlaps another (the
// loops vectorise only then).
void WilkeSums(const PerSpecies<double>& x, const PerSpecies<double>& mu, double* __restrict d,
               double* __restrict e, double (*__restrict root)[SpeciesCount],
               double (*__restrict phi)[SpeciesCount]) {
    // The sums start at +0: the first partner's terms are added to +0, instead of to arrays
    // cleared first, which the compiler clears with a string instruction slower than the row.
    for (int i = 0; i < SpeciesCount; ++i) {
        const double p =
            WilkeParameter(mu[i], mu[0], Wilke.Root4[0][i], Wilke.Denominator[0][i], root[0][i]);
        phi[0][i] = p;
        d[i] = 0.0 + x[0] * Wilke.PairFactor[0][i] * p;
        e[i] = 0.0 + x[0] * p;
    }
    for (int j = 1; j < SpeciesCount; ++j) {
        const double xj = x[j], muJ = mu[j];
        for (int i = 0; i < SpeciesCount; ++i) {
            const double p =
                WilkeParameter(mu[i], muJ, Wilke.Root4[j][i], Wilke.Denominator[j][i], root[j][i]);
            phi[j][i] = p;
            d[i] += xj * Wilke.PairFactor[j][i] * p;
            e[i] += xj * p;
        }
    }
}

// The most species with an amount for which WilkeSumsOf is faster than WilkeSums.
constexpr int MaxPresentForPairs = 8;

// WilkeSums over the n species of index[] (ascending) only, d and e in that order. With finite
// positive viscosities the parameter of a species with itself is exactly 1 (mu/mu is 1, Root4 1
// and Denominator 4): only the pairs of different species are computed.
void WilkeSumsOf(int n, const int* index, const PerSpecies<double>& x, const PerSpecies<double>& mu,
                 double* d, double* e, double (*root)[SpeciesCount],
                 double (*parameter)[SpeciesCount]) {
    for (int a = 0; a < n; ++a) {
        const int j = index[a];
        const double xa = x[j], xaPair = xa * MasonSaxena, muJ = mu[j];
        for (int b = 0; b < n; ++b) {
            // x*1*1 for the species itself: its own factor and parameter.
            double dTerm = xa, eTerm = xa;
            if (b != a) {
                const int i = index[b];
                const double phi = WilkeParameter(mu[i], muJ, Wilke.Root4[j][i],
                                                  Wilke.Denominator[j][i], root[j][i]);
                parameter[j][i] = phi;
                dTerm = xaPair * phi;
                eTerm = xa * phi;
            }
            // The sums start at +0.
            d[b] = (a == 0 ? 0.0 : d[b]) + dTerm;
            e[b] = (a == 0 ? 0.0 : e[b]) + eTerm;
        }
    }
}

// Every parameter is positive; one that overflowed is infinite. Only viscosity ratios beyond
// 1e300 can make one overflow: sqrt(r) stays below 1e150 for the others.
bool AllParametersFinite(const PerSpecies<double>& mu) {
    for (int j = 0; j < SpeciesCount; ++j)
        for (int i = 0; i < SpeciesCount; ++i)
            if (!(WilkeParameter(mu[i], mu[j], Wilke.Root4[j][i], Wilke.Denominator[j][i]) <=
                  std::numeric_limits<double>::max()))
                return false;
    return true;
}

// The coefficients of the standard correlations by power ([k][species], so that the loops over
// the species vectorise), with the constant factors of the antiderivative of CpCoef and of the
// derivative of EnthalpyCoef applied (the products the formulas form first), and the
// antiderivative of each CpCoef at 298.15 K.
struct StandardCoefficients {
    double Conductivity[4][SpeciesCount];
    double Viscosity[4][SpeciesCount];
    double Cp[4][SpeciesCount];
    double Enthalpy[4][SpeciesCount];
    double CpAntiderivative[4][SpeciesCount];   //!< a, b*0.5, c*0.3333333333333333, d*0.25
    double EnthalpyDerivative[4][SpeciesCount]; //!< 0*a, b, 2*c, 3*d
    double CpIntegralAtReference[SpeciesCount];

    StandardCoefficients() {
        for (int i = 0; i < SpeciesCount; ++i) {
            for (int k = 0; k < 4; ++k) {
                Conductivity[k][i] = SpeciesTable::ConductivityCoef[i][k];
                Viscosity[k][i] = SpeciesTable::ViscosityCoef[i][k];
                Cp[k][i] = SpeciesTable::CpCoef[i][k];
                Enthalpy[k][i] = SpeciesTable::EnthalpyCoef[i][k];
            }
            const Cubic& c = SpeciesTable::CpCoef[i];
            const Cubic& h = SpeciesTable::EnthalpyCoef[i];
            const double antiderivative[4] = {c[0], c[1] * 0.5, c[2] * 0.3333333333333333,
                                              c[3] * 0.25};
            const double derivative[4] = {0.0 * h[0], h[1], 2.0 * h[2], 3.0 * h[3]};
            for (int k = 0; k < 4; ++k) {
                CpAntiderivative[k][i] = antiderivative[k];
                EnthalpyDerivative[k][i] = derivative[k];
            }
        }
        for (int i = 0; i < SpeciesCount; ++i)
            CpIntegralAtReference[i] = CpIntegral(CpAntiderivative, i, ReferenceTemperature,
                                                  ReferenceT2, ReferenceT3, ReferenceT4);
    }
};

const StandardCoefficients Standard;

} // namespace

double TotalAmount(const PerSpecies<double>& amounts) {
    double total = 0;
    for (double a : amounts)
        total += a;
    if (!std::isfinite(total))
        Fault("the total amount");
    return total;
}

int CalcComposition(PropertyState& state, const PerSpecies<double>& amounts) {
    return CalcComposition(state, amounts, TotalAmount(amounts));
}

int CalcComposition(PropertyState& state, const PerSpecies<double>& amounts, double total) {
    if (total == 0.0)
        return CalcNoGas;
    PerSpecies<double> mole, mass;
    double s = 0;
    for (int i = 0; i < SpeciesCount; ++i) {
        mole[i] = amounts[i] / total;
        s += amounts[i] * state.MolarMass[i];
    }
    for (int i = 0; i < SpeciesCount; ++i)
        mass[i] = amounts[i] * state.MolarMass[i] / s;
    if (!AllFinite(mole, mass))
        Fault("the fractions");
    state.MoleFraction = mole;
    state.MassFraction = mass;
    return CalcOk;
}

namespace {

// The standard correlations of every species at state.Temperature into the arrays. Both methods
// of cp (the derivative only where some species takes it) and of the enthalpy are computed for
// every species and the settings' one picked by a mask of its bits: the same arithmetic as
// computing that one only, in a loop without branches that vectorises.
template <bool AnyDerivative>
void StandardSpecies(const PropertyState& state, const std::uint64_t* cpCubic,
                     const std::uint64_t* hIntegral, PerSpecies<double>& lambda,
                     PerSpecies<double>& mu, PerSpecies<double>& cp, PerSpecies<double>& h,
                     PerSpecies<double>& pr) {
    const double t = state.Temperature;
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double t4 = t3 * t;
    // Powers for the derivative of the enthalpy correlation, formed from 1/T: (1/T)*T is not
    // always exactly 1, and the results follow that arithmetic bit for bit.
    const double tm1 = 1.0 / t;
    const double p0 = tm1 * t;
    const double p1 = p0 * t;
    const double p2 = p1 * t;

    const StandardCoefficients& c = Standard;
    for (int i = 0; i < SpeciesCount; ++i) {
        lambda[i] = Cubic3(c.Conductivity, i, t, t2, t3);
        mu[i] = Cubic3(c.Viscosity, i, t, t2, t3);
        const double cubic = Cubic3(c.Cp, i, t, t2, t3);
        if constexpr (AnyDerivative) {
            // 1000*(((0*a/T + b) + 2cT) + 3dT^2). The derivative of the constant term, 0*a/T,
            // stays as written: it adds a signed zero, which can only decide the sign of a zero
            // result, and keeps the sum in the formula's order.
            const auto& dk = c.EnthalpyDerivative;
            const double derivative =
                1000.0 * (((dk[0][i] * tm1 + dk[1][i] * p0) + dk[2][i] * p1) + dk[3][i] * p2);
            cp[i] = Select(cpCubic[i], cubic, derivative);
        } else {
            cp[i] = cubic;
        }
        h[i] = Select(hIntegral[i],
                      CpIntegral(c.CpAntiderivative, i, t, t2, t3, t4) - c.CpIntegralAtReference[i],
                      1000.0 * Cubic3(c.Enthalpy, i, t, t2, t3));
        pr[i] = cp[i] * 1000.0 * mu[i] / lambda[i] / state.MolarMass[i];
    }
}

} // namespace

void CalcStandardSpeciesProperties(PropertyState& state, const SpeciesSettings& settings) {
    std::uint64_t cpCubic[SpeciesCount], hIntegral[SpeciesCount];
    std::uint64_t allCubic = ~std::uint64_t{0};
    for (int i = 0; i < SpeciesCount; ++i) {
        cpCubic[i] = -static_cast<std::uint64_t>(settings.SpecHeatMethod[i] != 0);
        hIntegral[i] = -static_cast<std::uint64_t>(settings.EnthalpyMethod[i] != 0);
        allCubic &= cpCubic[i];
    }
    PerSpecies<double> lambda, mu, cp, h, pr;
    if (allCubic)
        StandardSpecies<false>(state, cpCubic, hIntegral, lambda, mu, cp, h, pr);
    else
        StandardSpecies<true>(state, cpCubic, hIntegral, lambda, mu, cp, h, pr);
    if (!AllFinite(lambda, mu, cp, h, pr))
        Fault("the species properties");
    state.Conductivity = lambda;
    state.Viscosity = mu;
    state.Cp = cp;
    state.Enthalpy = h;
    state.Prandtl = pr;
}

void CalcSpeciesProperties(PropertyState& state, const SpeciesSettings& settings) {
    CalcSpeciesProperties(state, settings, settings.PropertyData);
}

bool IsImpossible(const PropertyState& state, int species) {
    return !(state.Cp[species] > 0.0) || !(state.Conductivity[species] > 0.0) ||
           !(state.Viscosity[species] > 0.0) || !(state.Prandtl[species] > 0.0);
}

int ImpossibleSpecies(const PropertyState& state) {
    for (int i = 0; i < SpeciesCount; ++i)
        if (state.MoleFraction[i] > 0.0 && IsImpossible(state, i))
            return i;
    return -1;
}

int CalcMixtureProperties(PropertyState& state) {
    const auto& x = state.MoleFraction;
    const auto& m = state.MolarMass;
    const auto& mu = state.Viscosity;
    const auto& lambda = state.Conductivity;

    double molarMass = 0, cpSum = 0, hSum = 0;
    for (int i = 0; i < SpeciesCount; ++i) {
        molarMass += x[i] * m[i];
        cpSum += x[i] * state.Cp[i] * 1000.0;
        hSum += x[i] * state.Enthalpy[i] * 1000.0;
    }
    const double density = state.Pressure * molarMass / GasConstant / state.Temperature;
    const double cp = cpSum / molarMass;
    if (!std::isfinite(molarMass) || !std::isfinite(density) || !std::isfinite(cp))
        Fault("the mixture density or specific heat");
    state.MixMolarMass = molarMass;
    state.MixDensity = density;
    state.MixCp = cp;

    // The species with an amount (x != 0) in index order, what else the sums below need, and
    // the viscosities' signs and range for the ratio test.
    int species[SpeciesCount];
    int n = 0;
    bool negative = false, allPositive = true;
    double largest = 0, probe = 0, lowest = mu[0], highest = mu[0];
    for (int i = 0; i < SpeciesCount; ++i) {
        species[n] = i;
        n += x[i] != 0.0;
        negative |= x[i] < 0.0;
        largest = std::max(largest, x[i]);
        probe += lambda[i] * 0.0; // NaN for an infinite or NaN conductivity
        allPositive &= mu[i] > 0.0;
        lowest = std::min(lowest, mu[i]);
        highest = std::max(highest, mu[i]);
    }
    // ImpossibleSpecies: every species with x > 0 is in the list.
    for (int k = 0; k < n; ++k)
        if (x[species[k]] > 0.0 && IsImpossible(state, species[k]))
            return CalcMixFailed;

    // Wilke's interaction parameters. The ratio test runs row by row; with finite viscosities a
    // ratio is positive exactly when both have the same sign and neither is zero.
    if (!allPositive) {
        for (int i = 0; i < SpeciesCount; ++i)
            for (int j = 0; j < SpeciesCount; ++j) {
                if (mu[j] == 0.0)
                    throw ArithmeticError("Floating point division by zero in the viscosity ratio");
                if (!(mu[i] / mu[j] > 0.0))
                    return CalcMixFailed;
            }
    }
    // Every parameter is finite from here: the viscosities are positive and, as their ratios
    // are below 1e300 or every parameter was tested, finite.
    if (!(highest / lowest < 1e300) && !AllParametersFinite(mu))
        Fault("the interaction parameters");

    // D_i = sum_j x_j*1.065*phi_ij (the term of the species itself x_i, phi_ii being 1) and
    // E_i = sum_j x_j*phi_ij over j in index order, and the sums of x_i*lambda_i/D_i and
    // x_i*mu_i/E_i. A species without an amount (x_j == +0 or -0) adds terms x_j*v of +0 or -0
    // wherever v is finite, and a sum that starts at +0 is never -0 in round-to-nearest (only
    // -0 + -0 is): leaving such terms out changes no bit. The sums run over the species with an
    // amount only when that holds for every term left out: every parameter and viscosity is
    // finite (above), so is every conductivity, no fraction is negative, and the D_i and E_i of a
    // species without an amount, which divide its terms, are not zero: each has the term of the
    // largest fraction (at least 1e-300) times a parameter of at least 1/sqrt(8*(1 + 58.1/2.0)).
    // The pairs are computed one by one there: with more than MaxPresentForPairs species, the
    // loops over all of them, which vectorise, are the faster.
    const bool skip = n <= MaxPresentForPairs && !negative && largest >= 1e-300 && probe == 0.0;
    double conductivity = 0, viscosity = 0;
    double d[SpeciesCount], e[SpeciesCount];
    if (skip) {
        WilkeSumsOf(n, species, x, mu, d, e, state.MixWilkeRoot, state.MixWilkeParameter);
        for (int k = 0; k < n; ++k) {
            const int i = species[k];
            conductivity += x[i] * lambda[i] / d[k];
            viscosity += x[i] * mu[i] / e[k];
        }
    } else {
        WilkeSums(x, mu, d, e, state.MixWilkeRoot, state.MixWilkeParameter);
        for (int i = 0; i < SpeciesCount; ++i) {
            conductivity += x[i] * lambda[i] / d[i];
            viscosity += x[i] * mu[i] / e[i];
        }
    }

    const double kinematic = viscosity / density;
    const double gasConstant = GasConstant / molarMass;
    const double prandtl = cp * viscosity / conductivity;
    const double eucken = cp / (EuckenGasConstant / molarMass + cp);
    const double enthalpy = hSum / molarMass;
    if (!std::isfinite(conductivity) || !std::isfinite(viscosity) || !std::isfinite(kinematic) ||
        !std::isfinite(gasConstant) || !std::isfinite(prandtl) || !std::isfinite(eucken) ||
        !std::isfinite(enthalpy))
        Fault("the mixture properties");
    state.MixConductivity = conductivity;
    state.MixViscosity = viscosity;
    state.MixKinematicViscosity = kinematic;
    state.MixGasConstant = gasConstant;
    state.MixPrandtl = prandtl;
    state.MixPrandtlEucken = eucken;
    state.MixEnthalpy = enthalpy;
    if (skip) {
        state.MixConductivityDivisor = {};
        state.MixViscosityDivisor = {};
        for (int k = 0; k < n; ++k) {
            state.MixConductivityDivisor[species[k]] = d[k];
            state.MixViscosityDivisor[species[k]] = e[k];
        }
    } else {
        for (int i = 0; i < SpeciesCount; ++i) {
            state.MixConductivityDivisor[i] = x[i] != 0.0 ? d[i] : 0.0;
            state.MixViscosityDivisor[i] = x[i] != 0.0 ? e[i] : 0.0;
        }
    }
    return CalcOk;
}

// The partners' terms of a species without an amount (x_j == +0 or -0) are +0 or -0, every
// parameter and its g being finite once the mixture was calculated, and the one of species i
// with itself is +0 (g_ii = 0): sums starting at +0 are never -0, so leaving them out changes no
// bit of the sums over all twelve species. D_i, E_i, lambda_mix and mu_mix are the mixture
// calculation's, the same sums in the same order.

double ConductivitySensitivity(const PropertyState& state, int i) {
    return state.MoleFraction[i] * state.Conductivity[i] / state.MixConductivityDivisor[i] /
           state.MixConductivity;
}

double ViscositySensitivity(const PropertyState& state, int i) {
    const auto& x = state.MoleFraction;
    const auto& mu = state.Viscosity;
    const auto& e = state.MixViscosityDivisor;
    // phi_ij and g_ij = d ln phi_ij / d ln mu_i = a/(1 + a), a = sqrt(mu_i/mu_j) Root4.
    // d mu_mix / d ln mu_i = x_i mu_i / E_i - sum_k x_k mu_k / E_k^2 dE_k/d ln mu_i, with
    // dE_i/d ln mu_i = sum_j x_j phi_ij g_ij and dE_k/d ln mu_i = -x_i phi_ki g_ki (k != i).
    const auto& a = state.MixWilkeRoot;
    const auto& phi = state.MixWilkeParameter;
    double own = 0;
    for (int j = 0; j < SpeciesCount; ++j)
        if (j != i && x[j] != 0.0)
            own += x[j] * phi[j][i] * (a[j][i] / (1.0 + a[j][i]));
    double change = x[i] * mu[i] / e[i] - x[i] * mu[i] / (e[i] * e[i]) * own;
    for (int k = 0; k < SpeciesCount; ++k)
        if (k != i && x[k] != 0.0)
            change += x[k] * mu[k] / (e[k] * e[k]) * x[i] * phi[i][k] * (a[i][k] / (1.0 + a[i][k]));
    return change / state.MixViscosity;
}

RPropState::RPropState(const PropertyState& source, const SpeciesSettings& settings)
    : Settings(settings) {
    SpeciesCount = source.SpeciesCount;
    Pressure = source.Pressure;
    Temperature = source.Temperature;
    MolarMass = source.MolarMass;
    MoleFraction = source.MoleFraction;
    MassFraction = source.MassFraction;
}

int RPropState::EachProp() {
    CalcSpeciesProperties(*this, Settings);
    return CalcOk;
}

int RPropState::MixProp() {
    return CalcMixtureProperties(*this);
}

} // namespace keld
