#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Temperature ranges in which each correlation agrees with a reference that is not a KELD-2
model, and the error bound outside them.

Reads the standard coefficients from engine/SpeciesTable.h, the wide-range data set from
engine/WideRange.cpp, and the references: the zero-density viscosity and conductivity of the
reference correlations and the ideal-gas cp of the reference equations of state
(docs/reference-zero-density.csv, written by docs/reference-correlations.py), and the
JANAF tables and the NIST Shomate fits to them (docs/reference-properties.csv). For every
species, data set and property it finds the temperature range around 300 K (or, where 300 K
is out, the longest one) in which the correlation stays within its tolerance:

  cp (cubic; derivative of the enthalpy correlation)   2 %  against the ideal-gas cp of the
                                                             reference equation of state, else
                                                             JANAF (directly or as the NIST
                                                             Shomate fit)
  enthalpy (correlation; integral of the cp cubic)      2 %  against the integral of the same,
                                                             the error divided by max(|H|,
                                                             500 K*cp): near 25 C, where H is
                                                             small, an error of up to the
                                                             enthalpy of 10 K passes
  viscosity 5 %, conductivity 8 %                            against the zero-density value of
                                                             the reference correlation (IAPWS
                                                             for water)

A range ends either where the correlation leaves its tolerance ("out of range" beyond it, with
the largest error found there as its bound) or where the reference ends ("not checked" beyond
it). A property without any reference is not checked at all: no range is ever taken from a
model. It rewrites the generated block of engine/CorrelationRanges.h and prints a Markdown
summary. Standard library only:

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
H2, H2O, CH3OH = 0, 5, 6
GRID = [200.0 + 5.0 * k for k in range(561)]  # 200 ... 3000 K (LowestJudgedTemperature)
ANCHOR = 300.0
# The tolerances, as engine/CorrelationRanges.h declares them for the mixture weighting.
_HEADER = (ROOT / "engine/CorrelationRanges.h").read_text()
_tolerance = lambda name: float(re.search(name + r"\s*=\s*([0-9.]+)", _HEADER).group(1))
TOL_THERMO = _tolerance("ThermoTolerance")
TOL_VISCOSITY = _tolerance("ViscosityTolerance")
TOL_CONDUCTIVITY = _tolerance("ConductivityTolerance")
ENTHALPY_FLOOR_K = _tolerance("EnthalpyFloorK")
R = 8.314462618
REF_T = 298.15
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


# ---- the wide set's reference windows (as engine/WideRange.cpp) ---------------------------
# Inside a window the wide set takes the species' reference correlation; outside it the
# kinetic-theory value times the ratio of the two at the nearer end, so that nothing jumps.
def ratio_poly(tc, num, den, root=False):
    def f(t):
        tr = t / tc
        v = sum(a * tr**i for i, a in enumerate(num)) / sum(b * tr**j for j, b in enumerate(den))
        return v * math.sqrt(tr) if root else v
    return f


IAPWS_TC = 647.096
# key: (species, "mu"|"lambda") -> (Tlow, Thigh, function)
WINDOWS = {}


def read_windows():
    """The windows of engine/WideRange.cpp: ReferenceWindow entries
    {species, viscosity?, Tlow, Thigh, Treducing, root, {numerator}, {denominator}}."""
    block = array_block(wide_source, "ReferenceWindows")
    for m in re.finditer(r"\{\s*(\d+)\s*,\s*(true|false)\s*,\s*([^,]+),\s*([^,]+),\s*([^,]+),"
                         r"\s*(true|false)\s*,\s*\{([^}]*)\}\s*,\s*\{([^}]*)\}\s*\}", block):
        i = int(m.group(1))
        key = "mu" if m.group(2) == "true" else "lambda"
        lo, hi, tc = (numbers(m.group(k))[0] for k in (3, 4, 5))
        WINDOWS[(i, key)] = (lo, hi, ratio_poly(tc, numbers(m.group(7)), numbers(m.group(8)),
                                                m.group(6) == "true"))


read_windows()


def windowed(i, key, kinetic, t):
    w = WINDOWS.get((i, key))
    if w is None:
        return kinetic(i, t)
    lo, hi, f = w
    if lo <= t <= hi:
        return f(t)
    edge = lo if t < lo else hi
    return kinetic(i, t) * (f(edge) / kinetic(i, edge))


def wide_mu_final(i, t):
    return windowed(i, "mu", wide_mu, t)


def wide_lambda_final(i, t):
    return windowed(i, "lambda", wide_lambda, t)


