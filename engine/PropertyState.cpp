#include "engine/PropertyState.h"

#include "engine/KeldError.h"
#include "engine/WideRange.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace keld {

namespace {

constexpr double GasConstant = 8314.472;       // J/(kmol K)
constexpr double EuckenGasConstant = 10393.09; // 1.25 * GasConstant
constexpr double MasonSaxena = 1.065;
constexpr double ReferenceT = 298.15; // K
// The powers of the reference temperature as successive multiplication gives them in doubles
// (298.15^2 is not 88893.4225 in binary), so that the enthalpy is exactly zero at 25 C.
constexpr double ReferenceT2 = 88893.42249999999;
constexpr double ReferenceT3 = 26503573.918374993;
constexpr double ReferenceT4 = 7902040563.763503;

// ((a + b*T) + c*T^2) + d*T^3, powers by successive multiplication.
inline double Cubic3(const Cubic& k, double t, double t2, double t3) {
    return ((k[0] + k[1] * t) + k[2] * t2) + k[3] * t3;
}

// Integral of the heat-capacity cubic, the antiderivative at T.
inline double CpIntegral(const Cubic& k, double t, double t2, double t3, double t4) {
    return ((k[0] * t + (k[1] * 0.5) * t2) + (k[2] * 0.3333333333333333) * t3) + (k[3] * 0.25) * t4;
}

inline bool AllFinite(const PerSpecies<double>& v) {
    double probe = 0;
    for (double x : v)
        probe += x * 0.0; // NaN as soon as one value is inf or NaN
    return probe == 0.0;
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
    const double total = TotalAmount(amounts);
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
    if (!AllFinite(mole) || !AllFinite(mass))
        Fault("the fractions");
    state.MoleFraction = mole;
    state.MassFraction = mass;
    return CalcOk;
}

void CalcStandardSpeciesProperties(PropertyState& state, const SpeciesSettings& settings) {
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

    PerSpecies<double> lambda, mu, cp, h, pr;
    for (int i = 0; i < SpeciesCount; ++i) {
        lambda[i] = Cubic3(SpeciesTable::ConductivityCoef[i], t, t2, t3);
        mu[i] = Cubic3(SpeciesTable::ViscosityCoef[i], t, t2, t3);

        const Cubic& hk = SpeciesTable::EnthalpyCoef[i];
        const Cubic& ck = SpeciesTable::CpCoef[i];
        if (settings.SpecHeatMethod[i] != 0)
            cp[i] = Cubic3(ck, t, t2, t3);
        else
            // The derivative of the constant term, 0*a/T, stays as written: it adds a signed
            // zero, which can only decide the sign of a zero result, and keeps the sum in the
            // formula's order.
            cp[i] =
                1000.0 * (((0.0 * hk[0] * tm1 + hk[1] * p0) + 2.0 * hk[2] * p1) + 3.0 * hk[3] * p2);

        if (settings.EnthalpyMethod[i] != 0)
            h[i] = CpIntegral(ck, t, t2, t3, t4) -
                   CpIntegral(ck, ReferenceT, ReferenceT2, ReferenceT3, ReferenceT4);
        else
            h[i] = 1000.0 * Cubic3(hk, t, t2, t3);

        pr[i] = cp[i] * 1000.0 * mu[i] / lambda[i] / state.MolarMass[i];
    }
    if (!AllFinite(lambda) || !AllFinite(mu) || !AllFinite(cp) || !AllFinite(h) || !AllFinite(pr))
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

    double molarMass = 0, cpSum = 0;
    for (int i = 0; i < SpeciesCount; ++i) {
        molarMass += x[i] * m[i];
        cpSum += x[i] * state.Cp[i] * 1000.0;
    }
    const double density = state.Pressure * molarMass / GasConstant / state.Temperature;
    const double cp = cpSum / molarMass;
    if (!std::isfinite(molarMass) || !std::isfinite(density) || !std::isfinite(cp))
        Fault("the mixture density or specific heat");
    state.MixMolarMass = molarMass;
    state.MixDensity = density;
    state.MixCp = cp;

    if (ImpossibleSpecies(state) >= 0)
        return CalcMixFailed;

    // Wilke's interaction parameters. The ratio test runs row by row; with finite viscosities a
    // ratio is positive exactly when both have the same sign and neither is zero.
    bool allPositive = true;
    for (double v : mu)
        allPositive = allPositive && v > 0.0;
    if (!allPositive) {
        for (int i = 0; i < SpeciesCount; ++i)
            for (int j = 0; j < SpeciesCount; ++j) {
                if (mu[j] == 0.0)
                    throw ArithmeticError("Floating point division by zero in the viscosity ratio");
                if (!(mu[i] / mu[j] > 0.0))
                    return CalcMixFailed;
            }
    }
    // phi[j][i] is the parameter of species i with partner j.
    const WilkeFactors& w = Wilke;
    double phi[SpeciesCount][SpeciesCount];
    for (int j = 0; j < SpeciesCount; ++j)
        for (int i = 0; i < SpeciesCount; ++i) {
            const double s = 1.0 + std::sqrt(mu[i] / mu[j]) * w.Root4[j][i];
            phi[j][i] = s * s / w.Denominator[j][i];
        }
    // Every parameter is positive; one that overflowed is infinite. With the viscosity ratios
    // below 1e300, sqrt(r) stays below 1e150 and no parameter can overflow.
    double lowest = mu[0], highest = mu[0];
    for (double v : mu) {
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    if (!(highest / lowest < 1e300)) {
        for (int j = 0; j < SpeciesCount; ++j)
            for (int i = 0; i < SpeciesCount; ++i)
                if (!(phi[j][i] <= std::numeric_limits<double>::max()))
                    Fault("the interaction parameters");
    }

    // D_i = sum_j x_j*1.065*phi_ij, the term of the species itself x_i (phi_ii is 1);
    // E_i = sum_j x_j*phi_ij; both summed over j in index order for every i.
    double d[SpeciesCount] = {}, e[SpeciesCount] = {};
    for (int j = 0; j < SpeciesCount; ++j)
        for (int i = 0; i < SpeciesCount; ++i) {
            d[i] += x[j] * w.PairFactor[j][i] * phi[j][i];
            e[i] += x[j] * phi[j][i];
        }
    double conductivity = 0, viscosity = 0;
    for (int i = 0; i < SpeciesCount; ++i) {
        conductivity += x[i] * state.Conductivity[i] / d[i];
        viscosity += x[i] * mu[i] / e[i];
    }
    double hSum = 0;
    for (int i = 0; i < SpeciesCount; ++i)
        hSum += x[i] * state.Enthalpy[i] * 1000.0;

    const double kinematic = viscosity / density;
    const double gasConstant = GasConstant / molarMass;
    const double prandtl = cp * viscosity / conductivity;
    const double eucken = cp / (EuckenGasConstant / molarMass + cp);
    const double enthalpy = hSum / molarMass;
    const PerSpecies<double> check = {
        conductivity, viscosity, kinematic, gasConstant, prandtl, eucken, enthalpy, 0, 0, 0, 0, 0};
    if (!AllFinite(check))
        Fault("the mixture properties");
    state.MixConductivity = conductivity;
    state.MixViscosity = viscosity;
    state.MixKinematicViscosity = kinematic;
    state.MixGasConstant = gasConstant;
    state.MixPrandtl = prandtl;
    state.MixPrandtlEucken = eucken;
    state.MixEnthalpy = enthalpy;
    return CalcOk;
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
