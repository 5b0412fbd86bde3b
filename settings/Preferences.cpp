// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/Preferences.h"

#include "engine/BlankText.h"
#include "engine/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

namespace keld {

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
            if (!IsBlankText(format, Blanks::WhiteSpace) && !IsValidFormat(format)) {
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
        if (!IsBlankText(texts.EachFormat[i], Blanks::WhiteSpace)) {
            config.EachPropFormat[i] = texts.EachFormat[i];
        }
        if (!IsBlankText(texts.MixFormat[i], Blanks::WhiteSpace)) {
            config.MixPropFormat[i] = texts.MixFormat[i];
        }
    }
    config.SizeUnit = texts.SizeUnit;
    config.PropertyData = DataSetAt(texts.PropertyDataPosition);
    return ApplyDone;
}

} // namespace keld
