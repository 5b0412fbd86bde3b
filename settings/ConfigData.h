// SPDX-License-Identifier: GPL-3.0-or-later
// The user's settings: the per-species settings, the display formats and the duct size unit.
// One instance is owned by the main window; every user reads the current values when it uses
// them.
#pragma once

#include "engine/SpeciesTable.h"

#include <array>
#include <cstdint>
#include <string>

namespace keld {

inline constexpr int FormatCount = 10;
using FormatList = std::array<std::string, FormatCount>;

//! The combustion tool's inputs kept from one session to the next: the dry oxidiser's O2 [%],
//! the air temperature [C], the humidity and its unit (0 relative %, 1 g/kg dry air), how the air
//! is given (0 the air ratio, 1 the dry flue gas's O2 [%]) with both values, and the ISO 6976
//! combustion and metering reference temperatures [C].
struct CombustionSettings {
    double OxidizerO2Percent = 20.95;
    double AirTemperatureC = 25.0;
    std::int32_t HumidityUnit = 0;
    double Humidity = 0.0;
    std::int32_t AirAmount = 0;
    double AirRatio = 1.2;
    double O2DryPercent = 3.0;
    std::int32_t CombustionReferenceC = 25;
    std::int32_t MeteringReferenceC = 0;

    bool operator==(const CombustionSettings&) const = default;
};

struct ConfigData : SpeciesSettings {
    //! Per-species formats: molar mass, mole fraction, mass fraction, Cp, conductivity,
    //! viscosity, Prandtl number, enthalpy, critical pressure, critical temperature.
    FormatList EachPropFormat = {"%.6g",   "%.6g",   "%.6g",   "%11.3E", "%11.3E",
                                 "%11.3E", "%11.3E", "%11.3E", "%11.3E", "%11.3E"};
    //! Mixture formats, in the order of the mixture fields of PropertyState.
    FormatList MixPropFormat = {"%11.3E", "%11.3E", "%11.3E", "%11.3E", "%11.3E",
                                "%11.3E", "%11.3E", "%11.3E", "%11.3E", "%11.3E"};
    //! Duct size unit of the flow tool: 0 m, 1 cm, 2 mm (other values are kept as read).
    std::int32_t SizeUnit = 0;
    CombustionSettings Combustion;

    bool operator==(const ConfigData&) const = default;
};

} // namespace keld
