// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/WideRange.h"

#include "engine/KeldError.h"
#include "engine/PhysicalConstants.h"

#include <cmath>
#include <string>

namespace keld {

namespace {

// NASA 7-coefficient polynomials a1..a7, Cp/R = a1 + a2 T + a3 T^2 + a4 T^3 + a5 T^4, low
// interval 200-1000 K, high interval 1000-6000 K, for all twelve species from
// B. J. McBride, S. Gordon, M. A. Reno, "Coefficients for Calculating Thermodynamic and
// Transport Properties of Individual Species", NASA TM-4513, 1993, as distributed in Cantera's
// data/nasa.yaml (species H2, O2, N2, CO, CO2, H2O, CH3OH, CH4, C2H6, C3H8, "C4H10,n-butane",
// "C4H10,isobutane"). The low intervals of H2, CO, CO2, H2O, CH3OH, CH4 and C2H6 are those of
// GRI-Mech 3.0 as well; GRI-Mech's own high interval (to 3500 K) puts H2O 1.1 % above JANAF at
// 2000 K and is not used. For CH4 both sets lie 4-7 % above JANAF (Chase 1998) at 1500-2000 K.
using Nasa7 = double[7];
constexpr Nasa7 NasaLow[SpeciesCount] = {
    {2.34433112, 7.98052075e-03, -1.9478151e-05, 2.01572094e-08, -7.37611761e-12, -917.935173,
     0.683010238},
    {3.78245636, -2.99673415e-03, 9.847302e-06, -9.68129508e-09, 3.24372836e-12, -1063.94356,
     3.65767573},
    {3.53100528, -1.23660987e-04, -5.02999437e-07, 2.43530612e-09, -1.40881235e-12, -1046.97628,
     2.96747468},
    {3.57953347, -6.1035368e-04, 1.01681433e-06, 9.07005884e-10, -9.04424499e-13, -1.4344086e+04,
     3.50840928},
    {2.35677352, 8.98459677e-03, -7.12356269e-06, 2.45919022e-09, -1.43699548e-13, -4.83719697e+04,
     9.90105222},
    {4.19864056, -2.0364341e-03, 6.52040211e-06, -5.48797062e-09, 1.77197817e-12, -3.02937267e+04,
     -0.849032208},
    {5.71539582, -0.0152309129, 6.52441155e-05, -7.10806889e-08, 2.61352698e-11, -2.56427656e+04,
     -1.50409823},
    {5.14987613, -0.0136709788, 4.91800599e-05, -4.84743026e-08, 1.66693956e-11, -1.02466476e+04,
     -4.64130376},
    {4.29142492, -5.5015427e-03, 5.99438288e-05, -7.08466285e-08, 2.68685771e-11, -1.15222055e+04,
     2.66682316},
    {4.2110262, 1.71599803e-03, 7.06183472e-05, -9.19594116e-08, 3.64421372e-11, -1.43812106e+04,
     5.60930491},
    {6.14746806, 1.55947389e-04, 9.67913517e-05, -1.2548391e-07, 4.97816555e-11, -1.75994402e+04,
     -1.09409879},
    {4.45479276, 8.26057985e-03, 8.29886664e-05, -1.14647642e-07, 4.64570101e-11, -1.84593931e+04,
     4.92743175},
};
constexpr Nasa7 NasaHigh[SpeciesCount] = {
    {2.93286579, 8.26607967e-04, -1.46402335e-07, 1.54100359e-11, -6.88804432e-16, -813.065597,
     -1.02432887},
    {3.66096083, 6.56365523e-04, -1.41149485e-07, 2.05797658e-11, -1.29913248e-15, -1215.97725,
     3.41536184},
    {2.95257626, 1.39690057e-03, -4.92631691e-07, 7.86010367e-11, -4.60755321e-15, -923.948645,
     5.87189252},
    {3.04848583, 1.35172818e-03, -4.85794075e-07, 7.88536486e-11, -4.69807489e-15, -1.42661171e+04,
     6.0170979},
    {4.63659493, 2.74131991e-03, -9.95828531e-07, 1.60373011e-10, -9.16103468e-15, -4.90249341e+04,
     -1.93534855},
    {2.67703787, 2.97318329e-03, -7.7376969e-07, 9.44336689e-11, -4.26900959e-15, -2.98858938e+04,
     6.88255571},
    {3.60134486, 0.0102430954, -3.59985517e-06, 5.72505986e-10, -3.3911764e-14, -2.5997191e+04,
     4.70512253},
    {1.63552643, 0.0100842795, -3.36916254e-06, 5.34958667e-10, -3.15518833e-14, -1.00056455e+04,
     9.99313326},
    {4.04666674, 0.0153538766, -5.47039321e-06, 8.77826228e-10, -5.23167305e-14, -1.24473512e+04,
     -0.968683607},
    {6.66789363, 0.0206120214, -7.36553027e-06, 1.18440761e-09, -7.0695321e-14, -1.62748521e+04,
     -13.1859503},
    {9.44535834, 0.0257858073, -9.23619122e-06, 1.48632755e-09, -8.87897158e-14, -2.01382165e+04,
     -26.3470076},
    {9.76991245, 0.025499721, -9.14142932e-06, 1.47328271e-09, -8.80800188e-14, -2.14052647e+04,
     -30.0329101},
};

// Lennard-Jones well depth eps/k [K] and collision diameter sigma [Angstrom] of the non-polar
// species. H2, O2, N2, CO, CO2, CH4, C2H6, C3H8: GRI-Mech 3.0 transport data (transport.dat),
// as distributed in Cantera's data/gri30.yaml. n-C4H10, i-C4H10 (both 352.0 K, 5.24 A): the
// transport data of the CRECK (Politecnico di Milano) mechanisms as collected in ASALI
// (S. Rebughini, https://github.com/srebughini/ASALI, transport_update, entries NC4H10 and
// IC4H10). The entries of H2O and CH3OH are not used: their viscosity follows Chung et al.
constexpr double LjWellDepth[SpeciesCount] = {38.0, 107.4, 97.53, 98.1,  244.0, 0,
                                              0,    141.4, 252.3, 266.8, 352.0, 352.0};
constexpr double LjDiameter[SpeciesCount] = {2.92, 3.458, 3.621, 3.65,  3.763, 0,
                                             0,    3.746, 4.302, 4.982, 5.24,  5.24};

// Critical temperature Tc [K], critical molar volume Vc [cm3/mol], acentric factor omega and
// dipole moment [debye]: Modelica Standard Library, Modelica.Media.IdealGases.Common.FluidData
// (values of Poling, Prausnitz, O'Connell, "The Properties of Gases and Liquids", 5th ed.,
// Appendix A); i-C4H10 (absent there): Tc 408.1 K, omega 0.186 of the same appendix. Only the
// polar species use Vc and the dipole moment.
constexpr double CriticalT[SpeciesCount] = {33.25,  154.58, 126.20, 132.85, 304.12, 647.14,
                                            512.64, 190.56, 305.32, 369.83, 425.12, 408.1};
constexpr double AcentricFactor[SpeciesCount] = {-0.216, 0.022, 0.037, 0.045, 0.225, 0.344,
                                                 0.565,  0.011, 0.099, 0.152, 0.20,  0.186};
constexpr double CriticalVolumeH2O = 55.95, CriticalVolumeCH3OH = 118.0; // cm3/mol
constexpr double DipoleH2O = 1.8, DipoleCH3OH = 1.7;                     // debye
// Association factors kappa of Chung et al. (1988) for water and methanol.
constexpr double KappaH2O = 0.075908, KappaCH3OH = 0.215175;

// Neufeld, Janzen, Aziz, J. Chem. Phys. 57 (1972) 1100: Omega(2,2)* =
// A T*^-B + C exp(-D T*) + E exp(-F T*).
constexpr double NeufeldA = 1.16145, NeufeldB = 0.14874, NeufeldC = 0.52487, NeufeldD = 0.77320,
                 NeufeldE = 2.16178, NeufeldF = 2.43787;

// Reference windows: inside [Tlow, Thigh] the wide set takes a species' viscosity or
// conductivity from its reference correlation, which beats kinetic theory there by more than the
// tolerance; outside, the kinetic-theory value times the ratio of the two at the nearer end, so
// that the value does not jump. Value = (sqrt(Tr) if Root) * sum N_k Tr^k / sum D_k Tr^k,
// Tr = T/Treducing, in Pa s or W/(m K). docs/correlation-ranges.py reads this table.
struct ReferenceWindow {
    int Species;
    bool Viscosity; //!< else the conductivity
    double Tlow, Thigh, Treducing;
    bool Root;
    double Numerator[7];
    double Denominator[6];
};
constexpr ReferenceWindow ReferenceWindows[] = {
    // H2 conductivity: Assael et al., J. Phys. Chem. Ref. Data 40 (2011) 033101, dilute gas
    // (Eq. 3, Table 3, normal hydrogen), valid from the triple point (13.957 K) to 1000 K.
    {0,
     false,
     13.957,
     1000.0,
     33.145,
     false,
     {-0.340976, 4.5882, -1.4508, 0.326394, 0.00316939, 0.000190592, -1.139e-06},
     {138.497, -22.1878, 4.57151, 1.0, 0, 0}},
    // H2O viscosity: IAPWS R12-08, mu0 = 100 sqrt(Tr)/sum H_i Tr^-i uPa s, H = 1.67752,
    // 2.20462, 0.6366564, -0.241605, Tr = T/647.096 K, validated from 273.16 to 1173.15 K.
    {5,
     true,
     273.16,
     1173.15,
     647.096,
     true,
     {0, 0, 0, 1e-4, 0, 0, 0},
     {-0.241605, 0.6366564, 2.20462, 1.67752, 0, 0}},
    // H2O conductivity: IAPWS R15-11, lambda0 = sqrt(Tr)/sum L_k Tr^-k mW/(m K), L =
    // 2.443221e-3, 1.323095e-2, 6.770357e-3, -3.454586e-3, 4.096266e-4, the same range.
    {5,
     false,
     273.16,
     1173.15,
     647.096,
     true,
     {0, 0, 0, 0, 1e-3, 0, 0},
     {4.096266e-4, -3.454586e-3, 6.770357e-3, 1.323095e-2, 2.443221e-3, 0}},
    // CH3OH conductivity: Sykioti et al., J. Phys. Chem. Ref. Data 42 (2013) 043101, dilute
    // gas (Eq. 3), Tr = T/512.6 K, valid from the triple point (175.61 K) to 660 K.
    {6,
     false,
     175.61,
     660.0,
     512.6,
     false,
     {-0.00357796, 0.0629638, -0.0373047, -0.0521182, 0.231607, 0.0441575, 0},
     {3.33313, -6.08398, 8.18739, -0.261074, 1.0, 0}},
    // C3H8 conductivity: Marsh, Perkins, Ramires, J. Chem. Eng. Data 47 (2002) 932, dilute
    // gas, Tr = T/369.85 K, measured from 86 to 600 K.
    {9,
     false,
     86.0,
     600.0,
     369.85,
     false,
     {-0.00124778, 0.00816371, 0.0199374, 0, 0, 0, 0},
     {1.0, 0, 0, 0, 0, 0}},
    // n-C4H10 conductivity: Perkins et al., J. Chem. Eng. Data 47 (2002) 1263, dilute gas,
    // Tr = T/425.16 K, measured from 135 to 600 K.
    {10,
     false,
     135.0,
     600.0,
     425.16,
     false,
     {0.00162676, 0.000975703, 0.0289887, 0, 0, 0, 0},
     {1.0, 0, 0, 0, 0, 0}},
    // i-C4H10 conductivity: Perkins, J. Chem. Eng. Data 47 (2002) 1272, dilute gas,
    // Tr = T/407.85 K, measured from 114 to 600 K.
    {11,
     false,
     114.0,
     600.0,
     407.85,
     false,
     {-0.00237901, 0.0106601, 0.0215811, 0, 0, 0, 0},
     {1.0, 0, 0, 0, 0, 0}},
};
constexpr int ReferenceWindowCount = sizeof ReferenceWindows / sizeof ReferenceWindows[0];

double WindowValue(const ReferenceWindow& w, double t) {
    const double tr = t / w.Treducing;
    double n = 0, d = 0;
    for (int k = 6; k >= 0; --k)
        n = n * tr + w.Numerator[k];
    for (int k = 5; k >= 0; --k)
        d = d * tr + w.Denominator[k];
    const double v = n / d;
    return w.Root ? v * std::sqrt(tr) : v;
}

// Everything of the transport model that does not depend on T, per species.
struct WideConstants {
    double ViscosityFactor[SpeciesCount];     //!< mu = factor*sqrt(T)/Omega. Units: Pa s/K^0.5.
    double InverseWellDepth[SpeciesCount];    //!< 1/eps, T* = T/eps. Units: 1/K.
    double WellDepthPowB[SpeciesCount];       //!< eps^B, so that T*^-B = T^-B*eps^B
    double Beta[SpeciesCount];                //!< Chung's beta = 0.7862 - 0.7109 w + 1.3168 w^2
    double ZFactor[SpeciesCount];             //!< Z = 2 + ZFactor*T^2, ZFactor = 10.5/Tc^2. 1/K^2
    double ConductivityFactor[SpeciesCount];  //!< 3.75 R/M. Units: J/(kg K).
    double EnthalpyAtReference[SpeciesCount]; //!< H/R of the polynomial at 298.15 K. Units: K.
    //! Per reference window, reference/kinetic theory at Tlow and at Thigh.
    double RatioBelow[ReferenceWindowCount], RatioAbove[ReferenceWindowCount];

