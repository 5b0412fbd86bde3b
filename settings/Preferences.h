// SPDX-License-Identifier: GPL-3.0-or-later
// The settings as the user types them in the preferences dialog: the twelve air amounts, the
// method list positions, the twenty display formats, the duct size unit and the data set, checked
// and applied to the settings in one step; and the scaling of an air composition to sum 1 that
// config.txt uses as well. The decimal separator is passed in; nothing here knows a window.
#pragma once

#include "settings/ConfigData.h"

#include <cstdint>
#include <string>

namespace keld {

inline constexpr int DataSetCount = 2;

//! The data set at position index of a list in the order of DataSet (the preferences' list,
//! config.txt's <property_data>, keld-calc's --data): 1 the wide-range set; 0, and any other
//! number, the standard correlations.
constexpr DataSet DataSetAt(int index) {
    return index == 1 ? DataSet::Wide : DataSet::Standard;
}

//! The position of dataSet in a list in the order of DataSet.
constexpr int DataSetIndex(DataSet dataSet) {
    return static_cast<int>(dataSet);
}

//! Result of NormaliseAir.
enum class AirNormalisation {
    Ok,
    NotFinite,   //!< the sum, or a fraction, is beyond the largest double
    NotPositive, //!< the amounts add up to 0 or less
};

//! Scales air to sum 1 (each amount divided by the sum, the sum taken in species order). A sum
//! beyond the largest double is NotFinite, then a sum of 0 or less is NotPositive, then a
//! fraction beyond the largest double (a tiny positive sum of large amounts of both signs) is
//! NotFinite; air is left as it was unless the result is Ok.
AirNormalisation NormaliseAir(PerSpecies<double>& air);

//! What the preferences dialog hands over, texts as typed (UTF-8).
struct RPreferenceTexts {
    PerSpecies<std::string> Air;        //!< amounts of air, any unit, only the ratios count
    PerSpecies<int> SpecHeatPosition{}; //!< selected specific-heat method, -1 none
    PerSpecies<int> EnthalpyPosition{}; //!< selected enthalpy method, -1 none
    FormatList EachFormat;              //!< in the order of ConfigData::EachPropFormat
    FormatList MixFormat;               //!< in the order of ConfigData::MixPropFormat
    std::int32_t SizeUnit = 0;          //!< 0 m, 1 cm, 2 mm
    int PropertyDataPosition = 0;       //!< selected data set, in the order of DataSet (DataSetAt)
};

//! Format groups of RRefusal.
inline constexpr int EachFormatGroup = 0; //!< EachFormat
inline constexpr int MixFormatGroup = 1;  //!< MixFormat

//! The format entry that ApplyPreferenceTexts refused.
struct RRefusal {
    int Group = -1; //!< EachFormatGroup or MixFormatGroup; -1 when no format was refused
    int Entry = -1; //!< the entry's index in its group
};

//! Results of ApplyPreferenceTexts.
inline constexpr int ApplyDone = 0;
inline constexpr int ApplyAirNotNumber = 1;   //!< an air entry is not a number, or beyond range
inline constexpr int ApplyAirNotPositive = 2; //!< the air entries add up to 0 or less
inline constexpr int ApplyBadFormat = 3;      //!< a format is not one of one floating-point value

//! Checks the texts and writes them into config: the air read with decimalSeparator (or refused
//! as TryParseNumber refuses it) and scaled by NormaliseAir (NotFinite refused as
//! ApplyAirNotNumber, NotPositive as ApplyAirNotPositive), the method positions as given, each
//! format that is not blank exactly as typed, the size unit. A blank format keeps the one it
//! replaces: empty, or white space only (tab to carriage return, NEL and the Unicode space, line
//! and paragraph separators, the no-break and ideographic spaces among them). A format that
//! IsValidFormat refuses is refused, the first of EachFormat, then of MixFormat. Returns
//! ApplyDone, or a refusal with config unchanged. When refusal is given, it is set to the
//! refused format entry for ApplyBadFormat and to none otherwise.
int ApplyPreferenceTexts(const RPreferenceTexts& texts, char decimalSeparator, ConfigData& config,
                         RRefusal* refusal = nullptr);

} // namespace keld
