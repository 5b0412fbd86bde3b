// SPDX-License-Identifier: GPL-3.0-or-later
// The calculation driver: a numeric calculation from pressure, temperature and amounts to the
// result code and the property state, and the text layer around it that reads the inputs' texts
// and formats every text the main window shows. No window toolkit here: the window hands texts
// in and moves texts out; tools and sweeps call the numeric calculation.
#pragma once

#include "driver/RangeWarning.h"
#include "engine/PropertyState.h"
#include "engine/Translation.h"
#include "engine/ValueTables.h"
#include "settings/ConfigData.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace keld {

//! Result codes of the driver, beside the engine's CalcOk, CalcNoGas and CalcMixFailed. Bits,
//! so that a status text can be picked from a combination.
inline constexpr int CalcNotNumber = 1;   //!< pressure or temperature text is not a number
inline constexpr int CalcNotPositive = 2; //!< pressure or absolute temperature not above zero
inline constexpr int CalcFailed = 4;      //!< the run ended in an arithmetic fault or another error
inline constexpr int CalcEditing = 32;    //!< an amount is being typed and not yet committed
inline constexpr int CalcNotReady = 65536;

inline constexpr int PressureUnitCount = 3;
inline constexpr int TemperatureUnitCount = 2;

//! Items of the pressure unit list: "Pa", "atm", "kgf/cm2".
extern const std::array<std::string_view, PressureUnitCount> PressureUnitNames;
//! Items of the temperature unit list: "℃", "K".
extern const std::array<std::string_view, TemperatureUnitCount> TemperatureUnitNames;

//! The state the main window starts with and keld-calc takes for what its command line leaves
//! out.
struct StartState {
    double PressurePa = 0;        //!< Units: Pa.
    double TemperatureC = 0;      //!< Units: ℃.
    PerSpecies<double> Amounts{}; //!< parts of each species, in any one unit
};

//! 101325 Pa, 25 ℃, and air: 21 parts O2, 79 parts N2, none of the other species.
inline constexpr StartState StartConditions = {
    101325.0, 25.0, {0, 21, 79, 0, 0, 0, 0, 0, 0, 0, 0, 0}};

//! The species of a short name as SpeciesTable::ShortName writes it, in any case ("ch4",
//! "N-C4H10"); nothing for another name.
std::optional<int> SpeciesByName(std::string_view name);

//! Pressure in Pa of value in unit 0 Pa, 1 atm (x 101325), 2 kgf/cm2 (x 98066.5).
double PressureToPa(double value, int unit);
//! Temperature in K of value in unit 0 C (+ 273.15), 1 K.
double TemperatureToK(double value, int unit);

//! Status bar text of a result code (the first set bit in the order 1, 2, 4, 8, 16, 32, 65536);
//! empty for 0.
std::string_view StatusText(int code);

//! Key of a composition editor row: padded name, " (", molar mass in its format, ")".
std::string CompositionKey(int species, const ConfigData& config, char decimalSeparator);

//! The inputs of a run as numbers: pressure and temperature in the units of their lists (the
//! unit indices of PressureToPa and TemperatureToK; at first the start conditions in Pa and ℃)
//! and the amounts.
struct CalcInputValues {
    double Pressure = StartConditions.PressurePa;
    int PressureUnit = 0; //!< PressureUnitNames
    double Temperature = StartConditions.TemperatureC;
    int TemperatureUnit = 0; //!< TemperatureUnitNames
    PerSpecies<double> Amounts{};
};

//! What a run with result code `code` calculated, and every output shows. The species: their
//! properties and ranges, the dew point (CalcOk, CalcMixFailed).
constexpr bool HasSpecies(int code) {
    return code == CalcOk || code == CalcMixFailed;
}
//! The composition: the total amount, and the saturation pressure at the run's temperature
//! (CalcOk, CalcMixFailed, CalcNoGas).
constexpr bool HasComposition(int code) {
    return HasSpecies(code) || code == CalcNoGas;
}
//! The mixture value `value`: every one for CalcOk, those known before the viscosity-ratio test
//! for CalcMixFailed.
constexpr bool HasMixValue(int code, const MixValueInfo& value) {
    return code == CalcOk || (code == CalcMixFailed && value.BeforeRatioTest);
}

