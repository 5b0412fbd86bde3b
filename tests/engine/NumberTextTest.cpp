// SPDX-License-Identifier: GPL-3.0-or-later
// Number texts: the strict number and integer readers, the guarded display formats, the
// general 15-digit form and the shortest round-trip text.
#include "engine/NumberText.h"

#include "engine/KeldError.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace keld {
namespace {

struct NumberCase {
    const char* Text;
    char Separator;
    bool Valid;
    double Value;
};

TEST(NumberText, TryParseNumberAcceptsOnlyStrictDecimalNumbers) {
    const NumberCase cases[] = {
        {"1.5", '.', true, 1.5},
        {"1,5", ',', true, 1.5},
        {"1,5", '.', false, 0},
        {"1.5", ',', false, 0},
        {" \t-28.96 \t", '.', true, -28.96},
        {"+2", '.', true, 2},
        {"1.", '.', true, 1},
        {".5", '.', true, 0.5},
        {"-.5", '.', true, -0.5},
        {"1e5", '.', true, 1e5},
        {"1E+05", '.', true, 1e5},
        {"2.5e-3", '.', true, 2.5e-3},
        {"0012", '.', true, 12},
        {".", '.', false, 0},
        {"", '.', false, 0},
        {"   ", '.', false, 0},
        {"-", '.', false, 0},
        {"e5", '.', false, 0},
        {"1e", '.', false, 0},
        {"1e+", '.', false, 0},
        {"1.2.3", '.', false, 0},
        {"1 000", '.', false, 0},
        {"1,000.5", '.', false, 0},
        {"+-1", '.', false, 0},
        {"0x10", '.', false, 0},
        {"inf", '.', false, 0},
        {"nan", '.', false, 0},
        {"1.5x", '.', false, 0},
        {"1.5\n", '.', false, 0},
        // Typed through a Japanese input method: full-width forms read as ASCII.
        {"\xEF\xBC\x91\xEF\xBC\x90\xEF\xBC\x90", '.', true, 100}, // １００
        {"\xEF\xBC\x8D\xEF\xBC\x95", '.', true, -5},              // －５
        {"\xEF\xBC\x8B\xEF\xBC\x92", '.', true, 2},               // ＋２
        {"\xEF\xBC\x91\xEF\xBC\x8E\xEF\xBC\x95", '.', true, 1.5}, // １．５
        {"\xEF\xBC\x91\xEF\xBC\x8C\xEF\xBC\x95", ',', true, 1.5}, // １，５
        {"\xEF\xBC\x91\xEF\xBC\x8E\xEF\xBC\x95", ',', false, 0},  // １．５, comma locale
        {"\xEF\xBC\x91\xEF\xBD\x85\xEF\xBC\x93", '.', true, 1e3}, // １ｅ３
        {"\xEF\xBC\x92\xEF\xBC\xA5\xEF\xBC\x8D\xEF\xBC\x92", '.', true, 2e-2}, // ２Ｅ－２
        {"\xE3\x80\x80\xEF\xBC\x97\xE3\x80\x80", '.', true, 7},                // 　７　
        {"1\xEF\xBC\x90.5", '.', true, 10.5},                                  // mixed widths
        {"\xEF\xBC\xA1", '.', false, 0},                                       // Ａ
        {"\xEF\xBC\x91\xEF\xBC", '.', false, 0},                               // cut in a character
        {"\xE2\x88\x92\x35", '.', false, 0},                                   // minus sign U+2212
        {"\xEF\xBC\x91\xE3\x80\x81", '.', false, 0},                           // １、
        {"1e999", '.', false, 0},
        {"-1e999", '.', false, 0},
        {"1.7976931348623159e308", '.', false, 0},
        {"0.0001e311", '.', true, 1e307},
        {"1e-400", '.', true, 0},
        {"0.000000000001e-320", '.', true, 0},
        {"1e-310", '.', true, 1e-310},
        {"0e99999999999999999999", '.', true, 0},
        {"1e-99999999999999999999", '.', true, 0},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(std::string("text '") + c.Text + "' separator '" + c.Separator + "'");
        double value = 42.0;
        ASSERT_EQ(TryParseNumber(c.Text, c.Separator, value), c.Valid);
        EXPECT_EQ(value, c.Valid ? c.Value : 42.0);
    }
}

TEST(NumberText, ParsedValuesAreCorrectlyRounded) {
    // Short numbers take an exact shortcut, long ones the general conversion: both must give
    // the correctly rounded double, as from_chars does.
    std::mt19937_64 random(12345);
    for (int n = 0; n < 20000; ++n) {
        std::string digits;
        const int count = 1 + static_cast<int>(random() % 20);
        for (int k = 0; k < count; ++k)
            digits += static_cast<char>('0' + random() % 10);
        const int point = static_cast<int>(random() % (count + 1));
        std::string text = digits.substr(0, point) + "." + digits.substr(point);
        if (random() % 2)
            text += "e" + std::to_string(static_cast<int>(random() % 60) - 30);
        if (text == "." || text.front() == 'e' || text.starts_with(".e"))
            continue;
        double expected = 0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        double actual = -1;
        ASSERT_TRUE(TryParseNumber(text, '.', actual)) << text;
        ASSERT_EQ(actual, expected) << text;
        std::string comma = text;
        comma[comma.find('.')] = ',';
        ASSERT_TRUE(TryParseNumber("-" + comma, ',', actual)) << comma;
        ASSERT_EQ(actual, -expected) << comma;
    }
}

TEST(NumberText, PlainNumbersReadAsTheFullReaderReadsThem) {
    // A sign and up to 15 digits with a separator are read inline; with a blank in front the
    // same number goes through the full reader. Both give from_chars's double, zero's sign
    // included; 16 digits and more take the full reader either way.
    std::mt19937_64 random(2024);
    for (int n = 0; n < 20000; ++n) {
        const int count = 1 + static_cast<int>(random() % 17);
        std::string digits;
        for (int k = 0; k < count; ++k)
            digits += static_cast<char>('0' + (n % 7 == 0 ? 0 : random() % 10));
        const int point = static_cast<int>(random() % (count + 2)) - 1; // -1: no separator
        const std::string number =
            point < 0 ? digits : digits.substr(0, point) + "." + digits.substr(point);
        if (number == ".")
            continue;
        const char* signs[] = {"", "-", "+"};
        const std::string sign = signs[random() % 3];
        double expected = 0;
        const std::string plain = (sign == "-" ? "-" : "") + number;
        std::from_chars(plain.data(), plain.data() + plain.size(), expected);
        for (const char separator : {'.', ','}) {
            std::string text = sign + number;
            if (point >= 0)
                text[sign.size() + static_cast<std::size_t>(point)] = separator;
            double inlineValue = 42, full = 42;
            ASSERT_TRUE(TryParseNumber(text, separator, inlineValue)) << text;
            ASSERT_TRUE(TryParseNumber(" " + text, separator, full)) << text;
            ASSERT_EQ(std::bit_cast<std::uint64_t>(inlineValue), std::bit_cast<std::uint64_t>(full))
                << text;
            ASSERT_EQ(std::bit_cast<std::uint64_t>(inlineValue),
                      std::bit_cast<std::uint64_t>(expected))
                << text;
        }
    }
}

TEST(NumberText, MillionDigitMantissasKeepTheSignOfTheirExponent) {
    // The decimal magnitude of a long mantissa and the exponent must not be cut short: these
    // values are 1e-400 (underflow to zero) and 1e399 (overflow, not a number).
    const std::string zeros(1000000, '0');
    double value = 42.0;
    EXPECT_TRUE(TryParseNumber("1" + zeros + "e-1000400", '.', value));
    EXPECT_EQ(value, 0.0);
    value = 42.0;
    EXPECT_FALSE(TryParseNumber("0." + zeros + "1e1000400", '.', value));
    EXPECT_EQ(value, 42.0);
    EXPECT_TRUE(TryParseNumber("1" + zeros + "e-1000000", '.', value));
    EXPECT_EQ(value, 1.0);
    EXPECT_TRUE(TryParseNumber("0," + zeros + "25e1000001", ',', value));
    EXPECT_EQ(value, 2.5);
}

TEST(NumberText, ParseNumberNamesTheTextInItsError) {
    EXPECT_EQ(ParseNumber(" 0,25 ", ','), 0.25);
    try {
        ParseNumber("abc", '.');
        FAIL() << "no exception";
    } catch (const ConversionError& error) {
        EXPECT_STREQ(error.what(), "'abc' is not a valid floating point value");
    }
}

TEST(NumberText, TryParseIntegerAcceptsLeadingBlanksOnly) {
    struct Case {
        const char* Text;
        bool Valid;
        std::int32_t Value;
    };
    const Case cases[] = {
        {"0", true, 0},
        {"  12", true, 12},
        {"\t-7", true, -7},
        {"+3", true, 3},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, std::numeric_limits<std::int32_t>::min()},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"1 ", false, 0},
        {"1.0", false, 0},
        {"1e2", false, 0},
        {"", false, 0},
        {" ", false, 0},
        {"-", false, 0},
        {"+-1", false, 0},
        {"0x1F", false, 0},
        {"$1F", false, 0},
        {";1", false, 0},
        // Full-width, as TryParseNumber reads them.
        {"\xEF\xBC\x91\xEF\xBC\x92", true, 12},             // １２
        {"\xE3\x80\x80\xEF\xBC\x8D\xEF\xBC\x97", true, -7}, // 　－７
        {"\xEF\xBC\x91\xEF\xBC\x8E\xEF\xBC\x90", false, 0}, // １．０
        {"\xEF\xBC\x91\xE3\x80\x81", false, 0},             // １、
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("text '") + c.Text + "'");
        std::int32_t value = 42;
        ASSERT_EQ(TryParseInteger(c.Text, value), c.Valid);
        EXPECT_EQ(value, c.Valid ? c.Value : 42);
    }
    try {
        ParseInteger("1 x");
        FAIL() << "no exception";
    } catch (const ConversionError& error) {
        EXPECT_STREQ(error.what(), "'1 x' is not a valid integer value");
    }
}