# ---- references ---------------------------------------------------------------------------
def csv_rows(name):
    lines = [l for l in (ROOT / name).read_text().splitlines() if l and not l.startswith("#")]
    return list(csv.DictReader(lines))


def load_references():
    zero = {}
    for row in csv_rows("docs/reference-zero-density.csv"):
        zero.setdefault((row["gas"], row["property"]), []).append(
            (float(row["T_K"]), float(row["value"])))
    tables = {}
    for row in csv_rows("docs/reference-properties.csv"):
        if row["gas"] in NAMES and row["Cp_mol"] and row["source"].startswith(("JANAF", "SHOMATE")):
            tables.setdefault(row["gas"], []).append(
                (float(row["T_K"]), float(row["Cp_mol"]), float(row["H_mol"]) * 1000.0))
    return zero, {k: sorted(v) for k, v in tables.items()}


ZERO, THERMO_TABLES = load_references()


def interpolate(table, t):
    if not table or t < table[0][0] - 1e-9 or t > table[-1][0] + 1e-9:
        return None
    for (t0, v0), (t1, v1) in zip(table, table[1:]):
        if t0 <= t <= t1:
            return v0 + (v1 - v0) * (t - t0) / (t1 - t0)
    return table[-1][1]


def eos_cp(i, t):
    return interpolate(ZERO.get((NAMES[i], "cp0")), t)


def table_cp(i, t):
    rows = THERMO_TABLES.get(NAMES[i])
    return interpolate([(r[0], r[1]) for r in rows], t) if rows else None


def reference_cp(i, t):
    """Ideal-gas cp [J/(mol K)]: the reference equation of state inside its range, else JANAF."""
    v = eos_cp(i, t)
    return v if v is not None else table_cp(i, t)


def eos_h(i, t):
    """H(T) - H(298.15 K) [J/mol] by the trapezoidal rule on the 10 K table of cp0."""
    table = ZERO.get((NAMES[i], "cp0"))
    if not table or eos_cp(i, t) is None or eos_cp(i, REF_T) is None:
        return None
    lo, hi, sign = (REF_T, t, 1.0) if t >= REF_T else (t, REF_T, -1.0)
    points = [lo] + [x for x, _ in table if lo < x < hi] + [hi]
    total = sum(0.5 * (eos_cp(i, a) + eos_cp(i, b)) * (b - a) for a, b in zip(points, points[1:]))
    return sign * total


def table_h(i, t):
    """H(T) - H(298.15 K) [J/mol] from JANAF's H column, cubic Hermite with cp as slope."""
    rows = THERMO_TABLES.get(NAMES[i])
    if not rows or t < rows[0][0] or t > rows[-1][0]:
        return None
    for (t0, c0, h0), (t1, c1, h1) in zip(rows, rows[1:]):
        if t0 <= t <= t1:
            d = t1 - t0
            s = (t - t0) / d
            return ((2 * s**3 - 3 * s**2 + 1) * h0 + (s**3 - 2 * s**2 + s) * d * c0 +
                    (-2 * s**3 + 3 * s**2) * h1 + (s**3 - s**2) * d * c1)
    return rows[-1][2]


def reference_h(i, t):
    v = eos_h(i, t)
    return v if v is not None else table_h(i, t)


def reference_transport(i, key, t):
    return interpolate(ZERO.get((NAMES[i], key)), t)


# ---- ranges -------------------------------------------------------------------------------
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
    """(Tmin, Tmax, worst inside, reference span, worst below, worst above); the range empty
    (Tmin > Tmax) where the model is nowhere within tol, the span empty without a reference."""
    have = [k for k, d in enumerate(devs) if d is not None]
    if not have:
        return None
    ref_lo, ref_hi = GRID[have[0]], GRID[have[-1]]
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
    worst_of = lambda ks: max((abs(devs[k]) for k in ks if devs[k] is not None), default=0.0)
    if not runs:
        w = worst_of(range(len(devs)))
        return (1.0, 0.0, None, (ref_lo, ref_hi), w, w)
    anchor = GRID.index(ANCHOR)
    chosen = next((r for r in runs if r[0] <= anchor <= r[1]), None)
    if chosen is None:
        chosen = max(runs, key=lambda r: r[1] - r[0])
    a, b = chosen
    worst = max((devs[k] for k in range(a, b + 1)), key=abs)
    return (GRID[a], GRID[b], worst, (ref_lo, ref_hi), worst_of(range(0, a)),
            worst_of(range(b + 1, len(devs))))


