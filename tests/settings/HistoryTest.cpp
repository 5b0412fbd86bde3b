// SPDX-License-Identifier: GPL-3.0-or-later
// history.txt: quoting and splitting of its fields, tolerant reading, the newest-100 limit,
// the comparison that decides whether an entry is added, and restoring amounts.
#include "settings/History.h"

#include "engine/KeldError.h"
#include "engine/NumberText.h"
#include "platform/TextFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace keld {
namespace {

using test::ReadBytes;
using test::TempFolder;

const RSeparators Slash{.Date = u'/', .Time = u':'};
const RDateTime SomeTime{2024, 3, 5, 7, 8, 9};
const std::string SomeTimeField = "\"2024/03/05 07:08:09\"";

RHistory Entry(std::string pressure,
               PerSpecies<std::string> amount = {"0", "21", "79", "0", "0", "0", "0", "0", "0", "0",
                                                 "0", "0"}) {
    RHistory entry;
    entry.Remembered = 1;
    entry.Time = SomeTime;
    entry.PressureText = std::move(pressure);
    entry.TemperatureText = "25";
    entry.Amount = std::move(amount);
    return entry;
}

TEST(History, WritesOneQuotedLinePerEntry) {
    RHistory entry =
        Entry("101325", {"0", "0.21", "0.79", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
    const std::string fields = "101325,0,25,0,0,0.21,0.79,0,0,0,0,0,0,0,0,0";
    EXPECT_EQ(WriteHistoryText({entry}, Slash), "\xEF\xBB\xBF"
                                                "1," +
                                                    SomeTimeField + "," + fields + "\r\n");
    EXPECT_EQ(WriteHistoryText({entry}, {.Date = u'-', .Time = u'.'}),
              "\xEF\xBB\xBF"
              "1,\"2024-03-05 07.08.09\"," +
                  fields + "\r\n");
    EXPECT_EQ(WriteHistoryText({}, Slash), "\xEF\xBB\xBF");
}

TEST(History, FieldsAreQuotedOnlyWhenTheyMustBe) {
    struct Case {
        const char* Amount;
        const char* Written;
    };
    const Case cases[] = {
        {"1.5", "1.5"},     {"1,5", "\"1,5\""},     {" 1", "\" 1\""},   {"1 2", "\"1 2\""},
        {"\t", "\"\t\""},   {"a\"b", "\"a\"\"b\""}, {"\"", "\"\"\"\""}, {"", ""},
        {"０.５", "０.５"}, {"'x'", "'x'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("amount '") + c.Amount + "'");
        RHistory entry = Entry("1", {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", ""});
        entry.Amount[11] = c.Amount;
        std::string text = WriteHistoryText({entry}, Slash);
        std::string expectedEnd = std::string(",") + c.Written + "\r\n";
        ASSERT_GE(text.size(), expectedEnd.size());
        EXPECT_EQ(text.substr(text.size() - expectedEnd.size()), expectedEnd);
        RHistoryList back = ReadHistoryText(text, Slash);
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0], entry);
    }
}

TEST(History, LinesAreSplitLikeTheFileWasWritten) {
    struct Case {
        const char* Name;
        std::string Line;
        const char* Pressure;
        std::int32_t PressureUnit;
        const char* Temperature;
        std::int32_t TemperatureUnit;
        PerSpecies<std::string> Amount;
    };
    const PerSpecies<std::string> zeros = {"0", "0", "0", "0", "0", "0",
                                           "0", "0", "0", "0", "0", "0"};
    const std::string time = "," + SomeTimeField + ",";
    const Case cases[] = {
        {"six fields", "1" + time + "101325,0,25,0", "101325", 0, "25", 0, zeros},
        {"ten fields",
         "1" + time + "1,2,30,1,a,b,c,d",
         "1",
         2,
         "30",
         1,
         {"a", "b", "c", "d", "0", "0", "0", "0", "0", "0", "0", "0"}},
        {"twenty fields",
         "1" + time + "1,0,2,0,1,2,3,4,5,6,7,8,9,10,11,12,13,14",
         "1",
         0,
         "2",
         0,
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
        {"blanks around fields", " 1 ,\t" + SomeTimeField + " , 5 , 1 ,x , 0 ", "5", 1, "x", 0,
         zeros},
        {"blank inside a bare field splits it",
         "1" + time + "101 325,0,25,0",
         "101",
         325,
         "0",
         25,
         {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
        {"empty fields",
         "1" + time + ",0,,0,,,a",
         "",
         0,
         "",
         0,
         {"", "", "a", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
        {"comma at the end adds an empty field",
         "1" + time + "1,0,2,0,1,2,3,4,5,6,7,8,9,10,11,",
         "1",
         0,
         "2",
         0,
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", ""}},
        {"quoted fields",
         "1" + time + "\"1,5\",0,\"a\"\"b\",0,\" x \",\"",
         "1,5",
         0,
         "a\"b",
         0,
         {" x ", "", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
        {"text after a closing quote is a field of its own", "1" + time + "\"1\"2,0,3,0", "1", 2,
         "0", 3, zeros},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        RHistoryList list = ReadHistoryText(c.Line, Slash);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].Remembered, 1);
        EXPECT_EQ(list[0].Time, SomeTime);
        EXPECT_EQ(list[0].PressureText, c.Pressure);
        EXPECT_EQ(list[0].PressureUnit, c.PressureUnit);
        EXPECT_EQ(list[0].TemperatureText, c.Temperature);
        EXPECT_EQ(list[0].TemperatureUnit, c.TemperatureUnit);
        EXPECT_EQ(list[0].Amount, c.Amount);
    }
}

TEST(History, MalformedAndBlankLinesAreSkipped) {
    const std::string good1 = "1," + SomeTimeField + ",100,0,25,0\r\n";
    const std::string good2 = "0," + SomeTimeField + ",200,0,25,0\r\n";
    const std::string badLines[] = {
        "1," + SomeTimeField + ",100,0,25",
        "x," + SomeTimeField + ",100,0,25,0",
        "1," + SomeTimeField + ",100,1.5,25,0",
        "1," + SomeTimeField + ",100,0,25,",
        "1,yesterday,100,0,25,0",
        "1,\"2024/03/05\",100,0,25,0",
        "1,2024/03/05,07:08:09,100,0,25,0",
        "1,\"2024/13/05 07:08:09\",100,0,25,0",
        "1,\"2023/02/29 07:08:09\",100,0,25,0",
        "1,\"2024/03/05 24:00:00\",100,0,25,0",
        "1,\"2024/03/05 07:08:09x\",100,0,25,0",
        // Any locale's separators, but each pair the same.
        "1,\"2024.03/05 07:08:09\",100,0,25,0",
        "1,\"2024/03/05 07:08.09\",100,0,25,0",
        "1,\"2024_03_05 07:08:09\",100,0,25,0",
        ",,,,,,,,,,,,,,,,,",
        "\"",
    };
    for (const std::string& bad : badLines) {
        SCOPED_TRACE(bad);
        std::size_t unread = 0;
        RHistoryList list = ReadHistoryText(good1 + bad + "\r\n" + good2, Slash, &unread);
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(unread, 1u);
        EXPECT_EQ(list[0].PressureText, "100");
        EXPECT_EQ(list[1].PressureText, "200");
    }
    for (const char* blanks : {"\r\n", "\r\n\r\n \t \r\n", "\n\n", "\r\r", "\x01\r\n"}) {
        std::size_t unread = 1;
        EXPECT_EQ(ReadHistoryText(good1 + blanks + good2, Slash, &unread).size(), 2u);
        EXPECT_EQ(unread, 0u) << "a blank line is not an unread one";
    }
    // A leap day and one-digit parts are dates; LF and CR end lines as CR LF does.
    RHistoryList list = ReadHistoryText("\xEF\xBB\xBF"
                                        "1,\"2024/2/29 7:8:9\",1,0,2,0\n"
                                        "1,\"2024/02/29 23:59:59\",1,0,2,0\r"
                                        "1,\"2024/02/29 00:00:00\",1,0,2,0",
                                        Slash);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Time, (RDateTime{2024, 2, 29, 7, 8, 9}));
    EXPECT_EQ(list[1].Time, (RDateTime{2024, 2, 29, 23, 59, 59}));
}

// An editor that adds its own byte-order mark before ours leaves the first line readable.
TEST(History, FirstLineIsReadAfterAnyByteOrderMarks) {
    const std::string mark = "\xEF\xBB\xBF";
    const std::string lines =
        "1," + SomeTimeField + ",100,0,25,0\r\n0," + SomeTimeField + ",200,0,25,0\r\n";
    for (int marks = 0; marks <= 3; ++marks) {
        SCOPED_TRACE(std::to_string(marks) + " marks");
        std::string text;
        for (int k = 0; k < marks; ++k)
            text += mark;
        std::size_t unread = 1;
        const RHistoryList list = ReadHistoryText(text + lines, Slash, &unread);
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(unread, 0u);
        EXPECT_EQ(list[0].PressureText, "100");
    }
}

TEST(History, DateUsesTheUserSeparatorsAndReadsTheWrittenLayout) {
    const RSeparators dots{.Date = u'.', .Time = u'-'};
    RHistoryList list = {Entry("1")};
    std::string text = WriteHistoryText(list, dots);
    EXPECT_NE(text.find("\"2024.03.05 07-08-09\""), std::string::npos);
    EXPECT_EQ(ReadHistoryText(text, dots), list);
    // A file written with "/" and ":" still reads under other separators.
    EXPECT_EQ(ReadHistoryText(WriteHistoryText(list, Slash), dots), list);
}

// A locale's separator outside ASCII (Japanese 年 and 時, say) is not written into the UTF-8
// file: "/" and ":" stand for it, each on its own, and the file reads back under it.
TEST(History, SeparatorsOutsideAsciiAreWrittenAsSlashAndColon) {
    const RHistoryList list = {Entry("1")};
    const struct {
        RSeparators Separators;
        const char* Field;
    } cases[] = {
        {{.Date = u'\u5e74', .Time = u'\u6642'}, "\"2024/03/05 07:08:09\""},
        {{.Date = u'\u5e74', .Time = u'.'}, "\"2024/03/05 07.08.09\""},
        {{.Date = u'-', .Time = u'\u6642'}, "\"2024-03-05 07:08:09\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Field);
        const std::string text = WriteHistoryText(list, c.Separators);
        EXPECT_NE(text.find(c.Field), std::string::npos) << text;
        EXPECT_EQ(ReadHistoryText(text, c.Separators), list);
    }
}

TEST(History, OnlyTheNewestHundredAreWritten) {
    RHistoryList list;
    for (int i = 0; i < 150; ++i) {
        list.push_back(Entry(std::to_string(i)));
        list.back().Remembered = i % 2;
    }
    std::string text = WriteHistoryText(list, Slash);
    RHistoryList back = ReadHistoryText(text, Slash);
    ASSERT_EQ(back.size(), 100u);
    EXPECT_EQ(back, RHistoryList(list.begin() + 50, list.end()));
    std::size_t lines = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", at + 2)) {
        ++lines;
    }
    EXPECT_EQ(lines, 100u);
    EXPECT_EQ(text.substr(3, 6), "0,\"202");
    EXPECT_EQ(ReadHistoryText(WriteHistoryText(back, Slash), Slash), back);
}

RConditions Current(std::string pressure, std::string temperature,
                    PerSpecies<std::string> amount = {"0", "21", "79", "0", "0", "0", "0", "0", "0",
                                                      "0", "0", "0"}) {
    RConditions conditions;
    conditions.PressureText = std::move(pressure);
    conditions.TemperatureText = std::move(temperature);
    conditions.Amount = std::move(amount);
    return conditions;
}

TEST(History, AddHistoryComparesTextsWithTheLastEntryOnly) {
    RHistoryList list;
    const RConditions first = Current("101325", "25");
    EXPECT_TRUE(AddHistory(list, first, 1, SomeTime));
    EXPECT_FALSE(AddHistory(list, first, 1, SomeTime));
    EXPECT_FALSE(AddHistory(list, first, 0, RDateTime{2025, 1, 1, 0, 0, 0}));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Remembered, 1);
    EXPECT_EQ(list[0].Time, SomeTime);

    struct Case {
        const char* Name;
        RConditions Conditions;
        bool Added;
    };
    RConditions otherPressureUnit = first;
    otherPressureUnit.PressureUnit = 1;
    RConditions otherTemperatureUnit = first;
    otherTemperatureUnit.TemperatureUnit = 1;
    const Case cases[] = {
        {"blanks around pressure and temperature", Current(" \t101325  ", "  25\t"), false},
        {"amount 21 becomes 21.0",
         Current("101325", "25", {"0", "21.0", "79", "0", "0", "0", "0", "0", "0", "0", "0", "0"}),
         true},
        {"blank before an amount",
         Current("101325", "25", {"0", "21", "79", "0", "0", "0", "0", "0", "0", "0", "0", " 0"}),
         true},
        {"pressure 101325.0", Current("101325.0", "25"), true},
        {"temperature changed", Current("101325", "26"), true},
        {"pressure unit", otherPressureUnit, true},
        {"temperature unit", otherTemperatureUnit, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        RHistoryList one = list;
        EXPECT_EQ(AddHistory(one, c.Conditions, 1, SomeTime), c.Added);
        EXPECT_EQ(one.size(), c.Added ? 2u : 1u);
    }

    // The last entry as the window restores it under the other decimal separator is the same
    // conditions: switching the locale and closing adds no entry.
    RHistoryList remembered;
    EXPECT_TRUE(AddHistory(
        remembered,
        Current("1.5", "2.5e2", {"0", "21.5", "79", "", "0", "0", "0", "0", "0", "0", "0", "0"}), 1,
        SomeTime));
    const struct {
        const char* Name;
        RConditions Conditions;
        bool Added;
    } restored[] = {
        {"as restored under a decimal comma",
         Current("1,5", "2,5e2", {"0", "21,5", "79", "0", "0", "0", "0", "0", "0", "0", "0", "0"}),
         false},
        {"a value changed after",
         Current("1,5", "2,5e2", {"0", "21,6", "79", "0", "0", "0", "0", "0", "0", "0", "0", "0"}),
         true},
        {"as restored under a decimal point",
         Current("1.5", "2.5e2", {"0", "21.5", "79", "0", "0", "0", "0", "0", "0", "0", "0", "0"}),
         false},
    };
    for (const auto& c : restored) {
        SCOPED_TRACE(c.Name);
        RHistoryList one = remembered;
        EXPECT_EQ(AddHistory(one, c.Conditions, 0, SomeTime), c.Added);
    }

    // Stored texts are trimmed; an earlier equal entry does not stop an addition.
    EXPECT_TRUE(AddHistory(list, Current(" 2 ", " 30 "), 0, SomeTime));
    EXPECT_EQ(list.back().PressureText, "2");
    EXPECT_EQ(list.back().TemperatureText, "30");
    EXPECT_EQ(list.back().Remembered, 0);
    EXPECT_TRUE(AddHistory(list, first, 1, SomeTime));
    EXPECT_EQ(list.size(), 3u);
}

TEST(History, RestoreGivesZeroForAmountsThatAreNotNumbers) {
    struct Case {
        const char* Amount;
        char Separator;
        const char* Restored;
    };
    const Case cases[] = {
        {"", '.', "0"},
        {"1.5", '.', "1.5"},
        {" 2 ", '.', " 2 "},
        {"1e2", '.', "1e2"},
        {"-1", '.', "0"},
        {"abc", '.', "0"},
        // Remembered under a decimal-comma locale, restored under a decimal-point one.
        {"1,5", '.', "1.5"},
        {"-1,5", '.', "0"},
        {"1,5", ',', "1,5"},
        {"-0", '.', "-0"},
        {" ", '.', "0"},
        {"1e999", '.', "0"},
        // Remembered under a decimal-point locale, restored under a comma locale.
        {"1.5", ',', "1,5"},
        {"-1.5", ',', "0"},
        {"1.2.3", ',', "0"},
        // Full-width, as a Japanese input method types them: read as their ASCII forms, given
        // as typed where they read, in ASCII with the user's separator where that was another.
        {"\xEF\xBC\x91\xEF\xBC\x8E\xEF\xBC\x95\xEF\xBC\xA5\xEF\xBC\x95", '.',
         "\xEF\xBC\x91\xEF\xBC\x8E\xEF\xBC\x95\xEF\xBC\xA5\xEF\xBC\x95"}, // １．５Ｅ５
        {"\xEF\xBC\x91\xEF\xBC\x8E\xEF\xBC\x95\xEF\xBC\xA5\xEF\xBC\x95", ',', "1,5E5"},
        {"\xEF\xBC\x91\xEF\xBC\x8C\xEF\xBC\x95", '.', "1.5"},           // １，５
        {"\xEF\xBC\x8D\xEF\xBC\x91\xEF\xBC\x8E\xEF\xBC\x95", ',', "0"}, // －１．５
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("amount '") + c.Amount + "'");
        RHistory entry = Entry(" 101325 ");
        entry.PressureUnit = 2;
        entry.TemperatureUnit = 1;
        entry.Amount[3] = c.Amount;
        RConditions restored = RestoreConditions(entry, c.Separator);
        EXPECT_EQ(restored.Amount[3], c.Restored);
        EXPECT_EQ(restored.Amount[1], "21");
        EXPECT_EQ(restored.PressureText, " 101325 ");
        EXPECT_EQ(restored.PressureUnit, 2);
        EXPECT_EQ(restored.TemperatureText, "25");
        EXPECT_EQ(restored.TemperatureUnit, 1);
    }
    // Pressure and temperature remembered with a decimal point calculate under a comma locale;
    // texts that are not numbers either way stay as remembered.
    RHistory entry = Entry("1.5");
    entry.TemperatureText = "2.5e2";
    EXPECT_EQ(RestoreConditions(entry, ',').PressureText, "1,5");
    EXPECT_EQ(RestoreConditions(entry, ',').TemperatureText, "2,5e2");
    EXPECT_EQ(RestoreConditions(entry, '.').PressureText, "1.5");
    entry.PressureText = "1.5 bar";
    EXPECT_EQ(RestoreConditions(entry, ',').PressureText, "1.5 bar");
    entry.PressureText = "\xEF\xBC\x91\xEF\xBC\x8E\xEF\xBC\x95"
                         "E5"; // １．５E5
    EXPECT_EQ(RestoreConditions(entry, ',').PressureText, "1,5E5");
    double pressure = 0;
    EXPECT_TRUE(TryParseNumber(RestoreConditions(entry, ',').PressureText, ',', pressure));
    EXPECT_EQ(pressure, 1.5e5);
}

// A history written under one locale is read under any other: dates with ".", "/" or "-",
// times with ":" or ".", and numbers with a decimal comma or point.
TEST(History, EntriesOfAnyLocaleAreRead) {
    const RSeparators locales[] = {
        Slash,                        // en_US, ja_JP
        {.Date = u'.', .Time = u':'}, // de_DE
        {.Date = u'-', .Time = u':'}, // sv_SE
        {.Date = u'.', .Time = u'.'}, // fi_FI
        {.Date = u'\u5e74', .Time = u'\u6642'},
    };
    const char* fields[] = {
        "\"2026.12.17 08:41:44\"", "\"2026/12/17 08:41:44\"", "\"2026-12-17 08:41:44\"",
        "\"2026.12.17 08.41.44\"", "\"2026/12/17 8:41:44\"",
    };
    const std::string rest = ",\"150,5\",1,\"26,85\",0,\"0,5\",\"1,5\"";
    for (const RSeparators& locale : locales) {
        for (const char* field : fields) {
            SCOPED_TRACE(std::string(field) + " under separators " +
                         std::to_string(int(locale.Date)) + " " + std::to_string(int(locale.Time)));
            std::size_t unread = 1;
            const RHistoryList list =
                ReadHistoryText(std::string("1,") + field + rest, locale, &unread);
            ASSERT_EQ(list.size(), 1u);
            EXPECT_EQ(unread, 0u);
            EXPECT_EQ(list[0].Time, (RDateTime{2026, 12, 17, 8, 41, 44}));
            EXPECT_EQ(list[0].PressureText, "150,5");
        }
    }

    // The numbers calculate under the user's separator, whichever wrote them.
    const RHistory german = ReadHistoryText("1,\"2026.12.17 08:41:44\"" + rest, Slash)[0];
    const struct {
        const RHistory& Entry;
        char Separator;
        const char* Pressure;
        const char* Temperature;
        const char* H2;
        const char* O2;
    } cases[] = {
        {german, '.', "150.5", "26.85", "0.5", "1.5"},
        {german, ',', "150,5", "26,85", "0,5", "1,5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("separator ") + c.Separator);
        const RConditions restored = RestoreConditions(c.Entry, c.Separator);
        EXPECT_EQ(restored.PressureText, c.Pressure);
        EXPECT_EQ(restored.TemperatureText, c.Temperature);
        EXPECT_EQ(restored.Amount[0], c.H2);
        EXPECT_EQ(restored.Amount[1], c.O2);
        EXPECT_EQ(restored.PressureUnit, 1);
    }
}

TEST(History, KeepHistoryCopyKeepsTheFileAsItWasBesideIt) {
    TempFolder folder;
    const std::filesystem::path path = folder / "history.txt";
    EXPECT_EQ(HistoryCopyPath(path), folder / "history.txt.bak");
    EXPECT_FALSE(KeepHistoryCopy(path)) << "nothing to copy";

    // Larger than the reader takes: copied all the same.
    std::string bytes(MaxTextFileBytes + 10, 'x');
    bytes.replace(0, 6, "\x01\x02\r\n\"\xFF");
    test::WriteBytes(path, bytes);
#if defined(_WIN32)
    // No links to plant here: the copy itself.
    ASSERT_TRUE(KeepHistoryCopy(path));
    EXPECT_EQ(ReadBytes(HistoryCopyPath(path)), bytes);
    EXPECT_EQ(ReadBytes(path), bytes);
#else
    // A link planted where the copy goes is replaced, not written through.
    const std::filesystem::path victim = folder / "victim";
    test::WriteBytes(victim, "precious");
    std::filesystem::create_symlink(victim, HistoryCopyPath(path));
    ASSERT_TRUE(KeepHistoryCopy(path));
    EXPECT_FALSE(std::filesystem::is_symlink(HistoryCopyPath(path)));
    EXPECT_EQ(ReadBytes(HistoryCopyPath(path)), bytes);
    EXPECT_EQ(ReadBytes(path), bytes);
    EXPECT_EQ(ReadBytes(victim), "precious");

    // The history reached through a link (a dotfiles folder): what it leads to is copied.
    const std::filesystem::path linked = folder / "linked.txt";
    std::filesystem::create_symlink(victim, linked);
    ASSERT_TRUE(KeepHistoryCopy(linked));
    EXPECT_EQ(ReadBytes(HistoryCopyPath(linked)), "precious");
#endif
    EXPECT_FALSE(KeepHistoryCopy(folder.Path())) << "a folder is not copied";
}

TEST(History, SaveAndLoadThroughTheFile) {
    TempFolder folder;
    std::filesystem::path path = folder / "history.txt";
    EXPECT_TRUE(LoadHistory(path, Slash).empty());
    RHistoryList list = {Entry("1"), Entry("2, 3")};
    ASSERT_TRUE(SaveHistory(path, list, Slash));
    EXPECT_EQ(ReadBytes(path), WriteHistoryText(list, Slash));
    EXPECT_EQ(LoadHistory(path, Slash), list);
}

#if !defined(_WIN32)
TEST(History, FailedSaveLeavesThePreviousFileIntact) {
    TempFolder folder;
    std::filesystem::path path = folder / "history.txt";
    RHistoryList list = {Entry("1")};
    ASSERT_TRUE(SaveHistory(path, list, Slash));
    const std::string before = ReadBytes(path);
    RHistoryList longer(120, Entry("2"));

    test::WriteBytes(folder / "plain", "x");
    EXPECT_FALSE(SaveHistory(folder / "plain" / "history.txt", longer, Slash));
    {
        test::FileSizeLimit limit(before.size() + 10);
        EXPECT_THROW(SaveHistory(path, longer, Slash), KeldError);
    }
    EXPECT_EQ(ReadBytes(path), before);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"history.txt", "plain"})) << "no temporary file";
    EXPECT_EQ(LoadHistory(path, Slash), list);
}
#endif

} // namespace
} // namespace keld
