#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Temperature ranges in which each correlation agrees with its reference.

Reads the standard coefficients from engine/SpeciesTable.h, the wide-range data set from
engine/WideRange.cpp and the published transport values from docs/reference-properties.csv,
then, for every species and property, finds the temperature range around 300 K (or, where 300 K
is out, the longest one) in which the correlation stays within its tolerance:

  cp (cubic; derivative of the enthalpy correlation)   2 %  against the NASA polynomials
  enthalpy (correlation; integral of the cp cubic)      2 %  against the NASA polynomials, the
                                                             error divided by max(|H|, 500 K*cp):
                                                             near 25 C, where H is small, an error
                                                             of up to the enthalpy of 10 K passes
  viscosity 5 %, conductivity 8 % (the model's own spread
  against the tables is up to 6 %)                           against the published table of the
                                                             species inside its span, elsewhere
                                                             against the wide set's model

It rewrites the generated block of engine/CorrelationRanges.h and prints a Markdown summary
with the worst deviation inside each range. Standard library only:

  python3 docs/correlation-ranges.py            # rewrite the header, print the summary
  python3 docs/correlation-ranges.py --check    # exit 1 when the header is not up to date
"""

import csv
import math
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
NAMES = ["H2", "O2", "N2", "CO", "CO2", "H2O", "CH3OH", "CH4", "C2H6", "C3H8", "n-C4H10",
         "i-C4H10"]
H2O, CH3OH = 5, 6
GRID = [200.0 + 5.0 * k for k in range(561)]  # 200 ... 3000 K
TOL_THERMO = 0.02
ANCHOR = 300.0
TOL_VISCOSITY = 0.05
TOL_CONDUCTIVITY = 0.08
ENTHALPY_FLOOR_K = 500.0
R = 8.314462618
REF_T = 298.15
# Upper limit of the polynomials' high intervals (NASA TM-4513).
WIDE_THERMO_TMAX = [6000] * 12
WIDE_TRANSPORT_TMAX = 3000.0


def numbers(text):
    return [float(x) for x in re.findall(r"[-+]?\d+\.?\d*(?:[eE][-+]?\d+)?", text)]


def array_block(source, name):
    m = re.search(re.escape(name) + r"[^=]*=\s*\{(.*?)\};", source, re.S)
    if not m:
        sys.exit(f"{name} not found")
    return m.group(1)


def rows_of(source, name, width):
    # Drop the "[SpeciesCount]" style text before the numbers, then split into rows.
    values = numbers(re.sub(r"//[^\n]*", "", array_block(source, name)))
    assert len(values) == width * 12, (name, len(values))
    return [values[k * width:(k + 1) * width] for k in range(12)]


species_table = (ROOT / "engine/SpeciesTable.h").read_text()
wide_source = (ROOT / "engine/WideRange.cpp").read_text()
CP = rows_of(species_table, "CpCoef", 4)
COND = rows_of(species_table, "ConductivityCoef", 4)
VISC = rows_of(species_table, "ViscosityCoef", 4)
ENTH = rows_of(species_table, "EnthalpyCoef", 4)
MOLAR_MASS = numbers(array_block(species_table, "MolarMass"))
LOW = rows_of(wide_source, "NasaLow", 7)
HIGH = rows_of(wide_source, "NasaHigh", 7)
LJ_EPS = rows_of(wide_source, "LjWellDepth", 1)
LJ_SIGMA = rows_of(wide_source, "LjDiameter", 1)
TC = rows_of(wide_source, "CriticalT", 1)
OMEGA = rows_of(wide_source, "AcentricFactor", 1)
CHUNG = {H2O: (55.95, 1.8, 0.075908), CH3OH: (118.0, 1.7, 0.215175)}


# ---- the standard correlations ----------------------------------------------------------
def cubic(k, t):
    return ((k[0] + k[1] * t) + k[2] * t * t) + k[3] * t * t * t


def std_cp_cubic(i, t):
    return cubic(CP[i], t)


def std_cp_derivative(i, t):
    k = ENTH[i]
    return 1000.0 * (k[1] + 2 * k[2] * t + 3 * k[3] * t * t)


def std_h_correlation(i, t):
    return 1000.0 * cubic(ENTH[i], t)


def std_h_integral(i, t):
    k = CP[i]
    f = lambda x: k[0] * x + k[1] / 2 * x**2 + k[2] / 3 * x**3 + k[3] / 4 * x**4
    return f(t) - f(REF_T)


# ---- the wide-range model (as engine/WideRange.cpp) --------------------------------------
def nasa(i, t):
    return LOW[i] if t < 1000.0 else HIGH[i]


def wide_cp(i, t):
    a = nasa(i, t)
    return R * ((((a[4] * t + a[3]) * t + a[2]) * t + a[1]) * t + a[0])


def h_over_r(a, t):
    return ((((a[4] * 0.2 * t + a[3] * 0.25) * t + a[2] / 3) * t + a[1] * 0.5) * t + a[0]) * t + a[5]


def wide_h(i, t):
    return R * (h_over_r(nasa(i, t), t) - h_over_r(LOW[i], REF_T))


def neufeld(ts):
    return (1.16145 * ts**-0.14874 + 0.52487 * math.exp(-0.77320 * ts)
            + 2.16178 * math.exp(-2.43787 * ts))


def wide_mu(i, t):
    m = MOLAR_MASS[i]
    if i in CHUNG:
        vc, dipole, kappa = CHUNG[i]
        mur = 131.3 * dipole / math.sqrt(vc * TC[i][0])
        fc = 1 - 0.2756 * OMEGA[i][0] + 0.059035 * mur**4 + kappa
        return 40.785e-7 * fc * math.sqrt(m * t) / (vc ** (2 / 3) * neufeld(1.2593 * t / TC[i][0]))
    s = LJ_SIGMA[i][0]
    return 2.6693e-6 * math.sqrt(m * t) / (s * s * neufeld(t / LJ_EPS[i][0]))


def wide_lambda(i, t):
    alpha = wide_cp(i, t) / R - 2.5
    w = OMEGA[i][0]
    beta = 0.7862 - 0.7109 * w + 1.3168 * w * w
    z = 2.0 + 10.5 * (t / TC[i][0]) ** 2
    psi = 1 + alpha * (0.215 + 0.28288 * alpha - 1.061 * beta + 0.26665 * z) / (
        0.6366 + beta * z + 1.061 * alpha * beta)
    return 3.75 * psi * wide_mu(i, t) * R / (MOLAR_MASS[i] * 1e-3)


# ---- published transport values -------------------------------------------------------
def published_tables():
    """{(species, 'mu'|'lambda'): [(T, value)]}, several sources at one T averaged."""
    lines = [l for l in (ROOT / "docs/reference-properties.csv").read_text().splitlines()
             if l and not l.startswith("#")]
    points = {}
    for row in list(csv.DictReader(lines)):
        if row["gas"] not in NAMES:
            continue
        i = NAMES.index(row["gas"])
        for key, column in (("mu", "mu"), ("lambda", "lambda")):
            if row[column]:
                points.setdefault((i, key), {}).setdefault(float(row["T_K"]), []).append(
                    float(row[column]))
    return {k: sorted((t, sum(v) / len(v)) for t, v in d.items()) for k, d in points.items()}


TABLES = published_tables()


def interpolate(table, t):
    if not table or t < table[0][0] or t > table[-1][0]:
        return None
    for (t0, v0), (t1, v1) in zip(table, table[1:]):
        if t0 <= t <= t1:
            return v0 + (v1 - v0) * (t - t0) / (t1 - t0)
    return table[-1][1] if t == table[-1][0] else None


def transport_reference(i, key, t):
    """The published value inside the table's span; else the model, except for H2O, whose
    model is checked against IAPWS and fails for the conductivity."""
    value = interpolate(TABLES.get((i, key)), t)
    if value is not None:
        return value
    if i == H2O:
        return None
    return wide_mu(i, t) if key == "mu" else wide_lambda(i, t)


# ---- ranges ----------------------------------------------------------------------------
def deviation_series(f, ref, scale=None):
    out = []
    for t in GRID:
        r = ref(t)
        if r is None:
            out.append(None)
            continue
        d = f(t) - r
        s = abs(r) if scale is None else max(abs(r), scale(t))
        out.append(d / s)
    return out


def find_range(devs, tol):
    """(Tmin, Tmax, worst signed deviation inside) or None."""
    ok = [d is not None and abs(d) <= tol for d in devs]
    runs, k = [], 0
    while k < len(ok):
        if ok[k]:
            j = k
            while j + 1 < len(ok) and ok[j + 1]:
                j += 1
            runs.append((k, j))
            k = j + 1
        else:
            k += 1
    if not runs:
        return None
    anchor = GRID.index(ANCHOR)
    chosen = next((r for r in runs if r[0] <= anchor <= r[1]), None)
    if chosen is None:
        chosen = max(runs, key=lambda r: r[1] - r[0])
    a, b = chosen
    worst = max((devs[k] for k in range(a, b + 1)), key=abs)
    return GRID[a], GRID[b], worst


KINDS = ["CpCubic", "CpDerivative", "EnthalpyCorrelation", "EnthalpyIntegral", "Conductivity",
         "Viscosity"]


def standard_ranges(i):
    has_h = ENTH[i][0] != 0.0
    h_scale = lambda t: ENTHALPY_FLOOR_K * wide_cp(i, t)
    result = {
        "CpCubic": find_range(deviation_series(lambda t: std_cp_cubic(i, t),
                                               lambda t: wide_cp(i, t)), TOL_THERMO),
        "CpDerivative": find_range(deviation_series(lambda t: std_cp_derivative(i, t),
                                                    lambda t: wide_cp(i, t)), TOL_THERMO)
        if has_h else None,
        "EnthalpyCorrelation": find_range(deviation_series(
            lambda t: std_h_correlation(i, t), lambda t: wide_h(i, t), h_scale), TOL_THERMO)
        if has_h else None,
        "EnthalpyIntegral": find_range(deviation_series(
            lambda t: std_h_integral(i, t), lambda t: wide_h(i, t), h_scale), TOL_THERMO),
        "Conductivity": find_range(deviation_series(
            lambda t: cubic(COND[i], t), lambda t: transport_reference(i, "lambda", t)),
            TOL_CONDUCTIVITY),
        "Viscosity": find_range(deviation_series(
            lambda t: cubic(VISC[i], t), lambda t: transport_reference(i, "mu", t)),
            TOL_VISCOSITY),
    }
    return result


def wide_ranges(i):
    thermo = (200.0, float(WIDE_THERMO_TMAX[i]), None)
    result = {"CpCubic": thermo, "CpDerivative": thermo, "EnthalpyCorrelation": thermo,
              "EnthalpyIntegral": thermo}
    for kind, key, model in (("Conductivity", "lambda", wide_lambda), ("Viscosity", "mu", wide_mu)):
        table = TABLES.get((i, key))
        if i in (H2O, CH3OH) and key == "lambda":
            # Chung's Psi has no term for polar molecules: against IAPWS the water conductivity
            # is 18-33 % high from 400 to 1000 K. Methanol is taken to share that fault.
            result[kind] = None
        elif i == H2O:
            result[kind] = find_range(deviation_series(lambda t: model(i, t),
                                                       lambda t: interpolate(table, t)),
                                      TOL_VISCOSITY)
        else:
            worst = None
            if table:
                devs = [model(i, t) / v - 1 for t, v in table]
                worst = max(devs, key=abs)
            result[kind] = (200.0, WIDE_TRANSPORT_TMAX, worst)
    return result


def cpp_range(r):
    return "{1, 0}" if r is None else "{%g, %g}" % (r[0], r[1])


def generated_block(std, wide):
    lines = ["// BEGIN GENERATED by docs/correlation-ranges.py: do not edit by hand.",
             "inline constexpr PerSpecies<KindRanges> StandardRanges = {{"]
    for i, name in enumerate(NAMES):
        lines.append("    {{%s}}, // %s" % (", ".join(cpp_range(std[i][k]) for k in KINDS), name))
    lines.append("}};")
    lines.append("inline constexpr PerSpecies<KindRanges> WideRanges = {{")
    for i, name in enumerate(NAMES):
        lines.append("    {{%s}}, // %s" % (", ".join(cpp_range(wide[i][k]) for k in KINDS), name))
    lines.append("}};")
    lines.append("// END GENERATED")
    return "\n".join(lines)


def percent(d):
    return "" if d is None else "%+.1f %%" % (100 * d)


def summary(std, wide):
    out = ["| species | property | standard range [K] | worst inside | wide range [K] |"
           " worst inside |", "|---|---|---|---|---|---|"]
    for i, name in enumerate(NAMES):
        for k in KINDS:
            s, w = std[i][k], wide[i][k]
            out.append("| %s | %s | %s | %s | %s | %s |" % (
                name, k, "none" if s is None else "%g-%g" % s[:2], percent(s and s[2]),
                "none" if w is None else "%g-%g" % w[:2], percent(w and w[2])))
    return "\n".join(out)


def main():
    std = [standard_ranges(i) for i in range(12)]
    wide = [wide_ranges(i) for i in range(12)]
    header = ROOT / "engine/CorrelationRanges.h"
    text = header.read_text()
    block = generated_block(std, wide)
    new = re.sub(r"// BEGIN GENERATED.*?// END GENERATED", lambda m: block, text, flags=re.S)
    if "--check" in sys.argv:
        if new != text:
            print("engine/CorrelationRanges.h is not up to date: run docs/correlation-ranges.py")
            return 1
        return 0
    header.write_text(new)
    print(summary(std, wide))
    return 0


if __name__ == "__main__":
    sys.exit(main())
