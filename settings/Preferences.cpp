// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/Preferences.h"

#include "engine/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

namespace keld {

namespace {

//! The white-space characters in UTF-8: U+0009..U+000D, U+0020, U+0085, U+00A0, U+1680,
//! U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000.
constexpr std::array<std::string_view, 25> WhiteSpace = {
    "\t",           "\n",           "\v",           "\f",           "\r",           " ",
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82",
    "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88",
    "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F",
    "\xE3\x80\x80"};

//! Empty, or white space only.
bool IsBlankText(std::string_view text) {
    while (!text.empty()) {
        const auto space = std::find_if(WhiteSpace.begin(), WhiteSpace.end(),
                                        [text](std::string_view s) { return text.starts_with(s); });
        if (space == WhiteSpace.end()) {
            return false;
        }
        text.remove_prefix(space->size());
    }
    return true;
}

} // namespace

AirNormalisation NormaliseAir(PerSpecies<double>& air) {
    double sum = 0.0;
    for (double amount : air) {
        sum += amount;
    }
    if (!std::isfinite(sum)) {
        return AirNormalisation::NotFinite;
    }
    if (sum <= 0.0) {
        return AirNormalisation::NotPositive;
    }
    PerSpecies<double> fraction = air;
    for (double& value : fraction) {
        value /= sum;
        if (!std::isfinite(value)) {
            return AirNormalisation::NotFinite;
        }
    }
    air = fraction;
    return AirNormalisation::Ok;
}

int ApplyPreferenceTexts(const RPreferenceTexts& texts, char decimalSeparator, ConfigData& config,
                         RRefusal* refusal) {
    if (refusal != nullptr) {
        *refusal = {};
    }
    PerSpecies<double> air{};
    for (int k = 0; k < SpeciesCount; ++k) {
        if (!TryParseNumber(texts.Air[k], decimalSeparator, air[k])) {
            return ApplyAirNotNumber;
        }
    }
    switch (NormaliseAir(air)) {
    case AirNormalisation::NotFinite:
        return ApplyAirNotNumber;
    case AirNormalisation::NotPositive:
        return ApplyAirNotPositive;
    case AirNormalisation::Ok:
        break;
    }

    // A format is handed to printf by the display: refuse anything but one number conversion.
    for (const auto& [group, formats] : {std::pair{EachFormatGroup, &texts.EachFormat},
                                         std::pair{MixFormatGroup, &texts.MixFormat}}) {
        for (int i = 0; i < FormatCount; ++i) {
            const std::string& format = (*formats)[i];
            if (!IsBlankText(format) && !IsValidFormat(format)) {
                if (refusal != nullptr) {
                    *refusal = {group, i};
                }
                return ApplyBadFormat;
            }
        }
    }

    config.AirComposition = air;
    for (int k = 0; k < SpeciesCount; ++k) {
        config.SpecHeatMethod[k] = texts.SpecHeatPosition[k];
        config.EnthalpyMethod[k] = texts.EnthalpyPosition[k];
    }
    for (int i = 0; i < FormatCount; ++i) {
        if (!IsBlankText(texts.EachFormat[i])) {
            config.EachPropFormat[i] = texts.EachFormat[i];
        }
        if (!IsBlankText(texts.MixFormat[i])) {
            config.MixPropFormat[i] = texts.MixFormat[i];
        }
    }
    config.SizeUnit = texts.SizeUnit;
    config.PropertyData = DataSetAt(texts.PropertyDataPosition);
    return ApplyDone;
}

} // namespace keld
