// Saturation line of water from a table with linear interpolation, its exact inverse, and the
// condensation test of the water vapour in a mixture.
#pragma once

#include <array>
#include <optional>

namespace keld {

struct SaturationRow {
    double t; //!< Units: C.
    double p; //!< Units: MPa.
};

inline constexpr int SaturationRowCount = 375;

//! Row 0 the triple point (0.01 C), row k = k C for k = 1..373, row 374 the critical point.
extern const std::array<SaturationRow, SaturationRowCount> SaturationTable;

//! Saturation pressure of water [MPa] at temperatureK [K]: linear between rows; below 0.01 C
//! the first segment extended, held at its -13 C value below -13 C; 1000 above 373.95 C.
double PsatFromTable(double temperatureK);

//! Saturation temperature [C] at pressurePa [Pa]: the exact inverse of PsatFromTable over
//! -13 C .. 373.95 C. No value below the -13 C pressure (about 15.08 Pa) or above 22.064 MPa.
std::optional<double> TsatFromTable(double pressurePa);

//! True when the water vapour is above saturation: pressurePa*h2oMoleFraction strictly greater
//! than PsatFromTable(temperatureK)*1000000.
bool AboveSaturation(double pressurePa, double h2oMoleFraction, double temperatureK);

} // namespace keld
