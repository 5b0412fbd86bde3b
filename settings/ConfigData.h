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

    bool operator==(const ConfigData&) const = default;
};

} // namespace keld
