// SPDX-License-Identifier: GPL-3.0-or-later
// config.txt: tolerant reading with its corrections, the exact written layout, the round trip,
// and reading and saving through the text-file module.
#include "settings/ConfigFile.h"

#include "engine/KeldError.h"
#include "settings/History.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace keld {
namespace {

using test::FolderNames;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

const std::string EnthalpyMessage =
    "以下の化学種はエンタルピ近似式を使ったエンタルピ計算ができません。\n"
    "代わりに比熱の近似式を使用します。\n";
const std::string SpecHeatMessage = "以下の化学種はエンタルピ近似式を使った比熱計算ができません。\n"
                                    "代わりに比熱の近似式を使用します。\n";
const std::string NoAirMessage = "空気を構成する化学種が何もありません。\nN2を空気とします。";
const std::string FiveNames = "CH3OH   C2H6    C3H8    n-C4H10 i-C4H10 ";

std::string Lines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines) {
        text.append(line);
        text += "\r\n";
    }
    return text;
}

std::string Repeat(std::string_view line, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text.append(line);
        text += "\r\n";
    }
    return text;
}

struct ReadOutcome {
    ConfigData Config;
    std::vector<std::string> Messages;
};

ReadOutcome Read(std::string_view text, char separator = '.', ConfigData start = {}) {
    ReadOutcome outcome{std::move(start), {}};
    ReadConfigText(text, separator, outcome.Config,
                   [&](const std::string& message) { outcome.Messages.push_back(message); });
    return outcome;
}

// Air 1 : 3 for H2 : O2 shows whether a section was opened (the default air is O2 and N2).
const std::string AirOneToThree = Repeat("1", 1) + Repeat("3", 1) + Repeat("0", 10);

TEST(ConfigFile, TagsAreTrimmedAndCaseBlindButAloneOnTheirLine) {
    struct Case {
        const char* Name;
        std::string Text;
        bool Opened;
    };
    const std::string close = "</air_composition>\r\n";
    const Case cases[] = {
        {"lower", "<air_composition>\r\n" + AirOneToThree + close, true},
        {"upper", "<AIR_COMPOSITION>\r\n" + AirOneToThree + "</AIR_COMPOSITION>\r\n", true},
        {"mixed", "<Air_Composition>\r\n" + AirOneToThree + "</aIR_cOMPOSITION>\r\n", true},
        {"blanks and tabs",
         " \t <air_composition>\t \r\n" + AirOneToThree + "\t</air_composition> \r\n", true},
        {"control characters", "\x01<air_composition>\x1F\r\n" + AirOneToThree + close, true},
        {"trailing comment", "<air_composition> ; air\r\n" + AirOneToThree + close, false},
        {"inner blank", "< air_composition>\r\n" + AirOneToThree + close, false},
        {"comment line", ";<air_composition>\r\n" + AirOneToThree + close, false},
        {"full-width bracket", "＜air_composition>\r\n" + AirOneToThree + close, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ReadOutcome outcome = Read(c.Text);
        ConfigData expected;
        if (c.Opened) {
            expected.AirComposition = {0.25, 0.75, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        }
        EXPECT_EQ(outcome.Config, expected);
        EXPECT_TRUE(outcome.Messages.empty());
    }
}

TEST(ConfigFile, LineEndsAndByteOrderMarkAreAllAccepted) {
    const std::string lf =
        "<size_unit>\n2\n</size_unit>\n<eachprop_format>\n%f\n</eachprop_format>";
    std::string crlf;
    std::string cr;
    for (char c : lf) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        cr += c == '\n' ? '\r' : c;
    }
    ConfigData expected;
    expected.SizeUnit = 2;
    expected.EachPropFormat[0] = "%f";
    for (const std::string& text : {lf, crlf, cr, "\xEF\xBB\xBF" + crlf, "\xEF\xBB\xBF" + lf}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Read(text).Config, expected);
    }
}

