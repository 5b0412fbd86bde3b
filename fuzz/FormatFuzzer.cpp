// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target of the display formats: IsValidFormat and FormatValue, differential against
// snprintf. The input up to its first NUL byte is the format; the up to eight bytes after that
// NUL give one more value to format besides a fixed set of awkward ones. An accepted format must
// be literal text with "%%" and exactly one floating-point conversion (so that handing it to
// snprintf is safe), and FormatValue(format, v, '.') must equal snprintf(format, v), with the
// length modifiers l and L, which the display takes as no-ops, left out for snprintf. With ','
// as the separator only the radix of the number changes. A refused format gives empty text.
#include "engine/NumberText.h"
#include "fuzz/FuzzCheck.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using keld::fuzz::Escaped;
using keld::fuzz::Fail;

constexpr double Infinity = std::numeric_limits<double>::infinity();

const double AwkwardValues[] = {
    0.0,
    -0.0,
    1.0,
    -1.0,
    0.1,
    0.5,
    2.5,
    -2.5,
    0.125,
    1.0 / 3,
    9.5,
    99.5,
    999999.5,
    0.00001,
    0.0001,
    9.9999e-5,
    123.456,
    1e15,
    1e16,
    1e21,
    1e22,
    1e100,
    -1e-100,
    DBL_MAX,
    -DBL_MAX,
    DBL_MIN,
    4.9e-324,
    Infinity,
    -Infinity,
    std::numeric_limits<double>::quiet_NaN(),
    -std::numeric_limits<double>::quiet_NaN(),
};

std::string Describe(std::string_view format, double value) {
    char number[64];
    std::snprintf(number, sizeof number, "%a", value);
    return "format \"" + Escaped(format) + "\", value " + number;
}

//! Where the one conversion of a format lies, found independently of the checker.
struct Conversion {
    std::size_t Start = 0; //!< its '%'
    std::size_t End = 0;   //!< one past its conversion letter
    std::string ForPrintf; //!< the whole format with the conversion's l and L left out
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

//! The documented shape: literal text and "%%" around exactly one
//! %[flags][width][.precision][l or L]c, c one of e E f F g G, width and precision of at most
//! two digits. Any run of l and L is let through here; snprintf never sees them.
std::optional<Conversion> FindConversion(std::string_view format) {
    std::optional<Conversion> found;
    std::string forPrintf;
    std::size_t i = 0;
    while (i < format.size()) {
        if (format[i] != '%') {
            forPrintf += format[i++];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            forPrintf += "%%";
            i += 2;
            continue;
        }
        if (found) {
            return std::nullopt; // a second conversion
        }
        Conversion conversion;
        conversion.Start = i;
        forPrintf += format[i++];
        while (i < format.size() && std::strchr("-+ 0#", format[i]) != nullptr &&
               format[i] != '\0') {
            forPrintf += format[i++];
        }
        std::size_t digitsStart = i;
        while (i < format.size() && IsDigit(format[i])) {
            forPrintf += format[i++];
        }
        if (i - digitsStart > 2) {
            return std::nullopt;
        }
        if (i < format.size() && format[i] == '.') {
            forPrintf += format[i++];
            digitsStart = i;
            while (i < format.size() && IsDigit(format[i])) {
                forPrintf += format[i++];
            }
            if (i - digitsStart > 2) {
                return std::nullopt;
            }
        }
        while (i < format.size() && (format[i] == 'l' || format[i] == 'L')) {
            ++i;
        }
        if (i >= format.size() || std::strchr("eEfFgG", format[i]) == nullptr ||
            format[i] == '\0') {
            return std::nullopt;
        }
        forPrintf += format[i++];
        conversion.End = i;
        found = conversion;
    }
    if (found) {
        found->ForPrintf = std::move(forPrintf);
    }
    return found;
}

std::string Printf(const std::string& format, double value) {
    const int length = std::snprintf(nullptr, 0, format.c_str(), value);
    if (length < 0) {
        Fail("snprintf takes the reference format", "format \"" + Escaped(format) + "\"");
    }
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::snprintf(buffer.data(), buffer.size(), format.c_str(), value);
    return {buffer.data(), static_cast<std::size_t>(length)};
}

void CheckValidFormat(std::string_view format, const Conversion& conversion, double value) {
    const std::string expected = Printf(conversion.ForPrintf, value);
    const std::string withPoint = keld::FormatValue(format, value, '.');
    if (withPoint != expected) {
        Fail("FormatValue with '.' equals snprintf", Describe(format, value) + ": gave \"" +
                                                         Escaped(withPoint) + "\", snprintf \"" +
                                                         Escaped(expected) + "\"");
    }
    // Only the number's radix may change with the separator; the literal text stays as it is.
    const std::string withComma = keld::FormatValue(format, value, ',');
    std::string literal(format.substr(0, conversion.Start));
    literal += format.substr(conversion.End);
    bool same = withComma.size() == withPoint.size();
    int changed = 0;
    for (std::size_t k = 0; same && k < withComma.size(); ++k) {
        if (withComma[k] != withPoint[k]) {
            same = withPoint[k] == '.' && withComma[k] == ',';
            ++changed;
        }
    }
    const std::size_t points = std::count(expected.begin(), expected.end(), '.');
    const bool literalNeutral = literal.find_first_of(".,") == std::string::npos;
    if (!same || changed > 1 || (literalNeutral && changed != static_cast<int>(points))) {
        Fail("FormatValue with ',' changes only the radix of the number",
             Describe(format, value) + ": '.' gave \"" + Escaped(withPoint) + "\", ',' gave \"" +
                 Escaped(withComma) + "\"");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = keld::fuzz::InputText(data, size);

    // The whole input, NUL bytes and all, as a settings file may hand it over: never a crash,
    // and a refused format gives nothing.
    if (!keld::IsValidFormat(input) && !keld::FormatValue(input, 1.5, '.').empty()) {
        Fail("a refused format gives empty text", "format \"" + Escaped(input) + "\"");
    }

    const std::size_t nul = input.find('\0');
    const std::string_view format = input.substr(0, nul);
    std::optional<double> extra;
    if (nul != std::string_view::npos) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, input.data() + nul + 1, std::min<std::size_t>(8, size - nul - 1));
        extra = std::bit_cast<double>(bits);
    }

    if (!keld::IsValidFormat(format)) {
        for (double value : {0.0, 1.5, -Infinity}) {
            if (!keld::FormatValue(format, value, '.').empty()) {
                Fail("a refused format gives empty text", Describe(format, value));
            }
        }
        return 0;
    }
    if (format.empty()) {
        if (!keld::FormatValue(format, 1.5, '.').empty()) {
            Fail("the empty format gives empty text", "");
        }
        return 0;
    }
    const std::optional<Conversion> conversion = FindConversion(format);
    if (!conversion) {
        Fail("an accepted format has exactly one floating-point conversion",
             "format \"" + Escaped(format) + "\"");
    }
    for (double value : AwkwardValues) {
        CheckValidFormat(format, *conversion, value);
    }
    if (extra) {
        CheckValidFormat(format, *conversion, *extra);
    }
    return 0;
}
