// The numeric core of the calculation driver: from the texts of the inputs to the result code,
// the property state and every text the main window shows. No window toolkit here: the window
// hands texts in and moves texts out.
#pragma once

#include "engine/PropertyState.h"
#include "settings/ConfigData.h"

#include <array>
#include <string>
#include <string_view>

namespace keld {

inline constexpr int PressureUnitCount = 3;
inline constexpr int TemperatureUnitCount = 2;
inline constexpr int GridColumnCount = 9;

//! Items of the pressure unit list: "Pa", "atm", "kgf/cm2".
extern const std::array<std::string_view, PressureUnitCount> PressureUnitNames;
//! Items of the temperature unit list: "℃", "K".
extern const std::array<std::string_view, TemperatureUnitCount> TemperatureUnitNames;

//! Pressure in Pa of value in unit 0 Pa, 1 atm (x 101325), 2 kgf/cm2 (x 98066.5).
double PressureToPa(double value, int unit);
//! Temperature in K of value in unit 0 C (+ 273.15), 1 K.
double TemperatureToK(double value, int unit);

//! Status bar text of a result code (the first set bit in the order 1, 2, 4, 8, 16, 32,
//! 65536); empty for 0.
std::string_view StatusText(int code);

//! Titles of the nine grid columns.
extern const std::array<std::string_view, GridColumnCount> GridColumnTitles;
//! Captions and unit labels of the ten mixture fields, in the order of PropertyState::MixValue.
extern const std::array<std::string_view, MixPropCount> MixCaptions;
extern const std::array<std::string_view, MixPropCount> MixUnits;

//! Value of grid column 0..8 for a species, as stored: fractions, Cp/M*1000 [J/(kg K)],
//! conductivity, viscosity, Prandtl number, H/M*1000 [J/kg], critical pressure and temperature.
double GridValue(const PropertyState& state, int species, int column);

//! Key of a composition editor row: padded name, " (", molar mass in EachPropFormat[0], ")".
std::string CompositionKey(int species, const ConfigData& config, char decimalSeparator);

struct CalcInput {
    std::string_view PressureText;
    int PressureUnit = 0; //!< -1: no unit selected, Pressure keeps its value
    std::string_view TemperatureText;
    int TemperatureUnit = 0; //!< -1: no unit selected, Temperature keeps its value
    PerSpecies<std::string_view> AmountText{};
    char DecimalSeparator = '.';
};

//! What one run shows. Only the parts the run reached are set: the window blanks the mixture
//! panel and empties the grid before every run.
struct CalcTexts {
    bool TotalWritten = false;
    std::string Total; //!< composition total, "%.8g"
    bool GridFilled = false;
    PerSpecies<std::array<std::string, GridColumnCount>> Grid; //!< [species][column]
    bool HintShown = false;
    std::string Hint;
    std::array<bool, MixPropCount> MixWritten{};
    std::array<std::string, MixPropCount> Mix;
    std::string Status;
};

struct CalcOutcome {
    int Code = CalcOk;
    bool OverSaturated = false; //!< the H2O partial pressure is above saturation
    double PsatMPa = 0;         //!< saturation pressure at the temperature of the run
    double TotalAmount = 0;     //!< sum of the amounts, once they were read
};

//! One run of the driver after its readiness test: reads pressure and temperature (code 1),
//! converts them into state.Pressure and state.Temperature, rejects non-positive values (code
//! 2), reads the amounts (a text that is not a number throws ConversionError), computes the
//! species (code 8 for a zero total), judges saturation and computes the mixture (code 16).
//! Texts are formatted into *texts when it is not null.
CalcOutcome RunCalculation(PropertyState& state, const ConfigData& config, const CalcInput& input,
                           CalcTexts* texts);

} // namespace keld
