// SPDX-License-Identifier: GPL-3.0-or-later
// The combustion tool's values as one table (key, caption, unit, member), which keld-calc's JSON,
// CSV and text, the window and the report all pick from; the flue gas handed to the main window;
// and the report's combustion section. No window toolkit here.
#pragma once

#include "tools/Combustion.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace keld {

//! One value of the result: its JSON and CSV key, its caption (a core text), its unit and how
//! to read it; none when the result does not hold it.
struct CombustionValue {
    std::string_view Key;
    std::string_view Caption;
    std::string_view Unit;
    std::optional<double> (*Read)(const CombustionInput&, const CombustionResult&);
};

inline constexpr int CombustionValueCount = 37;

//! Every scalar value, in the order of the outputs.
extern const std::array<CombustionValue, CombustionValueCount> CombustionValues;

//! Where the main window takes the flue gas to.
enum class HandOffPoint : int {
    Flame = 0, //!< complete combustion at its flame temperature (lambda >= 1), else equilibrium
    Equilibrium = 1, //!< the equilibrium composition at the equilibrium flame temperature
    Stack = 2,       //!< complete combustion at the stack temperature
};

//! The flue gas as the main window takes it: the twelve species' mole fractions, the
//! temperature [K] and pressure [Pa]; at equilibrium the minor species' mole fractions, which
//! the twelve leave out. Status says why there is none.
struct HandOff {
    CombustionStatus Status = CombustionStatus::Ok;
    bool Set = false;
    bool FromEquilibrium = false;
    double TemperatureK = 0;
    double PressurePa = 0;
    PerSpecies<double> MoleFraction{};
    std::array<double, FlameSpeciesCount - SpeciesCount> Minor{};
};

HandOff MainWindowHandOff(const CombustionInput& input, const CombustionResult& result,
                          HandOffPoint point);

//! The note of a hand-off from equilibrium: "H, O, OH, NO, N left out: ..." with their mole
//! fractions.
std::string HandOffNote(const HandOff& handOff, Language language);

//! The report's combustion section: the inputs, every value of the table that is set with its
//! caption and unit, the flue gas and the equilibrium composition.
std::string CombustionReportText(const CombustionInput& input, const CombustionResult& result,
                                 Language language);

} // namespace keld
