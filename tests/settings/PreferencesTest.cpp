// SPDX-License-Identifier: GPL-3.0-or-later
// The preferences texts applied to the settings: the air scaled to sum 1 or refused, blank
// formats kept, refused formats named by group and entry, nothing changed by a refusal.
#include "settings/Preferences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace keld {
namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(Preferences, NormaliseAirScalesToSumOneOrRefusesAndKeepsTheAmounts) {
    struct Case {
        const char* Name;
        PerSpecies<double> Air;
        AirNormalisation Result;
        PerSpecies<double> Normalised; // for Ok
    };
    const Case cases[] = {
        {"percentages", {0, 21, 79}, AirNormalisation::Ok, {0, 0.21, 0.79}},
        {"negative amount",
         {-1, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0},
         AirNormalisation::Ok,
         {-0.5, 0, 0, 1.5, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"nothing", {}, AirNormalisation::NotPositive, {}},
        {"negative sum", {0, -21, 20}, AirNormalisation::NotPositive, {}},
        {"sum overflows", {1e308, 1e308}, AirNormalisation::NotFinite, {}},
        // Not finite comes before not positive.
        {"sum overflows below", {-1e308, -1e308}, AirNormalisation::NotFinite, {}},
        {"fractions overflow", {1e308, -1e308, 1e-300}, AirNormalisation::NotFinite, {}},
        {"infinite amount", {Inf, 1}, AirNormalisation::NotFinite, {}},
        {"not a number", {NaN, 1}, AirNormalisation::NotFinite, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PerSpecies<double> air = c.Air;
        EXPECT_EQ(NormaliseAir(air), c.Result);
        const PerSpecies<double>& expected =
            c.Result == AirNormalisation::Ok ? c.Normalised : c.Air;
        for (int k = 0; k < SpeciesCount; ++k) {
            // A NaN amount is kept as NaN.
            if (std::isnan(expected[k])) {
                EXPECT_TRUE(std::isnan(air[k])) << k;
            } else {
                EXPECT_EQ(air[k], expected[k]) << k;
            }
        }
    }
}

//! Texts as the dialog hands them over when the user changed nothing but the air.
RPreferenceTexts AirTexts(const PerSpecies<const char*>& air) {
    RPreferenceTexts texts;
    for (int k = 0; k < SpeciesCount; ++k)
        texts.Air[k] = air[k];
    texts.SpecHeatPosition.fill(1);
    texts.EnthalpyPosition.fill(1);
    return texts;
}

constexpr PerSpecies<const char*> Air2179 = {"0", "21", "79", "0", "0", "0",
                                             "0", "0",  "0",  "0", "0", "0"};

TEST(Preferences, TextsAreAppliedWithTheUsersSeparator) {
    struct Case {
        char Separator;
        const char* O2;
        const char* N2;
    };
    for (const Case& c :
         {Case{'.', "21", "79"}, Case{'.', " 0.21 ", "0.79"}, Case{',', "21,0", "7,9e1"}}) {
        SCOPED_TRACE(c.Separator + std::string(" ") + c.O2 + " " + c.N2);
        PerSpecies<const char*> air = Air2179;
        air[1] = c.O2;
        air[2] = c.N2;
        RPreferenceTexts texts = AirTexts(air);
        texts.SpecHeatPosition = {0, 1, -1, 0, 1, 0, 1, 0, 1, 1, 1, 1};
        texts.EnthalpyPosition = {1, 0, 1, -1, 0, 1, 1, 1, 1, 1, 1, 1};
        texts.EachFormat[3] = " %9.2f";
        texts.MixFormat[9] = "%.1E ｋＪ ";
        texts.SizeUnit = 2;

        ConfigData config;
        config.SizeUnit = 7;
        ConfigData expected = config;
        expected.AirComposition = {0, 0.21, 0.79, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        for (int k = 0; k < SpeciesCount; ++k) {
            expected.SpecHeatMethod[k] = texts.SpecHeatPosition[k];
            expected.EnthalpyMethod[k] = texts.EnthalpyPosition[k];
        }
        expected.EachPropFormat[3] = " %9.2f";
        expected.MixPropFormat[9] = "%.1E ｋＪ ";
        expected.SizeUnit = 2;

        RRefusal refusal{0, 0};
        EXPECT_EQ(ApplyPreferenceTexts(texts, c.Separator, config, &refusal), ApplyDone);
        EXPECT_EQ(config, expected);
        EXPECT_EQ(refusal.Group, -1);
        EXPECT_EQ(refusal.Entry, -1);
    }
}

TEST(Preferences, BlankFormatKeepsTheOneItReplaces) {
    struct Case {
        const char* Name;
        const char* Format;
        int Result;
    };
    const Case cases[] = {
        {"empty", "", ApplyDone},
        {"blanks", "   ", ApplyDone},
        {"control blanks", "\t\n\v\f\r", ApplyDone},
        {"ideographic space", "\xE3\x80\x80", ApplyDone},
        {"no-break, NEL, line and paragraph separators", "\xC2\xA0\xC2\x85\xE2\x80\xA8\xE2\x80\xA9",
         ApplyDone},
        {"en quad to hair space", "\xE2\x80\x80\xE2\x80\x8A", ApplyDone},
        {"zero-width space", "\xE2\x80\x8B", ApplyBadFormat},
        {"cut ideographic space", "\xE3\x80", ApplyBadFormat},
        {"text", " J ", ApplyBadFormat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const int group : {EachFormatGroup, MixFormatGroup}) {
            RPreferenceTexts texts = AirTexts(Air2179);
            (group == EachFormatGroup ? texts.EachFormat : texts.MixFormat)[4] = c.Format;
            ConfigData config;
            const ConfigData before = config;
            EXPECT_EQ(ApplyPreferenceTexts(texts, '.', config), c.Result) << group;
            EXPECT_EQ(config.EachPropFormat, before.EachPropFormat) << group;
            EXPECT_EQ(config.MixPropFormat, before.MixPropFormat) << group;
        }
    }
}

TEST(Preferences, RefusedTextsChangeNothing) {
    struct Case {
        const char* Name;
        PerSpecies<const char*> Air;
        char Separator;
        int FormatGroup; // -1 none
        int FormatEntry;
        const char* Format;
        int Result;
        int RefusedGroup;
    };
    const auto air = [](const char* o2, const char* n2, const char* co = "0") {
        return PerSpecies<const char*>{"0", o2, n2, co, "0", "0", "0", "0", "0", "0", "0", "0"};
    };
    const Case cases[] = {
        {"empty air entry", air("21", ""), '.', -1, 0, "", ApplyAirNotNumber, -1},
        {"air entry not a number", air("21", "79x"), '.', -1, 0, "", ApplyAirNotNumber, -1},
        {"point with a comma separator", air("21.5", "79"), ',', -1, 0, "", ApplyAirNotNumber, -1},
        {"twelve zeros", air("0", "0"), '.', -1, 0, "", ApplyAirNotPositive, -1},
        {"negative sum", air("-21", "20"), '.', -1, 0, "", ApplyAirNotPositive, -1},
        {"sum overflows", air("1e308", "1e308"), '.', -1, 0, "", ApplyAirNotNumber, -1},
        {"fractions overflow", air("1e308", "-1e308", "1e-300"), '.', -1, 0, "", ApplyAirNotNumber,
         -1},
        {"string conversion", Air2179, '.', MixFormatGroup, 1, "%s", ApplyBadFormat,
         MixFormatGroup},
        {"two conversions", Air2179, '.', EachFormatGroup, 3, "%g %g", ApplyBadFormat,
         EachFormatGroup},
        {"no conversion", Air2179, '.', MixFormatGroup, 9, "kJ", ApplyBadFormat, MixFormatGroup},
        // The air is checked before the formats.
        {"bad air and bad format", air("", "79"), '.', EachFormatGroup, 0, "%s", ApplyAirNotNumber,
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        RPreferenceTexts texts = AirTexts(c.Air);
        // Valid changes beside the refused entry, which must not be applied either.
        texts.SpecHeatPosition.fill(0);
        texts.MixFormat[0] = "%.3f";
        texts.SizeUnit = 2;
        if (c.FormatGroup >= 0)
            (c.FormatGroup == EachFormatGroup ? texts.EachFormat : texts.MixFormat)[c.FormatEntry] =
                c.Format;
        ConfigData config;
        config.AirComposition = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        const ConfigData before = config;
        RRefusal refusal;
        EXPECT_EQ(ApplyPreferenceTexts(texts, c.Separator, config, &refusal), c.Result);
        EXPECT_EQ(config, before);
        EXPECT_EQ(refusal.Group, c.RefusedGroup);
        EXPECT_EQ(refusal.Entry, c.RefusedGroup >= 0 ? c.FormatEntry : -1);
    }
}

} // namespace
} // namespace keld
