#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""How well keld-calc's range warnings tell the user where its numbers are off.

Runs keld-calc (--json) for the twelve species, each alone, and for air, flue gas, natural gas
and syngas, from 200 to 2000 K, with both data sets, and compares its cp, enthalpy, viscosity
and conductivity with the references of docs/correlation-ranges.py (the reference equations'
ideal-gas cp, JANAF, the zero-density reference correlations, IAPWS). A mixture's reference is
the mixing rule KELD-2 uses (molar sums for cp and H; Wilke's viscosity, Wassiljewa's
conductivity with Mason and Saxena's 1.065) applied to the species' references; where a species
of it has no reference, the mixture's value is not counted. Every value with a reference is one
of:

  ok              within its tolerance and not marked
  marked and off  beyond its tolerance and marked
  false alarm     within its tolerance but marked
  silent miss     beyond its tolerance, code 0 and not marked

A value is marked when keld-calc lists its property for a species of the state in outside_range
or not_checked. Tolerances: cp 2 %, enthalpy 2 % of max(|H|, 500 K cp), viscosity 5 %,
conductivity 8 %. Standard library only:

  python3 docs/range-evaluation.py [--keld-calc PATH] [--step K] [--check]

--check exits 1 when there is a silent miss or the false alarms are 2 % of the marks or more.
"""

import argparse
import importlib.util
import json
import math
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
_spec = importlib.util.spec_from_file_location("ranges", ROOT / "docs/correlation-ranges.py")
ranges = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(ranges)

NAMES = ranges.NAMES
MOLAR_MASS = ranges.MOLAR_MASS
PROPERTIES = ["cp", "enthalpy", "viscosity", "conductivity"]
TOLERANCE = {"cp": ranges.TOL_THERMO, "enthalpy": ranges.TOL_THERMO,
             "viscosity": ranges.TOL_VISCOSITY, "conductivity": ranges.TOL_CONDUCTIVITY}
MIXTURES = {
    "air": {"O2": 21, "N2": 79},
    "flue gas": {"N2": 72, "CO2": 10, "H2O": 15, "O2": 3},
    "natural gas": {"CH4": 91, "C2H6": 5, "C3H8": 1, "N2": 2, "CO2": 1},
    "syngas": {"H2": 50, "CO": 40, "CO2": 10},
}
MASON_SAXENA = 1.065
SPECIES_KEYS = {"cp": "cp_j_per_kg_k", "enthalpy": "enthalpy_j_per_kg",
                "viscosity": "viscosity_pa_s", "conductivity": "conductivity_w_per_m_k"}


def species_reference(i, t):
    """{property: value} per kg, the enthalpy with its scale; None where there is none."""
    m = MOLAR_MASS[i] * 1e-3
    cp, h = ranges.reference_cp(i, t), ranges.reference_h(i, t)
    mu = ranges.reference_transport(i, "mu", t)
    lam = ranges.reference_transport(i, "lambda", t)
    return {"cp": None if cp is None else cp / m,
            "enthalpy": None if h is None or cp is None else (h / m, ranges.ENTHALPY_FLOOR_K * cp / m),
            "viscosity": mu, "conductivity": lam}


def mixture_reference(parts, t):
    total = sum(parts.values())
    x = {NAMES.index(k): v / total for k, v in parts.items()}
    refs = {i: species_reference(i, t) for i in x}
    mm = sum(x[i] * MOLAR_MASS[i] for i in x) * 1e-3
    out = {}
    if all(refs[i]["cp"] is not None for i in x):
        cp_molar = {i: refs[i]["cp"] * MOLAR_MASS[i] * 1e-3 for i in x}
        out["cp"] = sum(x[i] * cp_molar[i] for i in x) / mm
        if all(refs[i]["enthalpy"] is not None for i in x):
            h = sum(x[i] * refs[i]["enthalpy"][0] * MOLAR_MASS[i] * 1e-3 for i in x) / mm
            out["enthalpy"] = (h, ranges.ENTHALPY_FLOOR_K * out["cp"])
    if all(refs[i]["viscosity"] is not None for i in x):
        mu = {i: refs[i]["viscosity"] for i in x}

        def phi(i, j):
            return (1 + math.sqrt(mu[i] / mu[j]) * (MOLAR_MASS[j] / MOLAR_MASS[i]) ** 0.25) ** 2 / \
                math.sqrt(8 * (1 + MOLAR_MASS[i] / MOLAR_MASS[j]))
        out["viscosity"] = sum(x[i] * mu[i] / sum(x[j] * phi(i, j) for j in x) for i in x)
        if all(refs[i]["conductivity"] is not None for i in x):
            out["conductivity"] = sum(
                x[i] * refs[i]["conductivity"] /
                sum(x[j] * (1.0 if i == j else MASON_SAXENA) * phi(i, j) for j in x) for i in x)
    return out


def run(keld_calc, data_set, t, parts):
    args = [keld_calc, "--defaults", "--json", "--data", data_set, "--temperature", "%g" % t,
            "--temperature-unit", "K"] + ["%s=%g" % kv for kv in parts.items()]
    done = subprocess.run(args, capture_output=True, text=True)
    return json.loads(done.stdout)


def marked_properties(result):
    keys = (result.get("outside_range") or []) + (result.get("not_checked") or [])
    return {k.split(":")[0] for k in keys}


def judge(value, reference, prop):
    if isinstance(reference, tuple):
        h, floor = reference
        return abs(value - h) / max(abs(h), floor) > TOLERANCE[prop]
    return abs(value / reference - 1) > TOLERANCE[prop]


def evaluate(keld_calc, data_set, temperatures):
    counts = {"ok": 0, "marked and off": 0, "false alarm": 0, "silent miss": 0}
    misses, alarms = [], []
    items = [(n, {n: 1}) for n in NAMES] + list(MIXTURES.items())
    for name, parts in items:
        for t in temperatures:
            result = run(keld_calc, data_set, t, parts)
            if result["code"] != 0:
                continue
            marked = marked_properties(result)
            if len(parts) == 1:
                i = NAMES.index(name)
                refs = species_reference(i, t)
                values = {p: result["species"][i][SPECIES_KEYS[p]] for p in PROPERTIES}
            else:
                refs = mixture_reference(parts, t)
                values = {p: result["mixture"][p] for p in PROPERTIES}
            for p in PROPERTIES:
                ref = refs.get(p)
                if ref is None:
                    continue
                off = judge(values[p], ref, p)
                if p in marked:
                    counts["marked and off" if off else "false alarm"] += 1
                    if not off:
                        alarms.append((name, p, t))
                else:
                    counts["silent miss" if off else "ok"] += 1
                    if off:
                        misses.append((name, p, t))
    return counts, misses, alarms


def spans(points):
    """(name, property, T) triples as 'name property T1-T2' runs."""
    out, last = [], None
    for name, p, t in points:
        if last and last[0] == name and last[1] == p and abs(t - last[3] - STEP) < 1e-9:
            last[3] = t
            continue
        if last:
            out.append(last)
        last = [name, p, t, t]
    if last:
        out.append(last)
    return ", ".join("%s %s %g-%g K" % tuple(r) if r[2] != r[3] else "%s %s %g K" % tuple(r[:3])
                     for r in out)


STEP = 10.0


def main():
    global STEP
    parser = argparse.ArgumentParser()
    parser.add_argument("--keld-calc", default=str(ROOT / "build/default/keld-calc"))
    parser.add_argument("--step", type=float, default=10.0)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    STEP = args.step
    temperatures = [200.0 + STEP * k for k in range(int(round(1800 / STEP)) + 1)]
    failed = False
    print("| data set | ok | marked and off | false alarm | silent miss | false alarms / marks |")
    print("|---|---|---|---|---|---|")
    details = []
    for data_set in ("standard", "wide"):
        counts, misses, alarms = evaluate(args.keld_calc, data_set, temperatures)
        marks = counts["marked and off"] + counts["false alarm"]
        share = counts["false alarm"] / marks if marks else 0.0
        print("| %s | %d | %d | %d | %d | %.1f %% |" % (
            data_set, counts["ok"], counts["marked and off"], counts["false alarm"],
            counts["silent miss"], 100 * share))
        details.append("%s: silent misses: %s; false alarms: %s" % (
            data_set, spans(sorted(misses)) or "none", spans(sorted(alarms)) or "none"))
        failed |= counts["silent miss"] > 0 or share >= 0.02
    print()
    print("\n".join(details))
    return 1 if args.check and failed else 0


if __name__ == "__main__":
    sys.exit(main())
