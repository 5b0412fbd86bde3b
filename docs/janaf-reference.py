#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the CO, CO2 and CH4 rows of reference-properties.csv: the ideal-gas Cp [J/(mol K)] and
H - H(298.15 K) [kJ/mol] at 0.1 MPa from the NIST Chemistry WebBook's Shomate fits of the
NIST-JANAF tables (Chase 1998), the tables themselves not being at hand for these three gases.
The fits start at 298 K, so there is no row below 300 K. Run by hand when the rows are to be
renewed; the build does not run it. Standard library only.

Cp = A + B t + C t^2 + D t^3 + E/t^2, H - H(298.15) = A t + B t^2/2 + C t^3/3 + D t^4/4 - E/t
+ F - H, t = T/1000 (NIST Chemistry WebBook, SRD 69, "Gas Phase Heat Capacity (Shomate
Equation)").
"""

# (upper end of the low interval [K], low [A..H], high [A..H]) as the WebBook lists them:
# https://webbook.nist.gov/cgi/cbook.cgi?ID=C630080&Units=SI&Mask=1 (CO),
# https://webbook.nist.gov/cgi/cbook.cgi?ID=C124389&Units=SI&Mask=1 (CO2),
# https://webbook.nist.gov/cgi/cbook.cgi?ID=C74828&Units=SI&Mask=1 (CH4).
SHOMATE = {
    "CO": (1300.0,
           [25.56759, 6.096130, 4.054656, -2.671301, 0.131021, -118.0089, 227.3665, -110.5271],
           [35.15070, 1.300095, -0.205921, 0.013550, -3.282780, -127.8375, 231.7120, -110.5271]),
    "CO2": (1200.0,
            [24.99735, 55.18696, -33.69137, 7.948387, -0.136638, -403.6075, 228.2431, -393.5224],
            [58.16639, 2.720074, -0.492289, 0.038844, -6.447293, -425.9186, 263.6125, -393.5224]),
    "CH4": (1300.0,
            [-0.703029, 108.4773, -42.52157, 5.862788, 0.678565, -76.84376, 158.7163, -74.87310],
            [85.81217, 11.26467, -2.114146, 0.138190, -26.42221, -153.5327, 224.4143, -74.87310]),
}
TEMPERATURES = (300, 400, 500, 600, 800, 1000, 1200, 1500, 2000)


def shomate(gas, temperature):
    cut, low, high = SHOMATE[gas]
    a, b, c, d, e, f, _, h = low if temperature < cut else high
    t = temperature / 1000.0
    cp = a + b * t + c * t * t + d * t**3 + e / (t * t)
    enthalpy = a * t + b * t * t / 2 + c * t**3 / 3 + d * t**4 / 4 - e / t + f - h
    return cp, enthalpy


print("# CO, CO2, CH4 rows: NIST WebBook Shomate fits of NIST-JANAF")
for gas in SHOMATE:
    for temperature in TEMPERATURES:
        cp, enthalpy = shomate(gas, temperature)
        print(f"{gas},{temperature},,{cp:.3f},{enthalpy:.3f},,,,SHOMATE-{gas}")