struct CalcOutcome {
    int Code = CalcOk;
    bool OverSaturated = false; //!< the H2O partial pressure is above saturation
    double PsatMPa = 0;         //!< saturation pressure at the temperature of the run
    double TotalAmount = 0;     //!< sum of the amounts, once they were read
    //! Per species, the RangeBits of the properties whose correlation the temperature puts
    //! outside its checked range (every species, with an amount or not), once computed.
    PerSpecies<unsigned> OutOfRange{};
    //! Of OutOfRange, the properties not checked against a reference at the temperature.
    PerSpecies<unsigned> NotChecked{};
    //! Of the species with an amount, the properties known to be off that can move a mixture
    //! value beyond its tolerance (RangeFlags::Mixture): the mixture's warning, its keys.
    PerSpecies<unsigned> MixOutOfRange{};
    //! The same for the properties not checked (RangeFlags::MixtureNotChecked).
    PerSpecies<unsigned> MixNotChecked{};
    //! MixOutOfRange has a bit: the state carries the warning.
    bool OutsideRange = false;
    //! What RunCalculation read, once pressure, temperature and every amount were numbers; a
    //! unit of -1 gives the state's value that the run kept, in Pa or K (units 0).
    std::optional<CalcInputValues> Inputs;
};

//! One calculation from numbers with the methods of settings: pressurePa [Pa] and temperatureK
//! [K] into the state, code CalcNotPositive when one is not above zero, then the composition
//! (CalcNoGas for a zero total), the species at the temperature from the settings' data set
//! with the ranges of their correlations, the saturation of the water vapour and the mixture
//! (CalcMixFailed). Throws ArithmeticError when a result would not be
//! finite.
CalcOutcome Calculate(PropertyState& state, const SpeciesSettings& settings, double pressurePa,
                      double temperatureK, const PerSpecies<double>& amounts);

struct CalcInput {
    std::string_view PressureText;
    int PressureUnit = 0; //!< -1: no unit selected, Pressure keeps its value
    std::string_view TemperatureText;
    int TemperatureUnit = 0; //!< -1: no unit selected, Temperature keeps its value
    PerSpecies<std::string_view> AmountText{};
    char DecimalSeparator = '.';
    Language TextLanguage = Language::Japanese; //!< of the status text and the hint
};

using GridTexts = PerSpecies<std::array<std::string, GridColumnCount>>; //!< [species][column]

//! What one run shows. Only the parts the run reached are set: the window blanks the mixture
//! panel and empties the grid before every run.
struct CalcTexts {
    std::optional<std::string> Total; //!< composition total, "%.8g"
    std::optional<GridTexts> Grid;
    std::optional<std::string> Hint; //!< the saturation warning
    std::array<std::optional<std::string>, MixPropCount> Mix;
    //! Tooltips of the values out of their correlation's range or impossible; with the grid.
    std::optional<RangeMarks> Marks;
    //! The failure text; for a success, the over-saturation hint or the out-of-range warning.
    std::string Status;
};

//! One run of the driver after its readiness test: reads pressure and temperature (code 1) and
//! the amounts, converts pressure and temperature by their units (a unit of -1 keeps the
//! state's value), rejects non-positive values (code 2), throws ConversionError for an amount
//! that is not a number, then runs Calculate. outcome is reset first and filled as the run goes:
//! its Inputs are set as soon as every input was read, before a later step throws. Texts are
//! formatted into *texts, emptied first, when it is not null.
void RunCalculation(PropertyState& state, const ConfigData& config, const CalcInput& input,
                    CalcTexts* texts, CalcOutcome& outcome);

//! RunCalculation, returning the outcome.
CalcOutcome RunCalculation(PropertyState& state, const ConfigData& config, const CalcInput& input,
                           CalcTexts* texts);

} // namespace keld
