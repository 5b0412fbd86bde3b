// SPDX-License-Identifier: GPL-3.0-or-later
// Saturation line of water: over the liquid from a table with linear interpolation, over ice
// from the IAPWS sublimation equation; its exact inverse, the condensation test and the dew (or
// frost) point of the water vapour in a mixture.
#pragma once

#include "engine/PropertyState.h"
#include "engine/Translation.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace keld {

struct SaturationRow {
    double t; //!< Units: C.
    double p; //!< Units: MPa.
};

inline constexpr int SaturationRowCount = 375;

//! Row 0 the triple point (0.01 C), row k = k C for k = 1..373, row 374 the critical point.
extern const std::array<SaturationRow, SaturationRowCount> SaturationTable;

//! Triple point of water as the sublimation equation takes it: Tt = 273.16 K, pt = 611.657 Pa
//! (IAPWS R14-08(2011)). Units: K and Pa.
inline constexpr double TriplePointTemperature = 273.16;
inline constexpr double TriplePointPressure = 611.657;
//! Lowest temperature of the sublimation equation's range, 50 K (IAPWS R14-08(2011)). Units: K.
inline constexpr double LowestIceTemperature = 50.0;

//! Sublimation pressure of ice Ih [Pa] at temperatureK [K], IAPWS R14-08(2011) (Wagner,
//! Riethmann, Feistel, Harvey, J. Phys. Chem. Ref. Data 40, 043103 (2011)):
//! ln(p/pt) = theta^-1 * sum a_i*theta^b_i, theta = T/Tt. Valid from 50 K to Tt; evaluated as
//! written outside that range.
double SublimationPressure(double temperatureK);

//! Frost point [K] at the water vapour pressure pressurePa [Pa]: the temperature at which
//! SublimationPressure equals it, by bisection to adjacent doubles (the higher one); it never
//! decreases as the pressure rises. None outside SublimationPressure(50 K) (about 1.9e-40 Pa)
//! .. pt.
std::optional<double> FrostPointTemperature(double pressurePa);

//! Saturation pressure of water [MPa] at temperatureK [K]. From an input of 0.01 C up: the
//! table, linear between rows, 1000 above 373.95 C (no liquid there). Below: over ice,
//! SublimationPressure*1e-6, held at its 50 K value (about 1.9e-46 MPa) below 50 K, where the
//! equation has no data: an upper bound of the real value, so a gas flagged above saturation
//! there is above it.
double PsatFromTable(double temperatureK);

//! Saturation temperature [C] at the water vapour pressure pressurePa [Pa]: the exact inverse
//! of PsatFromTable. From the table's 611.7 Pa up the table's value (a dew point, >= 0.01 C);
//! below the triple-point pressure pt = 611.657 Pa FrostPointTemperature - 273.15 (a frost
//! point, below 0.01 C); between the two, where PsatFromTable steps at 0.01 C, 0.01 C. None
//! below about 1.9e-40 Pa (a frost point below 50 K), above 22.064 MPa (the critical pressure:
//! no condensation there) or for a pressure that is not a number.
std::optional<double> TsatFromTable(double pressurePa);

//! True when a saturation temperature of TsatFromTable [C] is a frost point, the water vapour
//! in equilibrium with ice: below the triple point 0.01 C.
bool IsFrostPoint(double dewPointC);

//! True when the water vapour is above saturation: the partial pressure
//! pressurePa*h2oMoleFraction [Pa] strictly greater than PsatFromTable(temperatureK)*1000000.
//! Never true above the critical temperature 373.95 C (no liquid) nor where TsatFromTable has
//! no answer (above the critical pressure, below the 50 K pressure): a state above saturation
//! always has a dew point, above its temperature.
bool AboveSaturation(double pressurePa, double h2oMoleFraction, double temperatureK);

//! Dew point of the water vapour of a calculated state [C]: TsatFromTable of the H2O partial
//! pressure Pressure*MoleFraction[H2O] [Pa], a frost point below 0.01 C (IsFrostPoint). It does
//! not depend on the gas temperature, so it is the same for a gas above the critical
//! temperature or over-saturated. None without water, below about 1.9e-40 Pa or above the
//! critical pressure 22.064 MPa.
std::optional<double> DewPoint(const PropertyState& state);

//! The "Tsat ..." answer: "飽和温度：%.6g [℃],%11.4E [MPa]" of the dew point [C] and the H2O
//! partial pressure [Pa] shown in MPa; "霜点：..." instead when it is a frost point.
std::string DewPointText(double dewPointC, double partialPressurePa, char decimalSeparator,
                         Language language = Language::Japanese);

//! Shown alone, with no number, when a state has no dew point.
inline constexpr std::string_view NoDewPointText =
    KELD_TR_NOOP("keld", "正確な飽和温度が計算できません");

//! What the "Tsat ..." command shows for a calculated state: DewPointText or NoDewPointText.
std::string DewPointMessage(const PropertyState& state, char decimalSeparator,
                            Language language = Language::Japanese);

} // namespace keld