struct FormatCase {
    const char* Format;
    double Value;
    char Separator;
    std::string Expected;
};

TEST(NumberText, FormatValueAppliesValidFormats) {
    const FormatCase cases[] = {
        {"%11.3E", 28.8504, '.', "  2.885E+01"},
        {"%11.3E", 28.8504, ',', "  2,885E+01"},
        {"%.6g", 0.21, '.', "0.21"},
        {"%.6g", 18.01528, ',', "18,0153"},
        {"%.6g", 1e-7, '.', "1e-07"},
        {"%f", 1.5, '.', "1.500000"},
        {"%F", 2.0, ',', "2,000000"},
        {"%G", 1.5e-10, '.', "1.5E-10"},
        {"%e", 0.0, '.', "0.000000e+00"},
        {"%.0f", 2.5, '.', "2"},
        {"%.f", 3.7, '.', "4"},
        {"%#.0f", 3.0, ',', "3,"},
        {"%-+ 0#12.3E", 1234.5, '.', "+1.234E+03  "},
        {"%08.2f", -3.14159, ',', "-0003,14"},
        {"%+.2f", 1.0, '.', "+1.00"},
        {"% .1f", 1.0, '.', " 1.0"},
        {"%--5.1f", 1.0, '.', "1.0  "},
        {"%99.1f", 1.0, '.', std::string(96, ' ') + "1.0"},
        {"%.99f", 1.0, '.', "1." + std::string(99, '0')},
        {"T = %.1f K", 300.0, ',', "T = 300,0 K"},
        {"%.1f.", 2.0, ',', "2,0."},
        {"1.%.1f", 2.0, ',', "1.2,0"},
        {"%%%.1f%%", 50.0, '.', "%50.0%"},
        {"100%% %g", 0.5, ',', "100% 0,5"},
        {"温度%.2f℃", 25.0, ',', "温度25,00℃"},
        {"%.3g", -0.0, '.', "-0"},
        {"%lf", 1.5, '.', "1.500000"},
        {"%.2Lf", 2.0, ',', "2,00"},
        {"%11.3le", 28.8504, '.', "  2.885e+01"},
        {"%-+ #8.1LG", 1.0, '.', "+1.     "},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(std::string("format '") + c.Format + "'");
        EXPECT_TRUE(IsValidFormat(c.Format));
        EXPECT_EQ(FormatValue(c.Format, c.Value, c.Separator), c.Expected);
    }
    // The longest text a valid format can give: sign, 309 digits, separator, 99 decimals.
    std::string longest = FormatValue("%-+99.99f", -std::numeric_limits<double>::max(), ',');
    ASSERT_EQ(longest.size(), 410u);
    EXPECT_EQ(longest.substr(0, 7), "-179769");
    EXPECT_EQ(longest.find(','), 310u);
    EXPECT_EQ(longest.substr(311), std::string(99, '0'));
}