    WideConstants();
};

// H/R = ((((a5/5 T + a4/4) T + a3/3) T + a2/2) T + a1) T + a6, in K.
inline double EnthalpyOverR(const Nasa7& a, double t) {
    return ((((a[4] * 0.2 * t + a[3] * 0.25) * t + a[2] * (1.0 / 3.0)) * t + a[1] * 0.5) * t +
            a[0]) *
               t +
           a[5];
}

inline double CpOverR(const Nasa7& a, double t) {
    return (((a[4] * t + a[3]) * t + a[2]) * t + a[1]) * t + a[0];
}

// Chung et al.'s viscosity, 40.785 Fc sqrt(M T)/(Vc^(2/3) Omega(1.2593 T/Tc)) [micropoise],
// written as Chapman-Enskog with eps/k = Tc/1.2593 and the factor Fc =
// 1 - 0.2756 w + 0.059035 mu_r^4 + kappa, mu_r = 131.3 dipole/sqrt(Vc Tc).
void SetChung(WideConstants& c, int i, double vc, double dipole, double kappa) {
    const double tc = CriticalT[i];
    const double reducedDipole = 131.3 * dipole / std::sqrt(vc * tc);
    const double r2 = reducedDipole * reducedDipole;
    const double fc = 1.0 - 0.2756 * AcentricFactor[i] + 0.059035 * r2 * r2 + kappa;
    const double wellDepth = tc / 1.2593;
    c.ViscosityFactor[i] =
        40.785e-7 * fc * std::sqrt(SpeciesTable::MolarMass[i]) / std::cbrt(vc * vc);
    c.InverseWellDepth[i] = 1.0 / wellDepth;
    c.WellDepthPowB[i] = std::pow(wellDepth, NeufeldB);
}

// Kinetic theory's viscosity [Pa s] and conductivity [W/(m K)] of species i at t [K], as
// CalcWideSpeciesProperties computes them for all species at once.
struct Kinetic {
    double Viscosity, Conductivity;
};
Kinetic KineticAt(const WideConstants& c, int i, double t) {
    const double cpR = CpOverR(t < WideIntervalBreak ? NasaLow[i] : NasaHigh[i], t);
    const double reduced = t * c.InverseWellDepth[i];
    const double omega = NeufeldA * std::exp(-NeufeldB * std::log(t)) * c.WellDepthPowB[i] +
                         NeufeldC * std::exp(-NeufeldD * reduced) +
                         NeufeldE * std::exp(-NeufeldF * reduced);
    const double mu = c.ViscosityFactor[i] * std::sqrt(t) / omega;
    const double alpha = cpR - 2.5;
    const double beta = c.Beta[i];
    const double z = 2.0 + c.ZFactor[i] * t * t;
    const double psi = 1.0 + alpha * (0.215 + 0.28288 * alpha - 1.061 * beta + 0.26665 * z) /
                                 (0.6366 + beta * z + 1.061 * alpha * beta);
    return {mu, c.ConductivityFactor[i] * psi * mu};
}

WideConstants::WideConstants() {
    for (int i = 0; i < SpeciesCount; ++i) {
        const double m = SpeciesTable::MolarMass[i]; // kg/kmol = g/mol
        if (LjWellDepth[i] > 0.0) {
            // Chapman-Enskog: mu = 2.6693e-6 sqrt(M T)/(sigma^2 Omega) Pa s, M in g/mol,
            // sigma in Angstrom (Poling et al., eq. 9-3.9).
            ViscosityFactor[i] = 2.6693e-6 * std::sqrt(m) / (LjDiameter[i] * LjDiameter[i]);
            InverseWellDepth[i] = 1.0 / LjWellDepth[i];
            WellDepthPowB[i] = std::pow(LjWellDepth[i], NeufeldB);
        }
        const double w = AcentricFactor[i];
        Beta[i] = 0.7862 - 0.7109 * w + 1.3168 * w * w;
        ZFactor[i] = 10.5 / (CriticalT[i] * CriticalT[i]);
        ConductivityFactor[i] = 3.75 * MolarGasConstant / (m * 1e-3);
        EnthalpyAtReference[i] = EnthalpyOverR(NasaLow[i], ReferenceTemperature);
    }
    SetChung(*this, H2OIndex, CriticalVolumeH2O, DipoleH2O, KappaH2O);
    SetChung(*this, 6, CriticalVolumeCH3OH, DipoleCH3OH, KappaCH3OH);
    for (int k = 0; k < ReferenceWindowCount; ++k) {
        const ReferenceWindow& w = ReferenceWindows[k];
        const Kinetic low = KineticAt(*this, w.Species, w.Tlow);
        const Kinetic high = KineticAt(*this, w.Species, w.Thigh);
        RatioBelow[k] = WindowValue(w, w.Tlow) / (w.Viscosity ? low.Viscosity : low.Conductivity);
        RatioAbove[k] =
            WindowValue(w, w.Thigh) / (w.Viscosity ? high.Viscosity : high.Conductivity);
    }
}

const WideConstants Wide;

inline bool AllFinite(const PerSpecies<double>& v) {
    double probe = 0;
    for (double x : v)
        probe += x * 0.0;
    return probe == 0.0;
}

} // namespace

NasaPolynomial WideNasaPolynomial(int species) {
    NasaPolynomial p;
    for (int k = 0; k < 7; ++k) {
        p.Low[k] = NasaLow[species][k];
        p.High[k] = NasaHigh[species][k];
    }
    return p;
}

void CalcWideSpeciesProperties(PropertyState& state) {
    const double t = state.Temperature;
    const WideConstants& c = Wide;
    const bool low = t < WideIntervalBreak;
    const double sqrtT = std::sqrt(t);
    const double tPowMinusB = std::exp(-NeufeldB * std::log(t));
    const double t2 = t * t;

    PerSpecies<double> lambda, mu, cp, h, pr;
    for (int i = 0; i < SpeciesCount; ++i) {
        const Nasa7& a = low ? NasaLow[i] : NasaHigh[i];
        const double cpR = CpOverR(a, t);
        cp[i] = MolarGasConstant * cpR;
        h[i] = MolarGasConstant * (EnthalpyOverR(a, t) - c.EnthalpyAtReference[i]);

        const double reduced = t * c.InverseWellDepth[i];
        const double omega = NeufeldA * tPowMinusB * c.WellDepthPowB[i] +
                             NeufeldC * std::exp(-NeufeldD * reduced) +
                             NeufeldE * std::exp(-NeufeldF * reduced);
        mu[i] = c.ViscosityFactor[i] * sqrtT / omega;

        // Chung et al. (1988): Psi = 1 + alpha (0.215 + 0.28288 alpha - 1.061 beta + 0.26665 Z)
        // / (0.6366 + beta Z + 1.061 alpha beta), alpha = Cv/R - 3/2, Z = 2 + 10.5 Tr^2.
        const double alpha = cpR - 2.5;
        const double beta = c.Beta[i];
        const double z = 2.0 + c.ZFactor[i] * t2;
        const double psi = 1.0 + alpha * (0.215 + 0.28288 * alpha - 1.061 * beta + 0.26665 * z) /
                                     (0.6366 + beta * z + 1.061 * alpha * beta);
        lambda[i] = c.ConductivityFactor[i] * psi * mu[i];
    }
    for (int k = 0; k < ReferenceWindowCount; ++k) {
        const ReferenceWindow& w = ReferenceWindows[k];
        double& value = w.Viscosity ? mu[w.Species] : lambda[w.Species];
        if (t < w.Tlow)
            value *= c.RatioBelow[k];
        else if (t > w.Thigh)
            value *= c.RatioAbove[k];
        else
            value = WindowValue(w, t);
    }
    for (int i = 0; i < SpeciesCount; ++i)
        pr[i] = cp[i] * 1000.0 * mu[i] / lambda[i] / state.MolarMass[i];
    if (!AllFinite(lambda) || !AllFinite(mu) || !AllFinite(cp) || !AllFinite(h) || !AllFinite(pr))
        throw ArithmeticError(
            std::string("Floating point overflow or invalid operation in the species properties"));
    state.Conductivity = lambda;
    state.Viscosity = mu;
    state.Cp = cp;
    state.Enthalpy = h;
    state.Prandtl = pr;
}

void CalcSpeciesProperties(PropertyState& state, const SpeciesSettings& settings, DataSet dataSet) {
    if (dataSet == DataSet::Wide)
        CalcWideSpeciesProperties(state);
    else
        CalcStandardSpeciesProperties(state, settings);
}

} // namespace keld
