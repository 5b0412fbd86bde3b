// SPDX-License-Identifier: GPL-3.0-or-later
// The combustion tool's values as one table (key, caption, unit, member), which keld-calc's JSON,
// CSV and text, the window and the report all pick from; the flue gas handed to the main window;
// and the report's combustion section. No window toolkit here.
#pragma once

#include "driver/CalcDriver.h"
#include "tools/Combustion.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace keld {

//! Which part of the calculation a value comes from.
enum class CombustionGroup { Air, Heat, Flue, Equilibrium, Stack };

//! One value of the result: its JSON and CSV key, its caption (a core text), its unit, its part
//! and how to read it; none when the result does not hold it.
struct CombustionValue {
    std::string_view Key;
    std::string_view Caption;
    std::string_view Unit;
    CombustionGroup Group;
    std::optional<double> (*Read)(const CombustionInput&, const CombustionResult&);
};

inline constexpr int CombustionValueCount = 37;

//! Every scalar value, in the order of the outputs.
extern const std::array<CombustionValue, CombustionValueCount> CombustionValues;

//! Why value is blank in the result (a core text); empty when it is set.
std::string_view CombustionBlankReason(const CombustionValue& value, const CombustionInput& input,
                                       const CombustionResult& result);

//! The combustion window's texts and choices.
struct CombustionTexts {
    std::string OxidizerO2Percent = "20.95"; //!< %
    std::string AirTemperatureC = "25";
    std::string Humidity = "0";   //!< % or g/kg by HumidityUnit
    std::string AirValue = "1.2"; //!< the air ratio or the dry flue gas's O2 [%]
    std::string StackC;           //!< empty: no stack temperature
    int HumidityUnit = 0;         //!< 0 relative %, 1 g/kg
    int AirAmount = 0;            //!< 0 the air ratio, 1 the O2 target
    int CombustionReferenceC = 25;
    int MeteringReferenceC = 0;
};

//! The fuel from the main window's last inputs (none when one was not a number) and the
//! window's texts read with separator; false when a text does not hold a number or the main
//! window's inputs are missing.
bool ReadCombustionTexts(const std::optional<CalcInputValues>& main, const CombustionTexts& texts,
                         char separator, CombustionInput& input);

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

//! The conditions the main window shows for a hand-off: Pa, C and the mole fractions in %.
CalcInputValues HandOffConditions(const HandOff& handOff);

//! The note of a hand-off from equilibrium: "H, O, OH, NO, N left out: ..." with their mole
//! fractions.
std::string HandOffNote(const HandOff& handOff, Language language);

//! The report's combustion section: the inputs, every value of the table that is set with its
//! caption and unit, the flue gas and the equilibrium composition.
std::string CombustionReportText(const CombustionInput& input, const CombustionResult& result,
                                 Language language);

} // namespace keld