TEST(NumberText, InvalidFormatsGiveEmptyText) {
    const char* const formats[] = {
        "%s",      "%n",   "%d",    "%i",     "%x",        "%c",     "%p",      "%a",    "%A",
        "%*f",     "%.*f", "%llf",  "%lLf",   "%hf",       "%qf",    "%.100f",  "%100f", "%123.1f",
        "%1.123f", "%f%f", "%f %e", "abc",    "%",         "%5",     "%5.",     "%.2",   "%%",
        "%%%%",    "x%",   "%f%",   "100%",   "%1$f",      "%'f",    "%5.3.2f", "%-",    "%.-2f",
        "%+-",     "%f%n", "%ls",   "%.2f%s", "%\xC3\xA9", "%.2fK%",
    };
    for (const char* format : formats) {
        SCOPED_TRACE(std::string("format '") + format + "'");
        EXPECT_FALSE(IsValidFormat(format));
        EXPECT_EQ(FormatValue(format, 1.25, '.'), "");
    }
    EXPECT_TRUE(IsValidFormat(""));
    EXPECT_EQ(FormatValue("", 1.25, '.'), "");
}

TEST(NumberText, FormatValueWritesNonFiniteValues) {
    EXPECT_EQ(FormatValue("%f", std::numeric_limits<double>::infinity(), ','), "inf");
    EXPECT_EQ(FormatValue("%E", -std::numeric_limits<double>::infinity(), ','), "-INF");
    EXPECT_EQ(FormatValue("%5.1f", std::numeric_limits<double>::quiet_NaN(), ','), "  nan");
}

