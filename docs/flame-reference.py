#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""An independent check of keld-calc combust's adiabatic flame temperatures.

Usage: flame-reference.py KELD-CALC [--table]

Written apart from the program: it shares only the NASA 7-coefficient polynomials, read from
the C++ sources (engine/WideRange.cpp, tools/FlameSpecies.cpp), and finds
- the complete-combustion flame by root finding (Brent) on the products' enthalpy, and
- the equilibrium flame by an outer Brent search on the temperature around an inner
  minimisation of the Gibbs energy at fixed temperature and pressure: the amounts' logarithms
  y_j as unknowns, G/RT = sum n_j (g_j/RT + ln(n_j/N) + ln(p/p0)) with n = exp(y), the element
  balances as equality constraints, by SciPy's SLSQP (sequential least squares programming),
  then Newton polishing of the constrained stationarity conditions - not the element-potential
  iteration of NASA RP-1311 that the program uses.
Cases: CH4, C3H8, H2, CO, a syngas and a natural gas at air ratio 0.7, 1.0, 1.3 and 2.0, air at
25 and 400 C, 1 and 10 atm (fuel at 25 C), and methane with O2 21 % / N2 79 %, stoichiometric,
against the published values (about 2225 K at equilibrium over these 17 species, about 2326 K
for complete combustion). Fails (status 1) when the equilibrium temperatures differ by more than
2 K, the complete ones by more than 0.5 K, or a published value by more than 3 K.
Needs numpy and scipy (Debian's python3-numpy, python3-scipy).
"""
import json
import math
import os
import re
import subprocess
import sys

import numpy as np
from scipy.optimize import brentq, minimize
from scipy.special import logsumexp

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
R = 8.314462618
P0 = 1e5
NAMES = ["H2", "O2", "N2", "CO", "CO2", "H2O", "CH3OH", "CH4", "C2H6", "C3H8", "n-C4H10",
         "i-C4H10", "H", "O", "OH", "NO", "N"]
# Atoms C, H, O, N of each species.
ATOMS = np.array([[0, 2, 0, 0], [0, 0, 2, 0], [0, 0, 0, 2], [1, 0, 1, 0], [1, 0, 2, 0],
                  [0, 2, 1, 0], [1, 4, 1, 0], [1, 4, 0, 0], [2, 6, 0, 0], [3, 8, 0, 0],
                  [4, 10, 0, 0], [4, 10, 0, 0], [0, 1, 0, 0], [0, 0, 1, 0], [0, 1, 1, 0],
                  [0, 0, 1, 1], [0, 0, 0, 1]], dtype=float)


def numbers(text):
    return [float(v) for v in re.findall(r"[-+]?\d+\.?\d*(?:[eE][-+]?\d+)?", text)]


def read_polynomials():
    """The low and high intervals of the 17 species, from the program's sources."""
    wide = open(os.path.join(ROOT, "engine", "WideRange.cpp"), encoding="utf-8").read()

    def block(name):
        body = re.search(name + r"\[SpeciesCount\] = \{(.*?)\n\};", wide, re.S).group(1)
        v = numbers(body)
        return [v[7 * k:7 * k + 7] for k in range(12)]

    low, high = block("NasaLow"), block("NasaHigh")
    extra = open(os.path.join(ROOT, "tools", "FlameSpecies.cpp"), encoding="utf-8").read()
    body = re.search(r"ExtraPolynomials = \{\{(.*?)\n\}\};", extra, re.S).group(1)
    v = numbers(body)
    for k in range(5):
        low.append(v[14 * k:14 * k + 7])
        high.append(v[14 * k + 7:14 * k + 14])
    return np.array(low), np.array(high)


LOW, HIGH = read_polynomials()


def coefficients(t):
    return LOW if t < 1000.0 else HIGH


def h_rt(t):
    a = coefficients(t)
    return a[:, 0] + a[:, 1] * t / 2 + a[:, 2] * t**2 / 3 + a[:, 3] * t**3 / 4 + \
        a[:, 4] * t**4 / 5 + a[:, 5] / t


def s_r(t):
    a = coefficients(t)
    return a[:, 0] * math.log(t) + a[:, 1] * t + a[:, 2] * t**2 / 2 + a[:, 3] * t**3 / 3 + \
        a[:, 4] * t**4 / 4 + a[:, 6]


def enthalpy(n, t):  # J
    return float(np.dot(n, h_rt(t))) * R * t


def gibbs_tp(b, t, p):
    """Amounts minimising G at t, p for the element amounts b (only the species of present
    elements). The convex dual of the minimisation (a geometric program): the multipliers lam
    of the elements maximise b.lam subject to ln sum_j exp(a_j.lam - g_j) <= 0, found by SLSQP;
    then x_j = exp(a_j.lam - g_j), N from the balances, and Newton polishing of the conditions
    ln n_j = -g_j + ln N + a_j.lam, A n = b, sum n = N."""
    present = b > 0
    active = np.array([np.all(ATOMS[j][~present] == 0) for j in range(len(NAMES))])
    A = ATOMS[active][:, present].T  # elements x species
    bb = b[present]
    g = h_rt(t)[active] - s_r(t)[active] + math.log(p / P0)
    weight = bb / bb.sum()

    def lse(lam):
        return logsumexp(A.T @ lam - g)

    def lse_gradient(lam):
        x = np.exp(A.T @ lam - g - lse(lam))
        return A @ x

    res = minimize(lambda lam: -float(weight @ lam), np.zeros(len(bb)),
                   jac=lambda lam: -weight, method="SLSQP",
                   constraints=[{"type": "ineq", "fun": lambda lam: -lse(lam),
                                 "jac": lambda lam: -lse_gradient(lam)}],
                   options={"ftol": 1e-15, "maxiter": 500})
    lam = res.x.copy()
    x = np.exp(A.T @ lam - g)
    ax = A @ x
    ln_total = math.log(float(bb @ ax) / float(ax @ ax))
    for _ in range(100):
        n = np.exp(-g + ln_total + A.T @ lam)
        f = np.concatenate([A @ n - bb, [n.sum() - math.exp(ln_total)]])
        if np.max(np.abs(f[:-1]) / bb) < 1e-12 and abs(f[-1]) < 1e-12 * math.exp(ln_total):
            break
        jac = np.zeros((len(bb) + 1, len(bb) + 1))
        jac[:-1, :-1] = (A * n) @ A.T
        jac[:-1, -1] = A @ n
        jac[-1, :-1] = A @ n
        jac[-1, -1] = n.sum() - math.exp(ln_total)
        step = np.linalg.solve(jac, -f)
        scale = min(1.0, 1.0 / max(1e-300, np.max(np.abs(step))))
        lam += scale * step[:-1]
        ln_total += scale * step[-1]
    else:
        raise RuntimeError("no equilibrium at %.1f K" % t)
    full = np.zeros(len(NAMES))
    full[active] = n
    return full


def reactants(fuel, air_ratio, o2_share):
    x = np.zeros(len(NAMES))
    total = sum(fuel.values())
    for name, amount in fuel.items():
        x[NAMES.index(name)] = amount / total
    c, h, o = ATOMS[:12, 0] @ x[:12], ATOMS[:12, 1] @ x[:12], ATOMS[:12, 2] @ x[:12]
    o2 = c + h / 4 - o / 2
    air = np.zeros(len(NAMES))
    air[1] = air_ratio * o2
    air[2] = air_ratio * o2 / o2_share * (1 - o2_share)
    return x, air


def flames(fuel, air_ratio, air_c, p, o2_share=0.2095):
    x, air = reactants(fuel, air_ratio, o2_share)
    h0 = enthalpy(x, 298.15) + enthalpy(air, air_c + 273.15)
    b = ATOMS.T @ (x + air)
    complete = None
    if air_ratio >= 1.0:
        n = np.zeros(len(NAMES))
        n[4], n[5], n[2] = b[0], b[1] / 2, b[3] / 2
        n[1] = max(0.0, b[2] / 2 - b[0] - b[1] / 4)
        complete = brentq(lambda t: enthalpy(n, t) - h0, 250.0, 5900.0, xtol=1e-10)
    def residual(t):
        return enthalpy(gibbs_tp(b, t, p), t) - h0

    equilibrium = brentq(residual, 300.0, 5000.0, xtol=1e-6)
    return complete, equilibrium


def product(calc, fuel, air_ratio, air_c, p, oxidizer=None):
    args = [calc, "combust", "--defaults", "--air-ratio", repr(air_ratio), "--air-temperature",
            repr(air_c), "--pressure", repr(p), "--json"]
    args += ["%s=%r" % kv for kv in fuel.items()]
    if oxidizer:
        args += ["--oxidizer", oxidizer]
    out = json.loads(subprocess.run(args, capture_output=True, text=True, check=True).stdout)
    return out["flame_temperature_complete_k"], out["flame_temperature_equilibrium_k"]


FUELS = {
    "CH4": {"CH4": 1},
    "C3H8": {"C3H8": 1},
    "H2": {"H2": 1},
    "CO": {"CO": 1},
    "syngas": {"H2": 40, "CO": 40, "CO2": 10, "N2": 10},
    "natural gas": {"CH4": 90, "C2H6": 5, "C3H8": 2, "n-C4H10": 0.5, "i-C4H10": 0.5,
                    "N2": 1, "CO2": 1},
}


def main():
    calc = sys.argv[1]
    table = "--table" in sys.argv
    worst_eq = worst_complete = 0.0
    failed = False
    if table:
        print("| fuel | λ | air ℃ | p atm | complete: keld / model [K] | equilibrium: keld / model [K] |")
        print("|---|---|---|---|---|---|")
    for name, fuel in FUELS.items():
        for air_ratio in (0.7, 1.0, 1.3, 2.0):
            for air_c in (25.0, 400.0):
                for atm in (1, 10):
                    p = 101325.0 * atm
                    mc, me = flames(fuel, air_ratio, air_c, p)
                    kc, ke = product(calc, fuel, air_ratio, air_c, p)
                    de = abs(ke - me)
                    worst_eq = max(worst_eq, de)
                    dc = 0.0
                    if mc is None:
                        failed |= kc is not None
                    else:
                        dc = abs(kc - mc)
                        worst_complete = max(worst_complete, dc)
                    failed |= de > 2.0 or dc > 0.5
                    if table:
                        cc = "–" if mc is None else "%.2f / %.2f" % (kc, mc)
                        print("| %s | %.1f | %.0f | %d | %s | %.2f / %.2f |"
                              % (name, air_ratio, air_c, atm, cc, ke, me))
    # Published: methane, O2 21 % / N2 79 %, 25 C, 1 atm, stoichiometric.
    mc, me = flames({"CH4": 1}, 1.0, 25.0, 101325.0, 0.21)
    kc, ke = product(calc, {"CH4": 1}, 1.0, 25.0, 101325.0, "O2=21,N2=79")
    print("methane-air O2 21 %%: complete %.2f K (model %.2f, published about 2326), "
          "equilibrium %.2f K (model %.2f, published about 2225)" % (kc, mc, ke, me))
    failed |= abs(kc - 2326.0) > 3.0 or abs(ke - 2225.0) > 3.0 or abs(me - ke) > 2.0
    print("largest difference: equilibrium %.2e K, complete %.2e K" % (worst_eq, worst_complete))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
