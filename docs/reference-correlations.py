#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes docs/reference-zero-density.csv: the zero-density (dilute-gas) viscosity and thermal
conductivity of the reference correlations and the ideal-gas heat capacity of the reference
equations of state, for the twelve species, every 10 K from 200 K to the end of each source's
range (at most 2000 K). These are the references the ranges of docs/correlation-ranges.py and
the evaluation of docs/range-evaluation.py are judged against; no value here comes from a
KELD-2 model.

Every coefficient below is a transcription of the publication named beside it. Where the
publication could not be read here, the coefficients were taken from CoolProp's fluid files
(CoolProp/CoolProp, dev/fluids/*.json, and src/Backends/Helmholtz/TransportRoutines.cpp for
the forms it codes by hand), which record each correlation with its citation; the forms are
those of the publications. Water comes from Debian's python3-iapws (IAPWS R12-08 viscosity and
R15-11 conductivity at density zero). Run by hand when the references change:

  /usr/bin/python3 docs/reference-correlations.py
"""

import math
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "docs/reference-zero-density.csv"
R = 8.314462618

SOURCES = {
    "MUZNY2013": "J. Muzny, M. L. Huber, A. F. Kazakov, \"Correlation for the Viscosity of "
                 "Normal Hydrogen Obtained from Symbolic Regression\", J. Chem. Eng. Data 58 "
                 "(2013) 969-979, dilute-gas part (Eq. 3-4, eps/k 30.41 K, sigma 0.297 nm)",
    "ASSAEL2011": "M. J. Assael, J.-A. M. Assael, M. L. Huber, R. A. Perkins, Y. Takata, "
                  "\"Correlation of the Thermal Conductivity of Normal and Parahydrogen from the "
                  "Triple Point to 1000 K and up to 100 MPa\", J. Phys. Chem. Ref. Data 40 (2011) "
                  "033101, dilute-gas part for normal hydrogen (Eq. 3, Table 3)",
    "LEMMON2004": "E. W. Lemmon, R. T Jacobsen, \"Viscosity and Thermal Conductivity "
                  "Equations for Nitrogen, Oxygen, Argon, and Air\", Int. J. Thermophys. 25 "
                  "(2004) 21-69, dilute-gas parts (Eqs. 2-4 and 5, Tables I-IV)",
    "LAESECKE2017": "A. Laesecke, C. D. Muzny, \"Reference Correlation for the Viscosity of "
                    "Carbon Dioxide\", J. Phys. Chem. Ref. Data 46 (2017) 013107, zero-density "
                    "limit (Eq. 4, Table 3)",
    "HUBER2016": "M. L. Huber, E. A. Sykioti, M. J. Assael, R. A. Perkins, \"Reference "
                 "Correlation of the Thermal Conductivity of Carbon Dioxide from the Triple Point "
                 "to 1100 K and up to 200 MPa\", J. Phys. Chem. Ref. Data 45 (2016) 013102, "
                 "dilute-gas part (Eq. 3, Table 3)",
    "QUINONES2006": "S. E. Quinones-Cisneros, U. K. Deiters, \"Generalization of the Friction "
                    "Theory for Viscosity Modeling\", J. Phys. Chem. B 110 (2006) 12820, "
                    "dilute-gas term of methane",
    "FRIEND1989": "D. G. Friend, J. F. Ely, H. Ingham, \"Thermophysical Properties of "
                  "Methane\", J. Phys. Chem. Ref. Data 18 (1989) 583, dilute-gas thermal "
                  "conductivity (with its dilute viscosity and the ideal-gas cp of SETZMANN1991)",
    "FRIEND1991": "D. G. Friend, H. Ingham, J. F. Ely, \"Thermophysical Properties of "
                  "Ethane\", J. Phys. Chem. Ref. Data 20 (1991) 275, dilute-gas viscosity and "
                  "thermal conductivity (with the ideal-gas cp of BUECKER2006)",
    "VOGEL1998": "E. Vogel, C. Kuechenmeister, E. Bich, A. Laesecke, \"Reference Correlation of "
                 "the Viscosity of Propane\", J. Phys. Chem. Ref. Data 27 (1998) 947, zero-density "
                 "part",
    "MARSH2002": "K. N. Marsh, R. A. Perkins, M. L. V. Ramires, \"Measurement and Correlation "
                 "of the Thermal Conductivity of Propane from 86 to 600 K at Pressures to 70 "
                 "MPa\", J. Chem. Eng. Data 47 (2002) 932, dilute-gas part",
    "VOGEL1999": "E. Vogel, C. Kuechenmeister, E. Bich, \"Viscosity correlation for n-Butane "
                 "in the fluid region\", High Temp.-High Press. 31 (1999) 173, zero-density part",
    "VOGEL2000": "E. Vogel, C. Kuechenmeister, E. Bich, \"Viscosity Correlation for Isobutane "
                 "over Wide Ranges of the Fluid Region\", Int. J. Thermophys. 21 (2000) 343, "
                 "zero-density part",
    "PERKINS2002N": "R. A. Perkins, M. L. V. Ramires, C. A. Nieto de Castro, L. Cusco, "
                    "\"Measurement and Correlation of the Thermal Conductivity of Butane from "
                    "135 K to 600 K at Pressures to 70 MPa\", J. Chem. Eng. Data 47 (2002) 1263, "
                    "dilute-gas part",
    "PERKINS2002I": "R. A. Perkins, \"Measurement and Correlation of the Thermal Conductivity "
                    "of Isobutane from 114 K to 600 K at Pressures to 70 MPa\", J. Chem. Eng. "
                    "Data 47 (2002) 1272, dilute-gas part",
    "XIANG2006": "H. W. Xiang, A. Laesecke, M. L. Huber, \"A New Reference Correlation for the "
                 "Viscosity of Methanol\", J. Phys. Chem. Ref. Data 35 (2006) 1597, zero-density "
                 "part (Eqs. 4-6, Stockmayer collision integral)",
    "SYKIOTI2013": "E. A. Sykioti, M. J. Assael, M. L. Huber, R. A. Perkins, \"Reference "
                   "Correlation of the Thermal Conductivity of Methanol from the Triple Point to "
                   "660 K and up to 245 MPa\", J. Phys. Chem. Ref. Data 42 (2013) 043101, "
                   "dilute-gas part (Eq. 3)",
    "IAPWS-R12-08": "IAPWS R12-08, Release on the IAPWS Formulation 2008 for the Viscosity of "
                    "Ordinary Water Substance, dilute-gas term mu0 (validated to 1173.15 K), "
                    "computed with Debian's python3-iapws 1.5.3 at density zero",
    "IAPWS-R15-11": "IAPWS R15-11, Release on the IAPWS Formulation 2011 for the Thermal "
                    "Conductivity of Ordinary Water Substance, dilute-gas term lambda0 "
                    "(validated to 1173.15 K), computed with Debian's python3-iapws 1.5.3 at "
                    "density zero",
    "SETZMANN1991": "U. Setzmann, W. Wagner, \"A New Equation of State and Tables of "
                    "Thermodynamic Properties for Methane ...\", J. Phys. Chem. Ref. Data 20 "
                    "(1991) 1061, ideal-gas part (range of the equation to 625 K)",
    "SPAN1996": "R. Span, W. Wagner, \"A New Equation of State for Carbon Dioxide ...\", J. "
                "Phys. Chem. Ref. Data 25 (1996) 1509, ideal-gas part (Table 27)",
    "LEMMON2006CO": "E. W. Lemmon, R. Span, \"Short Fundamental Equations of State for 20 "
                    "Industrial Fluids\", J. Chem. Eng. Data 51 (2006) 785, carbon monoxide, "
                    "ideal-gas part (range of the equation to 500 K)",
    "BUECKER2006": "D. Buecker, W. Wagner, \"A Reference Equation of State for the "
                   "Thermodynamic Properties of Ethane ...\", J. Phys. Chem. Ref. Data 35 (2006) "
                   "205, ideal-gas part (range of the equation to 675 K)",
    "LEMMON2009": "E. W. Lemmon, M. O. McLinden, W. Wagner, \"Thermodynamic Properties of "
                  "Propane. III. A Reference Equation of State ...\", J. Chem. Eng. Data 54 "
                  "(2009) 3141, ideal-gas part (range of the equation to 650 K)",
    "BUECKER2006B": "D. Buecker, W. Wagner, \"Reference Equations of State for the "
                    "Thermodynamic Properties of Fluid Phase n-Butane and Isobutane\", J. Phys. "
                    "Chem. Ref. Data 35 (2006) 929, ideal-gas parts (range of the equations to "
                    "575 K)",
    "DEREUCK1993": "K. M. de Reuck, R. J. B. Craven, Methanol: International Thermodynamic "
                   "Tables of the Fluid State 12, IUPAC, Blackwell 1993, ideal-gas part as fitted "
                   "in CoolProp's Methanol.json (range of the equation to 620 K)",
}


# ---- ideal-gas cp of the reference equations of state ------------------------------------
# cp0/R = 1 + a + sum n_i u_i^2 e^u_i/(e^u_i - 1)^2, u_i = theta_i/T (Planck-Einstein terms),
# plus the power terms n tau^t of the Helmholtz energy, whose share of cv0/R is -n t (t-1) tau^t.
def planck_einstein(t, thetas, ns):
    total = 0.0
    for theta, n in zip(thetas, ns):
        u = theta / t
        total += n * u * u * math.exp(u) / (math.exp(u) - 1.0) ** 2
    return total


def cp0_eos(tc, a, ns, ts, power=(), tmax=None):
    """cp0 [J/(mol K)] of alpha0 = ... + a ln tau + sum n ln(1 - exp(-t tau)) + sum n tau^t."""
    def f(t):
        tau = tc / t
        value = 1.0 + a + planck_einstein(t, [x * tc for x in ts], ns)
        for n, e in power:
            value += -n * e * (e - 1.0) * tau**e
        return R * value
    f.tmax = tmax
    return f


CP0 = {
    # Setzmann & Wagner 1991: a = 3.0016, n = 0.008449 ... at theta = 648 ... 15080 K.
    "CH4": ("SETZMANN1991", 625.0, lambda t: R * (1.0 + 3.0016 + planck_einstein(
        t, [648.0, 1957.0, 3895.0, 5705.0, 15080.0],
        [0.008449, 4.6942, 3.4865, 1.6572, 1.4115]))),
    # Span & Wagner 1996, Table 27: a3 = 2.5, a4..a8 at theta/Tc, Tc = 304.1282 K.
    "CO2": ("SPAN1996", 1100.0, cp0_eos(304.1282, 2.5,
                                        [1.99427042, 0.62105248, 0.41195293, 1.04028922,
                                         0.08327678],
                                        [3.15163, 6.1119, 6.77708, 11.32384, 27.08792])),
    "CO": ("LEMMON2006CO", 500.0, cp0_eos(132.86, 2.5, [1.0128], [23.25003763359927],
                                          power=[(-9.111274701235156e-05, -1.5)])),
    "C2H6": ("BUECKER2006", 675.0, cp0_eos(305.322, 3.003039265,
                                           [1.117433359, 3.467773215, 6.94194464, 5.970850948],
                                           [1.409105233, 4.009917071, 6.596709834,
                                            13.97981027])),
    "C3H8": ("LEMMON2009", 650.0, cp0_eos(369.89, 3.0, [3.043, 5.874, 9.337, 7.922],
                                          [1.062478, 3.344237, 5.363757, 11.762957])),
    "n-C4H10": ("BUECKER2006B", 575.0, cp0_eos(425.125, 3.24680487,
                                               [5.54913289, 11.4648996, 7.59987584, 9.66033239],
                                               [0.774840445, 3.340602552, 4.970513096,
                                                9.975553778])),
    "i-C4H10": ("BUECKER2006B", 575.0, cp0_eos(407.817, 3.05956619,
                                               [4.94641014, 4.09475197, 15.6632824, 9.73918122],
                                               [0.951277902, 2.387895885, 4.346904269,
                                                10.36885864])),
    "CH3OH": ("DEREUCK1993", 620.0, cp0_eos(512.5, 3.1950423807804, [4.70118076896145],
                                            [3.7664265756],
                                            power=[(-0.585735321498174, -1),
                                                   (-0.06899642310301084, -2),
                                                   (0.008650264506162275, -3)])),
}


# ---- zero-density viscosity [Pa s] --------------------------------------------------------
def collision_integral(c, molar_mass, sigma_nm, eps_k, a, exps):
    """mu0 = c sqrt(M T)/(sigma^2 S*), ln S* = sum a_i (ln T*)^e_i; M in g/mol, sigma in nm,
    c in uPa s (0.0266958 for Lemmon & Jacobsen, 0.021357 for Muzny and Vogel)."""
    def f(t):
        x = math.log(t / eps_k)
        s = math.exp(sum(ai * x**e for ai, e in zip(a, exps)))
        return c * math.sqrt(molar_mass * t) / (sigma_nm**2 * s) * 1e-6
    return f


def mu_ethane(t):
    # Friend, Ingham, Ely 1991: mu0 = 12.0085 sqrt(T*) / Omega, 1/Omega = sum C_i T*^((i-1)/3 - 1),
    # eps/k = 245 K; uPa s.
    c = [-3.0328138281, 16.918880086, -37.189364917, 41.288861858, -24.615921140, 8.9488430959,
         -1.8739245042, 0.20966101390, -9.6570437074e-3]
    ts = t / 245.0
    return 12.0085 * math.sqrt(ts) * sum(ci * ts ** (i / 3.0 - 1.0) for i, ci in enumerate(c)) * 1e-6


def mu_methane_friend(t):
    # Friend, Ely, Ingham 1989: mu0 = 10.50 sqrt(t) / Omega with the same C_i, t = T/174 K; uPa s.
    c = [-3.0328138281, 16.918880086, -37.189364917, 41.288861858, -24.615921140, 8.9488430959,
         -1.8739245042, 0.20966101390, -9.6570437074e-3]
    tt = t / 174.0
    return 10.50 * math.sqrt(tt) * sum(ci * tt ** (i / 3.0 - 1.0) for i, ci in enumerate(c))


def mu_methane(t):
    # Quinones-Cisneros & Deiters 2006: mu0 = d0 + d1 Tr^(1/4) + d2 Tr^(1/2), Tr = T/190.564 K.
    tr = t / 190.564
    return 2.60536e-06 - 1.85247e-05 * tr**0.25 + 2.34216e-05 * tr**0.5


def mu_co2(t):
    # Laesecke & Muzny 2017, Eq. 4: mu0 = 1.0055 sqrt(T) / (a0 + a1 T^(1/6) + a2 exp(a3 T^(1/3))
    # + (a4 + a5 T^(1/3))/exp(T^(1/3)) + a6 sqrt(T)) in mPa s.
    a = [1749.354893188350, -369.069300007128, 5423856.34887691, -2.21283852168356,
         -269503.247933569, 73145.021531826, 5.34368649509278]
    t3 = t ** (1.0 / 3.0)
    d = (a[0] + a[1] * t ** (1.0 / 6.0) + a[2] * math.exp(a[3] * t3) + (a[4] + a[5] * t3) /
         math.exp(t3) + a[6] * math.sqrt(t))
    return 1.0055 * math.sqrt(t) / d * 1e-3


def mu_methanol(t):
    # Xiang, Laesecke, Huber 2006, Eqs. 4-6: mu0 = 2.66957e-26 sqrt(M T)/(sigma^2 Omega_SM), the
    # Stockmayer integral Omega_LJ (1 + delta^2/(1 + a6 delta^6) Omega_delta), eps/k 577.87 K,
    # sigma 0.3408 nm, delta 0.4575, M 32.04216 g/mol.
    a = [1.16145, -0.14874, 0.52487, -0.77320, 2.16178, -2.43787, 0.95976e-3, 0.10225, -0.97346,
         0.10657, -0.34528, -0.44557, -2.58055]
    ts = t / 577.87
    delta = 0.4575
    lj = a[0] * ts ** a[1] + a[2] * math.exp(a[3] * ts) + a[4] * math.exp(a[5] * ts)
    dl = a[7] * ts ** a[8] + a[9] * math.exp(a[10] * ts) + a[11] * math.exp(a[12] * ts)
    omega = lj * (1.0 + delta**2 / (1.0 + a[6] * delta**6) * dl)
    return 2.66957e-26 * math.sqrt(32.04216 * t) / (0.3408e-9**2 * omega)


# ---- zero-density conductivity [W/(m K)] ---------------------------------------------------
def ratio_of_polynomials(tc, num, den):
    """lambda0 = sum A_i Tr^i / sum B_j Tr^j, Tr = T/tc, W/(m K)."""
    def f(t):
        tr = t / tc
        return sum(a * tr**i for i, a in enumerate(num)) / sum(b * tr**j for j, b in enumerate(den))
    return f


def eta0_and_poly(tc, mu, n1, terms):
    """Lemmon & Jacobsen 2004, Eq. 5: lambda0 = N1 mu0/(1 uPa s) + sum N_i tau^t_i, tau = Tc/T,
    mW/(m K)."""
    def f(t):
        tau = tc / t
        return (n1 * mu(t) * 1e6 + sum(n * tau**e for n, e in terms)) * 1e-3
    return f


def lambda_co2(t):
    # Huber et al. 2016, Eq. 3: lambda0 = sqrt(Tr)/sum L_k/Tr^k mW/(m K), Tr = T/304.1282 K.
    lk = [1.51874307e-2, 2.80674040e-2, 2.28564190e-2, -7.41624210e-3]
    tr = t / 304.1282
    return math.sqrt(tr) / sum(l / tr**k for k, l in enumerate(lk)) * 1e-3


def eucken_friend(scale, mu_upas, fint, cp0):
    """Friend et al.: lambda0 = scale mu0 (3.75 - fint (2.5 - cp0/R)), mu0 in uPa s."""
    def f(t):
        return scale * mu_upas(t) * (3.75 - fint(t) * (2.5 - cp0(t) / R))
    return f


MU_N2 = collision_integral(0.0266958, 28.01348, 0.3656, 98.94,
                           [0.431, -0.4623, 0.08406, 0.005341, -0.00331], range(5))
MU_O2 = collision_integral(0.0266958, 31.9988, 0.3428, 118.5,
                           [0.431, -0.4623, 0.08406, 0.005341, -0.00331], range(5))
CP0_CH4 = CP0["CH4"][2]
CP0_C2H6 = CP0["C2H6"][2]

# species: {property: (source, Tmax [K], function)}; every range starts at 200 K except water's.
TRANSPORT = {
    "H2": {"mu": ("MUZNY2013", 1000.0,
                  collision_integral(0.021357, 2.01588, 0.297, 30.41,
                                     [0.20963, -0.455274, 0.143602, -0.0335325, 0.00276981],
                                     range(5))),
           "lambda": ("ASSAEL2011", 1000.0,
                      ratio_of_polynomials(33.145, [-0.340976, 4.5882, -1.4508, 0.326394,
                                                    0.00316939, 0.000190592, -1.139e-06],
                                           [138.497, -22.1878, 4.57151, 1.0]))},
    "N2": {"mu": ("LEMMON2004", 2000.0, MU_N2),
           "lambda": ("LEMMON2004", 2000.0,
                      eta0_and_poly(126.192, MU_N2, 1.511, [(2.117, -1.0), (-3.332, -0.7)]))},
    "O2": {"mu": ("LEMMON2004", 2000.0, MU_O2),
           "lambda": ("LEMMON2004", 2000.0,
                      eta0_and_poly(154.581, MU_O2, 1.036, [(6.283, -0.9), (-4.262, -0.6)]))},
    "CO2": {"mu": ("LAESECKE2017", 2000.0, mu_co2), "lambda": ("HUBER2016", 1100.0, lambda_co2)},
    "CH4": {"mu": ("QUINONES2006", 625.0, mu_methane),
            "lambda": ("FRIEND1989", 625.0,
                       eucken_friend(0.51828e-3, mu_methane_friend,
                                     lambda t: 1.458850 - 0.4377162 / (t / 174.0), CP0_CH4))},
    "C2H6": {"mu": ("FRIEND1991", 675.0, mu_ethane),
             "lambda": ("FRIEND1991", 675.0,
                        eucken_friend(0.276505e-3, lambda t: mu_ethane(t) * 1e6,
                                      lambda t: 1.7104147 - 0.6936482 / (t / 245.0), CP0_C2H6))},
    "C3H8": {"mu": ("VOGEL1998", 625.0,
                    collision_integral(0.021357, 44.0956, 0.49748, 263.88,
                                       [0.25104574, -0.47271238, 0.060836515], [0, 1, 3])),
             "lambda": ("MARSH2002", 600.0,
                        ratio_of_polynomials(369.85, [-0.00124778, 0.00816371, 0.0199374],
                                             [1.0]))},
    "n-C4H10": {"mu": ("VOGEL1999", 575.0,
                       collision_integral(0.021357, 58.1222, 0.57335, 280.51,
                                          [0.17067154, -0.48879666, 0.039038856], range(3))),
                "lambda": ("PERKINS2002N", 600.0,
                           ratio_of_polynomials(425.16, [0.00162676, 0.000975703, 0.0289887],
                                                [1.0]))},
    "i-C4H10": {"mu": ("VOGEL2000", 575.0,
                       collision_integral(0.021357, 58.1222, 0.46445, 307.55,
                                          [0.53583008, -0.4562963, 0.049911282], range(3))),
                "lambda": ("PERKINS2002I", 600.0,
                           ratio_of_polynomials(407.85, [-0.00237901, 0.0106601, 0.0215811],
                                                [1.0]))},
    "CH3OH": {"mu": ("XIANG2006", 620.0, mu_methanol),
              "lambda": ("SYKIOTI2013", 660.0,
                         ratio_of_polynomials(512.6, [-0.00357796, 0.0629638, -0.0373047,
                                                      -0.0521182, 0.231607, 0.0441575],
                                              [3.33313, -6.08398, 8.18739, -0.261074, 1.0]))},
}


def water():
    from iapws._iapws import _Viscosity, _ThCond
    return {"mu": ("IAPWS-R12-08", 1173.15, lambda t: _Viscosity(0.0, t)),
            "lambda": ("IAPWS-R15-11", 1173.15, lambda t: _ThCond(0.0, t))}


def main():
    transport = dict(TRANSPORT)
    transport["H2O"] = water()
    lines = [
        "# Zero-density viscosity mu0 [Pa s] and thermal conductivity lambda0 [W/(m K)] of the",
        "# reference correlations and ideal-gas heat capacity cp0 [J/(mol K)] of the reference",
        "# equations of state, written by docs/reference-correlations.py (do not edit by hand).",
        "# Each range starts at 200 K (water's transport at 280 K, above its triple point) and ends",
        "# where its source's range ends. Lines \"#source KEY|citation\" name the sources.",
    ]
    lines += ["#source %s|%s" % (k, v) for k, v in SOURCES.items()]
    lines.append("gas,property,T_K,value,source")
    for gas, props in transport.items():
        for prop in ("mu", "lambda"):
            source, tmax, f = props[prop]
            t = 280.0 if gas == "H2O" else 200.0
            while t <= tmax + 1e-9:
                lines.append("%s,%s,%g,%.6g,%s" % (gas, prop, t, f(t), source))
                t += 10.0
    for gas, (source, tmax, f) in CP0.items():
        t = 200.0
        while t <= tmax + 1e-9:
            lines.append("%s,cp0,%g,%.6g,%s" % (gas, t, f(t), source))
            t += 10.0
    OUT.write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
