// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target of the config.txt reader: ReadConfigText with '.' and with ',' as the decimal
// separator, starting from the default settings. A conversion error is an expected outcome. After
// a read that did not throw, the air fractions are finite and sum to 1, and the settings written
// by WriteConfigText read back, without a message, to the same settings: everything exactly, the
// air fractions to the 15 significant digits the file keeps.
#include "engine/KeldError.h"
#include "fuzz/FuzzCheck.h"
#include "settings/ConfigFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

using keld::fuzz::Escaped;
using keld::fuzz::Fail;

constexpr double Epsilon = std::numeric_limits<double>::epsilon();

std::string AirText(const keld::PerSpecies<double>& air) {
    std::string text;
    for (double fraction : air) {
        char number[32];
        std::snprintf(number, sizeof number, " %.17g", fraction);
        text += number;
    }
    return text;
}

std::string Describe(std::string_view text, char separator) {
    return "separator '" + std::string(1, separator) + "', text \"" + Escaped(text) + "\"";
}

double AbsoluteSum(const keld::PerSpecies<double>& air) {
    double sum = 0.0;
    for (double fraction : air) {
        sum += std::fabs(fraction);
    }
    return sum;
}

void CheckAirSumsToOne(const keld::ConfigData& config, std::string_view text, char separator) {
    double sum = 0.0;
    for (double fraction : config.AirComposition) {
        if (!std::isfinite(fraction)) {
            Fail("the air fractions read are finite",
                 Describe(text, separator) + "\nair:" + AirText(config.AirComposition));
        }
        sum += fraction;
    }
    // Twelve additions and the divisions each round once, relative to the fractions' magnitude.
    const double tolerance = 64 * Epsilon * std::max(1.0, AbsoluteSum(config.AirComposition));
    if (!(std::fabs(sum - 1.0) <= tolerance)) {
        Fail("the air fractions read sum to 1",
             Describe(text, separator) + "\nair:" + AirText(config.AirComposition));
    }
}

//! Settings unlike the defaults in every field, so that reading a written file must set them all.
keld::ConfigData Scrambled() {
    keld::ConfigData config;
    for (int k = 0; k < keld::SpeciesCount; ++k) {
        config.AirComposition[k] = k + 1.0;
        config.SpecHeatMethod[k] = 7;
        config.EnthalpyMethod[k] = 7;
    }
    config.EachPropFormat.fill("x");
    config.MixPropFormat.fill("y");
    config.SizeUnit = 5;
    return config;
}

void CheckWrittenReadsBack(const keld::ConfigData& config, std::string_view text, char separator) {
    const std::string written = keld::WriteConfigText(config, separator);
    keld::ConfigData again = Scrambled();
    std::vector<std::string> messages;
    try {
        keld::ReadConfigText(written, separator, again, [&messages](const std::string& message) {
            messages.push_back(message);
        });
    } catch (const keld::KeldError& error) {
        Fail("written settings read back without an error",
             Describe(text, separator) + "\nerror: " + error.what() + "\nwritten \"" +
                 Escaped(written) + "\"");
    }

    // Fifteen significant digits move each fraction by 5e-15 of itself and the sum the reader
    // divides by with them; cancelling fractions of opposite signs magnify the second. When
    // their magnitudes are so large that the written sum may not even stay positive, only the
    // other settings are compared.
    const double magnitude = AbsoluteSum(config.AirComposition);
    const bool airComparable = magnitude < 1e12;
    keld::ConfigData expected = config;
    if (airComparable) {
        const double relative = 2e-14 * (1.0 + magnitude);
        for (int k = 0; k < keld::SpeciesCount; ++k) {
            const double before = config.AirComposition[k];
            const double after = again.AirComposition[k];
            if (!(std::fabs(after - before) <= relative * std::fabs(before) + 1e-300)) {
                Fail("written air fractions read back to 15 digits",
                     Describe(text, separator) + "\nread:" + AirText(config.AirComposition) +
                         "\nback:" + AirText(again.AirComposition));
            }
        }
        if (!messages.empty()) {
            Fail("written settings read back without a message",
                 Describe(text, separator) + "\nmessage: " + messages.front());
        }
    }
    expected.AirComposition = again.AirComposition;
    if (!(again == expected)) {
        Fail("written settings read back to the same settings",
             Describe(text, separator) + "\nwritten \"" + Escaped(written) + "\"");
    }
}

void CheckRead(std::string_view text, char separator) {
    keld::ConfigData config;
    try {
        keld::ReadConfigText(text, separator, config, [](const std::string&) {});
    } catch (const keld::ConversionError&) {
        return; // a value line that does not convert stops the reading
    }
    CheckAirSumsToOne(config, text, separator);
    CheckWrittenReadsBack(config, text, separator);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = keld::fuzz::InputText(data, size);
    CheckRead(text, '.');
    CheckRead(text, ',');
    return 0;
}