// A settings file of blank lines, as large as one may be, costs its bytes and not a string made
// for each line: within a small multiple of what a file of the same size on one line costs (a
// string made for each line cost some 500 times as much), and four times the lines four times
// the time (not sixteen). Each figure the best of a few reads in this run.
TEST(ConfigFile, BlankLinesCostTheirBytesOnly) {
    const auto seconds = [](const std::string& text) {
        double best = std::numeric_limits<double>::infinity();
        for (int repeat = 0; repeat < 5; ++repeat) {
            ConfigData config;
            const auto start = std::chrono::steady_clock::now();
            ReadConfigText(text, '.', config, {});
            best = std::min(
                best,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            EXPECT_EQ(config, ConfigData{});
        }
        return best;
    };
    const double oneLine = seconds(std::string(MaxTextFileBytes, ';'));
    const double lf = seconds(std::string(MaxTextFileBytes, '\n'));
    const double quarterLf = seconds(std::string(MaxTextFileBytes / 4, '\n'));
    std::string crlf;
    for (std::size_t k = 0; k < MaxTextFileBytes / 2; ++k)
        crlf += "\r\n";
    const double crlfSeconds = seconds(crlf);
    std::printf("4 MiB on one line %.3g s, of LF %.3g s (1 MiB %.3g s), of CR LF %.3g s\n", oneLine,
                lf, quarterLf, crlfSeconds);
    EXPECT_LT(lf, 50 * oneLine);
    EXPECT_LT(crlfSeconds, 50 * oneLine);
    EXPECT_LT(lf, 8 * quarterLf);
}

TEST(ConfigFile, SectionsFillOnlyTheEntriesTheyReach) {
    struct Case {
        const char* Name;
        std::string Text;
        void (*Change)(ConfigData&);
    };
    const Case cases[] = {
        {"size unit only", Lines({";comment", "<size_unit>", "2", "</size_unit>", "junk"}),
         [](ConfigData& c) { c.SizeUnit = 2; }},
        {"size unit, last line counts", Lines({"<size_unit>", "1", " 2", "</size_unit>"}),
         [](ConfigData& c) { c.SizeUnit = 2; }},
        {"three formats",
         Lines({"<eachprop_format>", "%.1f", "%.2f", "%.3f", "</eachprop_format>"}),
         [](ConfigData& c) {
             c.EachPropFormat[0] = "%.1f";
             c.EachPropFormat[1] = "%.2f";
             c.EachPropFormat[2] = "%.3f";
         }},
        {"twelve formats, ten kept",
         "<mixprop_format>\r\n" + Repeat("%g", 10) + Lines({"%s", "%n", "</mixprop_format>"}),
         [](ConfigData& c) { c.MixPropFormat.fill("%g"); }},
        {"formats as read",
         Lines({"<mixprop_format>", "  %8.2f K\t", "", ";%e", "<size_unit>", "</mixprop_format>"}),
         [](ConfigData& c) {
             c.MixPropFormat[0] = "  %8.2f K\t";
             c.MixPropFormat[1] = "";
             c.MixPropFormat[2] = ";%e";
             c.MixPropFormat[3] = "<size_unit>";
         }},
        {"second occurrence starts at entry 0",
         Lines({"<eachprop_format>", "a", "b", "</eachprop_format>", "<eachprop_format>", "c",
                "</eachprop_format>"}),
         [](ConfigData& c) {
             c.EachPropFormat[0] = "c";
             c.EachPropFormat[1] = "b";
         }},
        {"methods beyond twelve not converted",
         "<specheat_method>\r\n" + Repeat("2", 12) + Lines({"x", "</specheat_method>"}),
         [](ConfigData& c) { c.SpecHeatMethod.fill(2); }},
        {"any non-zero method kept",
         Lines({"<specheat_method>", "5", "  -1", "+0", "</specheat_method>"}),
         [](ConfigData& c) {
             c.SpecHeatMethod[0] = 5;
             c.SpecHeatMethod[1] = -1;
             c.SpecHeatMethod[2] = 0;
         }},
        {"section without closing tag is kept", Lines({"<eachprop_format>", "%a", ""}),
         [](ConfigData& c) {
             c.EachPropFormat[0] = "%a";
             c.EachPropFormat[1] = "";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ConfigData expected;
        c.Change(expected);
        ReadOutcome outcome = Read(c.Text);
        EXPECT_EQ(outcome.Config, expected);
        EXPECT_TRUE(outcome.Messages.empty());
    }
}

TEST(ConfigFile, MethodsWithoutEnthalpyCorrelationAreCorrected) {
    struct Case {
        const char* Name;
        std::string Text;
        PerSpecies<std::int32_t> SpecHeat;
        PerSpecies<std::int32_t> Enthalpy;
        std::vector<std::string> Messages;
    };
    const PerSpecies<std::int32_t> ones = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    const PerSpecies<std::int32_t> corrected = {0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 1, 1};
    const PerSpecies<std::int32_t> enthalpyDefault = corrected;
    const Case cases[] = {
        {"twelve enthalpy zeros",
         "<enthalpy_method>\r\n" + Repeat("0", 12) + "</enthalpy_method>\r\n",
         ones,
         corrected,
         {EnthalpyMessage + FiveNames}},
        {"twelve specheat zeros",
         "<SPECHEAT_METHOD>\r\n" + Repeat(" 0", 12) + "</SPECHEAT_METHOD>\r\n",
         corrected,
         enthalpyDefault,
         {SpecHeatMessage + FiveNames}},
        {"twelve specheat ones",
         "<specheat_method>\r\n" + Repeat("1", 12) + "</specheat_method>",
         ones,
         enthalpyDefault,
         {}},
        {"seven zeros mark CH3OH only",
         "<enthalpy_method>\r\n" + Repeat("0", 7) + "</enthalpy_method>\r\n",
         ones,
         {0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 1, 1},
         {EnthalpyMessage + "CH3OH   "}},
        {"without closing tag, corrected at the end",
         "<enthalpy_method>\r\n" + Repeat("1", 8) + Repeat("0", 4),
         ones,
         ones,
         {EnthalpyMessage + "C2H6    C3H8    n-C4H10 i-C4H10 "}},
        {"one message per section",
         Lines({"<specheat_method>",
                "1",
                "1",
                "1",
                "1",
                "1",
                "1",
                "0",
                "</specheat_method>",
                "<specheat_method>",
                "1",
                "1",
                "1",
                "1",
                "1",
                "1",
                "1",
                "1",
                "0",
                "</specheat_method>"}),
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         enthalpyDefault,
         {SpecHeatMessage + "CH3OH   ", SpecHeatMessage + "C2H6    "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ReadOutcome outcome = Read(c.Text);
        EXPECT_EQ(outcome.Config.SpecHeatMethod, c.SpecHeat);
        EXPECT_EQ(outcome.Config.EnthalpyMethod, c.Enthalpy);
        EXPECT_EQ(outcome.Messages, c.Messages);
    }
}

TEST(ConfigFile, AirIsNormalisedAtItsClosingTag) {
    struct Case {
        const char* Name;
        std::string Text;
        char Separator;
        PerSpecies<double> Air;
        bool NoAir;
    };
    const PerSpecies<double> pureN2 = {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const Case cases[] = {
        {"zeros", "<air_composition>\r\n" + Repeat("0", 12) + "</air_composition>", '.', pureN2,
         true},
        {"0, 42, 158",
         "<air_composition>\r\n" + Lines({"0", "42", "158"}) + Repeat("0", 9) +
             "</air_composition>",
         '.',
         {0, 0.21, 0.79, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         false},
        {"comma separator, blanks, exponent",
         "<air_composition>\r\n" + Lines({" 0,5 ", "\t1,5E0", "2e+0"}) + Repeat("0", 9) +
             "</air_composition>",
         ',',
         {0.125, 0.375, 0.5, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         false},
        {"negative entry, positive sum",
         "<air_composition>\r\n" + Lines({"-1", "3"}) + Repeat("0", 10) + "</air_composition>",
         '.',
         {-0.5, 1.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         false},
        {"negative sum",
         "<air_composition>\r\n" + Lines({"-1", "0.5"}) + Repeat("0", 10) + "</air_composition>",
         '.', pureN2, true},
        {"lines beyond twelve not converted",
         "<air_composition>\r\n" + Repeat("1", 12) + Lines({"abc", "</air_composition>"}),
         '.',
         {1.0 / 12, 1.0 / 12, 1.0 / 12, 1.0 / 12, 1.0 / 12, 1.0 / 12, 1.0 / 12, 1.0 / 12, 1.0 / 12,
          1.0 / 12, 1.0 / 12, 1.0 / 12},
         false},
        {"without closing tag",
         "<air_composition>\r\n" + AirOneToThree,
         '.',
         {0.25, 0.75, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         false},
        {"without closing tag, zeros", "<air_composition>\r\n" + Repeat("0", 12), '.', pureN2,
         true},
        // Sums and fractions beyond the largest double are no air either.
        {"sum overflows", "<air_composition>\r\n" + Repeat("1e308", 2) + Repeat("0", 10), '.',
         pureN2, true},
        {"fraction overflows",
         "<air_composition>\r\n" + Lines({"1e308", "-1e308", "1e-300"}) + Repeat("0", 9), '.',
         pureN2, true},
        // Entries a short section does not reach keep their values; all twelve are normalised.
        {"short section",
         Lines({"<air_composition>", "2", "</air_composition>"}),
         '.',
         {2 / 3.0, 0.21 / 3, 0.79 / 3, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ReadOutcome outcome = Read(c.Text, c.Separator);
        for (int k = 0; k < SpeciesCount; ++k) {
            EXPECT_DOUBLE_EQ(outcome.Config.AirComposition[k], c.Air[k]) << "species " << k;
        }
        EXPECT_EQ(outcome.Messages,
                  c.NoAir ? std::vector<std::string>{NoAirMessage} : std::vector<std::string>{});
    }
}

TEST(ConfigFile, ConversionErrorStopsReadingAndKeepsWhatWasStored) {
    struct Case {
        const char* Name;
        std::string Text;
        std::string Error;
        void (*Change)(ConfigData&);
    };
    const std::string after = Lines({"<size_unit>", "2", "</size_unit>"});
    const Case cases[] = {
        {"letters in air",
         Lines({"<air_composition>", "0.5", "abc", "0", "</air_composition>"}) + after,
         "line 3: 'abc' is not a valid floating point value",
         [](ConfigData& c) { c.AirComposition[0] = 0.5; }},
        {"comma where a period is expected", Lines({"<air_composition>", "0,5"}) + after,
         "line 2: '0,5' is not a valid floating point value", [](ConfigData&) {}},
        {"empty air line", Lines({"<air_composition>", "", "1"}) + after,
         "line 2: '' is not a valid floating point value", [](ConfigData&) {}},
        {"enthalpy stops at line 8, no message",
         "<enthalpy_method>\r\n" + Repeat("0", 7) + Lines({"1x", "0"}) + after,
         "line 9: '1x' is not a valid integer value",
         [](ConfigData& c) { c.EnthalpyMethod = {0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 1, 1}; }},
        {"comment in a method section",
         Lines({"<specheat_method>", "0", "; H2O", "0", "</specheat_method>"}) + after,
         "line 3: '; H2O' is not a valid integer value",
         [](ConfigData& c) { c.SpecHeatMethod[0] = 0; }},
        {"blank after size", Lines({"<size_unit>", "1", "2 ", "</size_unit>"}) + after,
         "line 3: '2 ' is not a valid integer value", [](ConfigData& c) { c.SizeUnit = 1; }},
        {"tag of another section inside", Lines({"<size_unit>", "<air_composition>", "1"}),
         "line 2: '<air_composition>' is not a valid integer value", [](ConfigData&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ConfigData config;
        std::vector<std::string> messages;
        try {
            ReadConfigText(c.Text, '.', config,
                           [&](const std::string& message) { messages.push_back(message); });
            ADD_FAILURE() << "no conversion error";
        } catch (const ConversionError& error) {
            EXPECT_EQ(error.what(), c.Error);
        }
        ConfigData expected;
        c.Change(expected);
        EXPECT_EQ(config, expected);
        EXPECT_TRUE(messages.empty());
    }
}

TEST(ConfigFile, WrittenTextMatchesTheGoldenFileAndTemplate) {
    std::string text = WriteConfigText(ConfigData{}, '.');
    EXPECT_EQ(text, ReadBytes(std::filesystem::path(KELD_TEST_DATA_DIR) / "default-config.txt"));
    EXPECT_EQ(text,
              ReadBytes(std::filesystem::path(KELD_TEST_DATA_DIR) / "../../../main/config.txt"));
}

TEST(ConfigFile, WrittenLayoutHasItsLineEnds) {
    ConfigData config;
    config.AirComposition = {1e-6, 0.5, 0.499999, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    config.SizeUnit = -3;
    std::string text = WriteConfigText(config, ',');
    ASSERT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    std::vector<std::string> lines;
    std::vector<std::string> ends;
    std::size_t start = 3;
    for (std::size_t i = 3; i < text.size(); ++i) {
        if (text[i] == '\n') {
            bool crlf = i > start && text[i - 1] == '\r';
            lines.push_back(text.substr(start, i - start - (crlf ? 1 : 0)));
            ends.push_back(crlf ? "CRLF" : "LF");
            start = i + 1;
        }
    }
    EXPECT_EQ(start, text.size()) << "text after the last line end";
    ASSERT_EQ(lines.size(), 75u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(ends[i], i == 3 ? "LF" : "CRLF") << "line " << i + 1;
        EXPECT_EQ(lines[i].find('\r'), std::string::npos) << "line " << i + 1;
    }
    EXPECT_EQ(lines[0], ";" + std::string(61, '-'));
    EXPECT_EQ(lines[2], lines[0]);
    EXPECT_EQ(lines[6], "<air_composition>");
    EXPECT_EQ(lines[7], "1E-6");
    EXPECT_EQ(lines[8], "0,5");
    EXPECT_EQ(lines[9], "0,499999");
    EXPECT_EQ(lines[10], "0");
    EXPECT_EQ(lines[19], "</air_composition>");
    EXPECT_EQ(lines[73], "-3");
    EXPECT_EQ(lines[74], "</size_unit>");
}

TEST(ConfigFile, WriteReadWriteRoundTrips) {
    struct Case {
        const char* Name;
        char Separator;
        void (*Change)(ConfigData&);
    };
    const Case cases[] = {
        {"defaults", '.', [](ConfigData&) {}},
        {"everything changed", ',',
         [](ConfigData& c) {
             c.AirComposition = {0.5, 0.25, 0.125, 0.0625, 0.0625, 0, 0, 0, 0, 0, 0, 0};
             c.SpecHeatMethod = {0, 5, -1, 0, 0, 0, 1, 0, 2, 1, 1, 1};
             c.EnthalpyMethod = {1, 1, 1, 1, 1, 1, 7, 1, 1, 1, 1, 1};
             c.EachPropFormat = {"  %8.2f  ",   "",   "%s", "%n%n", "温度 %.1f℃", ";%e",
                                 "<size_unit>", "%%", "%",  "\t%g"};
             c.MixPropFormat.fill("%-+ 0#12.3E");
             c.SizeUnit = 2;
             c.PropertyData = DataSet::Wide;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ConfigData written;
        c.Change(written);
        std::string text = WriteConfigText(written, c.Separator);
        ConfigData different;
        different.AirComposition = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
        different.SpecHeatMethod.fill(3);
        different.EnthalpyMethod.fill(3);
        different.EachPropFormat.fill("x");
        different.MixPropFormat.fill("y");
        different.SizeUnit = 9;
        ReadOutcome outcome = Read(text, c.Separator, different);
        EXPECT_EQ(outcome.Config, written);
        EXPECT_TRUE(outcome.Messages.empty());
        EXPECT_EQ(WriteConfigText(outcome.Config, c.Separator), text);
    }
    // Fractions that are not short decimals come back to 15 significant digits.
    ConfigData thirds;
    thirds.AirComposition = {1.0 / 3, 1.0 / 3, 1.0 / 3, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    ReadOutcome outcome = Read(WriteConfigText(thirds, '.'));
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(outcome.Config.AirComposition[k], 1.0 / 3, 1e-15);
    }
}

// The wide-range data set is one section more at the end: a file of the standard set is the file
// it always was, and a reader that knows no such section reads everything before it.
TEST(ConfigFile, WideDataSetIsOneSectionAddedAtTheEnd) {
    ConfigData wide;
    wide.PropertyData = DataSet::Wide;
    const std::string standardText = WriteConfigText(ConfigData{}, '.');
    const std::string wideText = WriteConfigText(wide, '.');
    EXPECT_EQ(wideText, standardText + "<property_data>\r\n1\r\n</property_data>\r\n");
    EXPECT_EQ(Read(wideText).Config.PropertyData, DataSet::Wide);
    for (const char* value : {"0", "2", "-1"})
        EXPECT_EQ(Read(standardText + "<property_data>\r\n" + value + "\r\n</property_data>\r\n",
                       '.', wide)
                      .Config.PropertyData,
                  DataSet::Standard)
            << value;
}

// Whatever the settings hold, the written file reads back: every number is one the reader
// takes, the air comes back as written (to 15 digits) or, when it is no air, as the reader's
// pure N2 with its message; nothing after the air section is lost.
TEST(ConfigFile, EveryWrittenNumberReadsBack) {
    constexpr double Max = std::numeric_limits<double>::max();
    constexpr double Inf = std::numeric_limits<double>::infinity();
    const PerSpecies<double> pureN2 = {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    struct Case {
        const char* Name;
        PerSpecies<double> Air;
        bool NoAir;
    };
    const Case cases[] = {
        {"denormals and the smallest normal",
         {1, 4.9406564584124654e-324, 1e-310, std::numeric_limits<double>::min(), 0, 0, 0, 0, 0, 0,
          0, 0},
         false},
        {"largest doubles", {Max, -Max, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
        {"15 digits round past the largest double",
         {std::nextafter(Max, 0.0), -std::nextafter(Max, 0.0), 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         false},
        {"1e308", {1e308, -1e308, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
        {"tiny fractions", {1 - 2e-15, 1e-15, 1e-15, 1e-300, 0, 0, 0, 0, 0, 0, 0, 0}, false},
        {"negative zero", {-0.0, 0.25, 0.75, -0.0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
        {"infinite", {Inf, 0.5, 0.5, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
        {"not a number", {0.5, std::nan(""), 0.5, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
    };
    for (const char separator : {'.', ','}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + " with '" + separator + "'");
            ConfigData written;
            written.AirComposition = c.Air;
            written.SpecHeatMethod = {
                std::numeric_limits<std::int32_t>::min(), 0, 1, 2, 0, 0, 1, 0, 1, 1, 1,
                std::numeric_limits<std::int32_t>::max()};
            written.EachPropFormat[9] = "%.3e";
            written.MixPropFormat[0] = "%-+ 0#12.3E";
            written.SizeUnit = std::numeric_limits<std::int32_t>::min();
            ReadOutcome outcome;
            try {
                outcome = Read(WriteConfigText(written, separator), separator);
            } catch (const KeldError& e) {
                ADD_FAILURE() << e.what();
                continue;
            }
            ConfigData expected = written;
            expected.AirComposition = outcome.Config.AirComposition;
            EXPECT_EQ(outcome.Config, expected) << "every other setting reads back";
            const PerSpecies<double>& air = c.NoAir ? pureN2 : c.Air;
            for (int k = 0; k < SpeciesCount; ++k) {
                EXPECT_NEAR(outcome.Config.AirComposition[k], air[k], std::abs(air[k]) * 1e-14)
                    << "species " << k;
            }
            EXPECT_EQ(outcome.Messages, c.NoAir ? std::vector<std::string>{NoAirMessage}
                                                : std::vector<std::string>{});
        }
    }
}

TEST(ConfigFile, SaveAndLoadThroughTheFile) {
    TempFolder folder;
    std::filesystem::path path = folder / "config.txt";
    ConfigData config;
    config.SizeUnit = 1;
    config.EachPropFormat[4] = "%.2e";
    EXPECT_EQ(SaveConfig(path, config, '.'), 0);
    EXPECT_EQ(ReadBytes(path), WriteConfigText(config, '.'));
    ConfigData loaded;
    EXPECT_TRUE(LoadConfigFile(path, '.', loaded, {}));
    EXPECT_EQ(loaded, config);
    // Replacing an existing file leaves no temporary file behind.
    config.SizeUnit = 2;
    EXPECT_EQ(SaveConfig(path, config, '.'), 0);
    EXPECT_EQ(ReadBytes(path), WriteConfigText(config, '.'));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(ConfigFile, DecimalPointFilesReadInACommaLocale) {
    // The template and every file written under a decimal-point locale read the same under a
    // comma locale; a file written there (with commas) reads too.
    ConfigData custom;
    custom.AirComposition = {0.1, 0.2, 0.3, 0, 0, 0.15, 0, 0, 0, 0, 0, 0.25};
    custom.SizeUnit = 2;
    const std::string templateText =
        ReadBytes(std::filesystem::path(KELD_TEST_DATA_DIR) / "../../../main/config.txt");
    const struct {
        const char* Name;
        std::string Text;
        ConfigData Expected;
    } cases[] = {
        {"template", templateText, ConfigData{}},
        {"written with points", WriteConfigText(custom, '.'), custom},
        {"written with commas", WriteConfigText(custom, ','), custom},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ConfigData config;
        config.SizeUnit = 7;
        std::vector<std::string> messages;
        ReadConfigText(c.Text, ',', config, [&](const std::string& m) { messages.push_back(m); });
        EXPECT_EQ(config, c.Expected);
        EXPECT_TRUE(messages.empty());
    }
}

TEST(ConfigFile, ConversionErrorNamesTheFileAndLine) {
    TempFolder folder;
    const std::filesystem::path path = folder / "config.txt";
    test::WriteBytes(path, "; comment\r\n<size_unit>\r\n\r\nmm\r\n</size_unit>\r\n");
    ConfigData config;
    try {
        LoadConfigFile(path, ',', config, {});
        ADD_FAILURE() << "no conversion error";
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.what(), path.string() + ", line 3: '' is not a valid integer value");
    }
}

TEST(ConfigFile, MissingFileIsSilent) {
    TempFolder folder;
    ConfigData config;
    config.SizeUnit = 2;
    int messages = 0;
    auto count = [&](const std::string&) { ++messages; };
    EXPECT_FALSE(LoadConfigFile(folder / "config.txt", '.', config, count));
    EXPECT_FALSE(LoadConfigFile(folder.Path(), '.', config, count)); // a folder
    EXPECT_EQ(config.SizeUnit, 2);
    EXPECT_EQ(messages, 0);
}

// Both files of the data folder go through the same reader (ReadFileBytes): what it refuses
// ends reading at once with an error that names the file, and leaves the settings as they were.
TEST(ConfigFile, RefusedFilesLeaveTheSettingsAsTheyWere) {
    TempFolder folder;
    const auto [large, atLimit] = test::MakeSizeLimitFiles(folder, MaxTextFileBytes);
#if !defined(_WIN32)
    // There, but not to be opened: it must not read as no file, which leaves the built-in
    // settings in force and lets closing write a new history over the old one.
    const std::filesystem::path loop = folder / "loop.txt";
    std::filesystem::create_symlink("loop.txt", loop);
#endif

    struct Case {
        const char* Name;
        std::filesystem::path Path;
        const char* Reason; // nullptr: read
    };
    const Case cases[] = {
#if !defined(_WIN32)
        {"device", "/dev/zero", "it is a device, not a regular file"},
        {"a loop of links", loop, "the links lead round in a loop"},
#endif
        {"one byte too large", large, "it is larger than 4 MiB"},
        {"exactly at the limit", atLimit, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ConfigData config;
        std::string error;
        try {
            EXPECT_TRUE(LoadConfigFile(c.Path, '.', config, {}));
        } catch (const FileError& e) {
            error = e.what();
        }
        if (c.Reason == nullptr) {
            EXPECT_EQ(error, "");
            EXPECT_EQ(config.SizeUnit, 2);
            continue;
        }
        EXPECT_EQ(error, "The file '" + c.Path.string() + "' could not be read: " + c.Reason);
        EXPECT_EQ(config, ConfigData{}) << "nothing is read from a refused file";
        EXPECT_THROW(LoadHistory(c.Path, {}), FileError);
    }
}

#if !defined(_WIN32)
TEST(ConfigFile, FailedSaveLeavesThePreviousFileIntact) {
    TempFolder folder;
    std::filesystem::path path = folder / "config.txt";
    ConfigData previous;
    previous.SizeUnit = 1;
    ASSERT_EQ(SaveConfig(path, previous, '.'), 0);
    const std::string before = ReadBytes(path);
    ConfigData next;
    next.SizeUnit = 2;

    // The folder of the file is a regular file: nothing can be created there, not even by root.
    WriteBytes(folder / "plain", "x");
    EXPECT_EQ(SaveConfig(folder / "plain" / "config.txt", next, '.'), SaveConfigCannotCreate);

    // The file's name is taken by a folder: it cannot be replaced.
    std::filesystem::create_directory(folder / "taken");
    EXPECT_EQ(SaveConfig(folder / "taken", next, '.'), SaveConfigCannotCreate);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken"));

    // Writing stops half way, as on a full disk.
    {
        test::FileSizeLimit limit(100);
        EXPECT_THROW(SaveConfig(path, next, '.'), KeldError);
    }
    EXPECT_EQ(ReadBytes(path), before);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"config.txt", "plain", "taken"}));
}
#endif

#if !defined(_WIN32)
// The two saves of the data folder, each with the text it writes.
struct Saver {
    const char* Name;
    const char* FileName;
    bool (*Save)(const std::filesystem::path&);
    std::string (*Text)();
};
const Saver Savers[] = {
    {"config", "config.txt",
     [](const std::filesystem::path& path) { return SaveConfig(path, ConfigData{}, '.') == 0; },
     [] { return WriteConfigText(ConfigData{}, '.'); }},
    {"history", "history.txt",
     [](const std::filesystem::path& path) { return SaveHistory(path, {RHistory{}}, {}); },
     [] { return WriteHistoryText({RHistory{}}, {}); }},
};

// Both files of the data folder are saved by ReplaceFile: a read-only file is refused and kept
// as it is, a link is followed to the file it leads to and kept, and its mode stays.
TEST(ConfigFile, BothDataFilesAreSavedThroughTheReplacement) {
    for (const Saver& saver : Savers) {
        SCOPED_TRACE(saver.Name);
        TempFolder folder;
        const std::filesystem::path path = folder / saver.FileName;
        const std::filesystem::path kept = folder / "kept.txt";
        WriteBytes(kept, "earlier\r\n");
        std::filesystem::create_symlink("kept.txt", path);

        ASSERT_EQ(::chmod(kept.c_str(), 0444), 0);
        EXPECT_FALSE(saver.Save(path));
        EXPECT_EQ(ReadBytes(kept), "earlier\r\n");

        ASSERT_EQ(::chmod(kept.c_str(), 0640), 0);
        EXPECT_TRUE(saver.Save(path));
        EXPECT_EQ(ReadBytes(kept), saver.Text());
        EXPECT_TRUE(std::filesystem::is_symlink(path));
        struct stat after {};
        ASSERT_EQ(::stat(kept.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode & 07777, 0640u);
        EXPECT_EQ(FolderNames(folder.Path()),
                  (std::vector<std::string>{saver.FileName, "kept.txt"}));
    }
}
#endif

} // namespace
} // namespace keld

namespace keld {
namespace {

// The combustion tool's inputs: absent from a file of the defaults, written and read back
// otherwise, in either decimal separator.
TEST(ConfigFile, CombustionSettingsRoundTrip) {
    ConfigData config;
    EXPECT_EQ(WriteConfigText(config, '.').find("<combustion>"), std::string::npos);
    config.Combustion.OxidizerO2Percent = 30.5;
    config.Combustion.AirTemperatureC = 400;
    config.Combustion.HumidityUnit = 1;
    config.Combustion.Humidity = 8.25;
    config.Combustion.AirAmount = 1;
    config.Combustion.AirRatio = 1.35;
    config.Combustion.O2DryPercent = 4.5;
    config.Combustion.CombustionReferenceC = 15;
    config.Combustion.MeteringReferenceC = 15;
    for (char separator : {'.', ','}) {
        ConfigData read;
        ReadConfigText(WriteConfigText(config, separator), separator, read,
                       [](const std::string&) {});
        EXPECT_EQ(read.Combustion, config.Combustion) << separator;
        EXPECT_EQ(read, config);
    }
}

} // namespace
} // namespace keld
