#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the steam rows of reference-properties.csv: water vapour at 0.1 MPa from Debian's
python3-iapws (IAPWS-95 for cp, the IAPWS 2008 viscosity and IAPWS 2011 conductivity
formulations). Run by hand when the rows are to be renewed; the build does not run it."""
import iapws

print(f"# steam rows: python3-iapws {iapws.__version__}, IAPWS95(P=0.1 MPa)")
for t in (400, 500, 600, 800, 1000):
    s = iapws.IAPWS95(T=t, P=0.1)
    print(f"H2O,{t},{s.cp * 1000:.6g},,,{s.mu:.6g},{s.k:.6g},{s.Prandt:.6g},IAPWS")
