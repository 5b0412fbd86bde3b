// Saturation line of water from a table with linear interpolation, its exact inverse, the
// condensation test and the dew point of the water vapour in a mixture.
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

//! Saturation pressure of water [MPa] at temperatureK [K]: linear between rows; below 0.01 C
//! the first segment extended, held at its -13 C value below -13 C; 1000 above 373.95 C.
double PsatFromTable(double temperatureK);

//! Saturation temperature [C] at pressurePa [Pa]: the exact inverse of PsatFromTable over
//! -13 C .. 373.95 C. No value below the -13 C pressure (about 15.08 Pa) or above 22.064 MPa.
std::optional<double> TsatFromTable(double pressurePa);

//! True when the water vapour is above saturation: pressurePa*h2oMoleFraction strictly greater
//! than PsatFromTable(temperatureK)*1000000.
bool AboveSaturation(double pressurePa, double h2oMoleFraction, double temperatureK);

//! Dew point of the water vapour of a calculated state [C]: TsatFromTable of the H2O partial
//! pressure Pressure*MoleFraction[H2O] [Pa]. It does not depend on the gas temperature, so it is
//! the same for a gas above the critical temperature, below -13 C or over-saturated. None
//! without water, below about 15.08 Pa or above the critical pressure 22.064 MPa.
std::optional<double> DewPoint(const PropertyState& state);

//! The "Tsat ..." answer: "飽和温度：%.6g [℃],%11.4E [MPa]" of the dew point [C] and the H2O
//! partial pressure [Pa] shown in MPa.
std::string DewPointText(double dewPointC, double partialPressurePa, char decimalSeparator,
                         Language language = Language::Japanese);

//! Shown alone, with no number, when a state has no dew point.
inline constexpr std::string_view NoDewPointText =
    KELD_TR_NOOP("keld", "正確な飽和温度が計算できません");

//! What the "Tsat ..." command shows for a calculated state: DewPointText or NoDewPointText.
std::string DewPointMessage(const PropertyState& state, char decimalSeparator,
                            Language language = Language::Japanese);

} // namespace keld