KINDS = ["CpCubic", "CpDerivative", "EnthalpyCorrelation", "EnthalpyIntegral", "Conductivity",
         "Viscosity"]


def molar_cp_scale(i):
    return lambda t: ENTHALPY_FLOOR_K * reference_cp(i, t) if reference_cp(i, t) else 0.0


def thermo_ranges(i, cp_models, h_models):
    out = {}
    for kind, f in cp_models.items():
        out[kind] = find_range(deviation_series(f, lambda t: reference_cp(i, t)), TOL_THERMO) \
            if f else None
    for kind, f in h_models.items():
        out[kind] = find_range(deviation_series(f, lambda t: reference_h(i, t),
                                                molar_cp_scale(i)), TOL_THERMO) if f else None
    return out


def transport_ranges(i, mu, lam):
    return {
        "Conductivity": find_range(deviation_series(
            lam, lambda t: reference_transport(i, "lambda", t)), TOL_CONDUCTIVITY),
        "Viscosity": find_range(deviation_series(
            mu, lambda t: reference_transport(i, "mu", t)), TOL_VISCOSITY),
    }


def standard_ranges(i):
    has_h = ENTH[i][0] != 0.0
    result = thermo_ranges(
        i,
        {"CpCubic": lambda t: std_cp_cubic(i, t),
         "CpDerivative": (lambda t: std_cp_derivative(i, t)) if has_h else None},
        {"EnthalpyCorrelation": (lambda t: std_h_correlation(i, t)) if has_h else None,
         "EnthalpyIntegral": lambda t: std_h_integral(i, t)})
    result.update(transport_ranges(i, lambda t: cubic(VISC[i], t), lambda t: cubic(COND[i], t)))
    return result


def wide_ranges(i):
    result = thermo_ranges(i, {"CpCubic": lambda t: wide_cp(i, t),
                               "CpDerivative": lambda t: wide_cp(i, t)},
                           {"EnthalpyCorrelation": lambda t: wide_h(i, t),
                            "EnthalpyIntegral": lambda t: wide_h(i, t)})
    result.update(transport_ranges(i, lambda t: wide_mu_final(i, t),
                                   lambda t: wide_lambda_final(i, t)))
    return result


def cpp_range(r):
    return "{1, 0}" if r is None else "{%g, %g}" % (r[0], r[1])


def cpp_span(r):
    return "{1, 0}" if r is None else "{%g, %g}" % r[3]


def cpp_bound(r):
    return "{0, 0}" if r is None else "{%.3g, %.3g}" % (r[4], r[5])


def generated_block(std, wide):
    lines = ["// BEGIN GENERATED by docs/correlation-ranges.py: do not edit by hand."]
    for title, fmt, rows in (("StandardRanges", cpp_range, std), ("WideRanges", cpp_range, wide),
                             ("StandardReferenceSpans", cpp_span, std),
                             ("WideReferenceSpans", cpp_span, wide)):
        lines.append("inline constexpr PerSpecies<KindRanges> %s = {{" % title)
        for i, name in enumerate(NAMES):
            lines.append("    {{%s}}, // %s" % (", ".join(fmt(rows[i][k]) for k in KINDS), name))
        lines.append("}};")
    for title, rows in (("StandardErrorBounds", std), ("WideErrorBounds", wide)):
        lines.append("inline constexpr PerSpecies<KindErrorBounds> %s = {{" % title)
        for i, name in enumerate(NAMES):
            lines.append("    {{%s}}, // %s" % (", ".join(cpp_bound(rows[i][k]) for k in KINDS),
                                                name))
        lines.append("}};")
    lines.append("// END GENERATED")
    return "\n".join(lines)


def percent(d):
    return "" if d is None else "%+.1f %%" % (100 * d)


def describe(r):
    if r is None:
        return "not checked", ""
    text = "none" if r[0] > r[1] else "%g-%g" % r[:2]
    return text, percent(r[2])


def summary(std, wide):
    out = ["| species | property | standard range [K] | worst inside | wide range [K] |"
           " worst inside | reference span [K] |", "|---|---|---|---|---|---|---|"]
    for i, name in enumerate(NAMES):
        for k in KINDS:
            s, w = describe(std[i][k]), describe(wide[i][k])
            span = std[i][k] or wide[i][k]
            out.append("| %s | %s | %s | %s | %s | %s | %s |" % (
                name, k, s[0], s[1], w[0], w[1], "-" if span is None else "%g-%g" % span[3]))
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