TEST(NumberText, GeneralTextHasFifteenSignificantDigits) {
    struct Case {
        double Value;
        char Separator;
        const char* Expected;
    };
    const Case cases[] = {
        {0.21, '.', "0.21"},
        {1.0 / 3, '.', "0.333333333333333"},
        {2.0 / 3, '.', "0.666666666666667"},
        {1e-6, '.', "1E-6"},
        {0.0001, '.', "0.0001"},
        {-0.0001, '.', "-0.0001"},
        {0.00001234, '.', "1.234E-5"},
        {1.5e20, '.', "1.5E20"},
        {2.0, '.', "2"},
        {0.0, '.', "0"},
        {-0.0, '.', "0"},
        {-28.96, ',', "-28,96"},
        {1e15, '.', "1E15"},
        {1e14, '.', "100000000000000"},
        {999999999999999.0, '.', "999999999999999"},
        {999999999999999.9, '.', "1E15"},
        {0.000099999999999999999, '.', "0.0001"},
        {9.99999999999999e-5, '.', "9.99999999999999E-5"},
        {123456789012345678.0, '.', "1.23456789012346E17"},
        {1234.5, ',', "1234,5"},
        {100.0, '.', "100"},
        {101325.0, '.', "101325"},
        {0.1 + 0.2, '.', "0.3"},
        {-1.5e-7, ',', "-1,5E-7"},
        {1e100, '.', "1E100"},
        {1.7976931348623157e308, '.', "1.79769313486232E308"},
        {5e-324, '.', "4.94065645841247E-324"},
        {std::numeric_limits<double>::infinity(), '.', "INF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("value " + std::to_string(c.Value));
        EXPECT_EQ(GeneralText(c.Value, c.Separator), c.Expected);
    }
}

TEST(NumberText, GeneralTextReadsBackToFifteenDigits) {
    const double values[] = {0.21, 0.79, 1.0 / 7, 6.02214076e23, -2.5e-9, 12345.678901234567};
    for (double v : values) {
        double back = 0.0;
        ASSERT_TRUE(TryParseNumber(GeneralText(v, ','), ',', back)) << GeneralText(v, ',');
        EXPECT_NEAR(back, v, std::fabs(v) * 1e-14);
        EXPECT_EQ(GeneralText(back, ','), GeneralText(v, ','));
    }
}

// The shortest text is the one of std::to_chars, byte for byte, and stays within its room.
std::string ExpectShortestAsToChars(double value) {
    constexpr std::size_t Guard = 16;
    char buffer[ShortestCharsRoom + Guard];
    std::memset(buffer, '#', sizeof buffer);
    char* end = ShortestChars(buffer, value);
    char expected[64];
    const std::to_chars_result r = std::to_chars(expected, expected + sizeof expected, value);
    const std::string text(buffer, end), want(expected, r.ptr);
    EXPECT_EQ(text, want) << "bits " << std::bit_cast<std::uint64_t>(value);
    EXPECT_EQ(std::string(buffer + ShortestCharsRoom, Guard), std::string(Guard, '#'));
    return text;
}

TEST(NumberText, ShortestCharsWritesWhatToCharsWrites) {
    // Where fixed and scientific change places, both sides of the 1e15 hand-over, the ends of
    // the doubles, integers and non-finite values.
    const struct {
        double Value;
        const char* Text;
    } cases[] = {
        {300.0, "300"},
        {0.1, "0.1"},
        {-0.0001, "-1e-04"},
        {1e-05, "1e-05"},
        {0.00012, "0.00012"},
        {1.2e-05, "1.2e-05"},
        {100000.0, "1e+05"},
        {120000.0, "120000"},
        {1234567.0, "1234567"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.9, "999999999999999.9"},
        {1e15, "1e+15"},
        {1234567890123456.0, "1234567890123456"},
        {9007199254740993.0, "9007199254740992"},
        {1.2345678901234567e20, "123456789012345667584"}, // fixed: the binary value's digits
        {1e100, "1e+100"},
        {-2.2250738585072014e-308, "-2.2250738585072014e-308"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {1.0 / 3.0, "0.3333333333333333"},
        {0.0, "0"},
        {-0.0, "-0"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::quiet_NaN(), "-nan"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpectShortestAsToChars(c.Value), c.Text);

    std::mt19937_64 random(17);
    for (int k = 0; k < 300000; ++k)
        ExpectShortestAsToChars(std::bit_cast<double>(random()));
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int decade = -325; decade <= 309; ++decade)
        for (int k = 0; k < 300; ++k)
            ExpectShortestAsToChars((k % 2 ? -1 : 1) * unit(random) * std::pow(10.0, decade));
    for (std::int64_t k = -3000; k <= 3000; ++k) {
        ExpectShortestAsToChars(static_cast<double>(k) * 1e11);
        ExpectShortestAsToChars(static_cast<double>(k) / 1000.0);
    }
}

} // namespace
} // namespace keld
