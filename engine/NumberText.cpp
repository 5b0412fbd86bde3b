// SPDX-License-Identifier: GPL-3.0-or-later
// Number texts: a strict scanner in front of std::from_chars, a validator that rebuilds the one
// conversion of a display format before handing it to snprintf, the 15-digit general form, and
// the shortest round-trip text.
#include "engine/NumberText.h"

#include "engine/KeldError.h"

#include <dragonbox/dragonbox.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace keld {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

//! The parts of a valid display format: literal text before and after the conversion (with
//! "%%" still in it) and the conversion rebuilt from the validated pieces.
struct FormatParts {
    std::string_view Prefix;
    std::string_view Suffix;
    std::string Conversion;
};

//! Reads the literal text from position i up to the next lone '%'. Returns the position of that
//! '%', format.size() at the end, or std::string_view::npos for a '%' that ends the text.
std::size_t SkipLiteral(std::string_view format, std::size_t i) {
    while (i < format.size()) {
        if (format[i] != '%') {
            ++i;
        } else if (i + 1 < format.size() && format[i + 1] == '%') {
            i += 2;
        } else {
            return i;
        }
    }
    return i;
}

bool SplitFormat(std::string_view format, FormatParts& parts) {
    std::size_t start = SkipLiteral(format, 0);
    if (start >= format.size()) {
        return false; // no conversion at all
    }
    std::size_t i = start + 1;
    std::string flags;
    for (; i < format.size(); ++i) {
        char c = format[i];
        if (c != '-' && c != '+' && c != ' ' && c != '0' && c != '#') {
            break;
        }
        if (flags.find(c) == std::string::npos) {
            flags += c;
        }
    }
    std::size_t widthStart = i;
    while (i < format.size() && IsDigit(format[i])) {
        ++i;
    }
    std::string_view width = format.substr(widthStart, i - widthStart);
    std::string_view precision;
    bool hasPrecision = false;
    if (i < format.size() && format[i] == '.') {
        hasPrecision = true;
        std::size_t precisionStart = ++i;
        while (i < format.size() && IsDigit(format[i])) {
            ++i;
        }
        precision = format.substr(precisionStart, i - precisionStart);
    }
    // "%lf" and "%Lf" are common ways of writing a double's conversion: the length modifier
    // is accepted and left out of the rebuilt conversion, which always converts a double.
    if (i < format.size() && (format[i] == 'l' || format[i] == 'L')) {
        ++i;
    }
    if (width.size() > 2 || precision.size() > 2 || i >= format.size()) {
        return false;
    }
    char conversion = format[i];
    if (std::string_view("eEfFgG").find(conversion) == std::string_view::npos) {
        return false;
    }
    std::size_t suffixStart = i + 1;
    if (SkipLiteral(format, suffixStart) != format.size()) {
        return false; // a second conversion or a lone '%'
    }
    parts.Prefix = format.substr(0, start);
    parts.Suffix = format.substr(suffixStart);
    parts.Conversion = "%" + flags + std::string(width);
    if (hasPrecision) {
        parts.Conversion += "." + std::string(precision);
    }
    parts.Conversion += conversion;
    return true;
}

void AppendLiteral(std::string& out, std::string_view literal) {
    for (std::size_t i = 0; i < literal.size(); ++i) {
        out += literal[i];
        if (literal[i] == '%') {
            ++i; // "%%" stands for one '%'
        }
    }
}

//! True for the characters printf may put into a converted floating-point number other than its
//! radix character: padding, signs, digits, the exponent mark and the letters of inf and nan.
bool IsNumberCharacter(char c) {
    return IsDigit(c) || std::string_view(" +-eEiInNfFaA").find(c) != std::string_view::npos;
}

using detail::ExactPowersOfTen;

//! Bound of the exponent as it is read: far beyond the number of digits any text can hold.
constexpr std::int64_t ExponentLimit = std::int64_t{1} << 50;

bool HasNonAscii(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return true;
        }
    }
    return false;
}

} // namespace

bool AsciiNumberText(std::string_view text, std::string& ascii) {
    ascii.clear();
    ascii.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            ascii += text[i];
            continue;
        }
        if (i + 2 >= text.size()) {
            return false;
        }
        const auto second = static_cast<unsigned char>(text[i + 1]);
        const auto third = static_cast<unsigned char>(text[i + 2]);
        // U+FF01..U+FF5E are ASCII 0x21..0x7E moved by 0xFEE0: EF BC 81..BF, EF BD 80..9E.
        char mapped = 0;
        if (byte == 0xEF && (second == 0xBC || second == 0xBD) && third >= 0x80 && third <= 0xBF) {
            const unsigned code = 0xFF00u + (second - 0xBCu) * 0x40u + (third - 0x80u);
            const char c = static_cast<char>(code - 0xFEE0u);
            if (IsDigit(c) || std::string_view("+-.,eE").find(c) != std::string_view::npos) {
                mapped = c;
            }
        } else if (byte == 0xE3 && second == 0x80 && third == 0x80) {
            mapped = ' '; // U+3000 ideographic space
        }
        if (mapped == 0) {
            return false;
        }
        ascii += mapped;
        i += 2;
    }
    return true;
}

bool detail::TryParseNumberText(std::string_view text, char decimalSeparator, double& value) {
    if (HasNonAscii(text)) {
        std::string ascii;
        return AsciiNumberText(text, ascii) && TryParseNumber(ascii, decimalSeparator, value);
    }
    std::size_t i = 0;
    std::size_t end = text.size();
    while (i < end && IsBlank(text[i])) {
        ++i;
    }
    while (end > i && IsBlank(text[end - 1])) {
        --end;
    }
    const std::size_t numberStart = i;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::int64_t digits = 0;
    int fractionDigits = 0;
    std::uint64_t mantissa = 0; // exact while digits <= 15
    bool hadSeparator = false;
    // Decimal magnitude of the mantissa: integer digits after leading zeros, or minus the zeros
    // that follow the separator before the first significant digit.
    std::int64_t magnitude = 0;
    bool significant = false;
    for (; i < end; ++i) {
        char c = text[i];
        if (IsDigit(c)) {
            ++digits;
            if (digits <= 15) {
                mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
                fractionDigits += hadSeparator;
            }
            if (c != '0') {
                significant = true;
            }
            if (!hadSeparator && significant) {
                ++magnitude;
            } else if (hadSeparator && !significant) {
                --magnitude;
            }
        } else if (c == decimalSeparator && !hadSeparator) {
            hadSeparator = true;
        } else {
            break;
        }
    }
    if (digits == 0) {
        return false;
    }
    std::int64_t exponent = 0;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < end && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        int exponentDigits = 0;
        for (; i < end && IsDigit(text[i]); ++i) {
            ++exponentDigits;
            // Saturates far beyond any text's number of digits, so that magnitude + exponent
            // keeps its sign however long the mantissa is.
            if (exponent < ExponentLimit) {
                exponent = exponent * 10 + (text[i] - '0');
            }
        }
        if (exponentDigits == 0) {
            return false;
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    if (i != end) {
        return false;
    }

    // Up to 15 digits and a power of ten up to 1e22 are both exact doubles, so one product or
    // quotient is the correctly rounded value, as from_chars would give it.
    const std::int64_t scale = exponent - fractionDigits;
    if (digits <= 15 && scale >= -22 && scale <= 22) {
        double result = static_cast<double>(mantissa);
        result = scale >= 0 ? result * ExactPowersOfTen[scale] : result / ExactPowersOfTen[-scale];
        value = negative ? -result : result;
        return true;
    }

    // The general case: the number with '.' as its separator and no '+', for from_chars.
    std::string plain;
    plain.reserve(end - numberStart);
    for (std::size_t k = numberStart; k < end; ++k) {
        const char c = text[k];
        if (c == decimalSeparator) {
            plain += '.';
        } else if (k != numberStart || c != '+') {
            plain += c;
        }
    }
    double result = 0.0;
    auto [ptr, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), result);
    if (ptr != plain.data() + plain.size()) {
        return false;
    }
    if (ec == std::errc::result_out_of_range) {
        if (magnitude + exponent > 0) {
            return false; // overflow
        }
        result = negative ? -0.0 : 0.0; // underflow
    } else if (ec != std::errc()) {
        return false;
    }
    value = result;
    return true;
}

double ParseNumber(std::string_view text, char decimalSeparator) {
    double value = 0.0;
    if (!TryParseNumber(text, decimalSeparator, value)) {
        throw ConversionError("'" + std::string(text) + "' is not a valid floating point value");
    }
    return value;
}

bool TryParseInteger(std::string_view text, std::int32_t& value) {
    if (HasNonAscii(text)) {
        std::string ascii;
        return AsciiNumberText(text, ascii) && TryParseInteger(ascii, value);
    }
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::size_t digitsStart = i;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
    }
    if (i == digitsStart || i != text.size()) {
        return false;
    }
    std::string plain = negative ? "-" : "";
    plain.append(text.substr(digitsStart));
    std::int32_t result = 0;
    auto [ptr, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), result);
    if (ec != std::errc() || ptr != plain.data() + plain.size()) {
        return false;
    }
    value = result;
    return true;
}

std::int32_t ParseInteger(std::string_view text) {
    std::int32_t value = 0;
    if (!TryParseInteger(text, value)) {
        throw ConversionError("'" + std::string(text) + "' is not a valid integer value");
    }
    return value;
}

bool IsValidFormat(std::string_view format) {
    FormatParts parts;
    return format.empty() || SplitFormat(format, parts);
}

std::string FormatValue(std::string_view format, double value, char decimalSeparator) {
    FormatParts parts;
    if (format.empty() || !SplitFormat(format, parts)) {
        return {};
    }
    // Width and precision have at most two digits: 309 integer digits, a sign, a radix of a few
    // bytes and 99 decimals fit easily.
    char converted[512];
    int length = std::snprintf(converted, sizeof converted, parts.Conversion.c_str(), value);
    if (length < 0 || length >= static_cast<int>(sizeof converted)) {
        return {};
    }
    std::string result;
    AppendLiteral(result, parts.Prefix);
    // printf writes the radix of the process locale, which may be more than one byte: whatever
    // is not part of the number's own characters is that radix.
    bool inRadix = false;
    for (int k = 0; k < length; ++k) {
        char c = converted[k];
        if (IsNumberCharacter(c)) {
            result += c;
            inRadix = false;
        } else if (!inRadix) {
            result += decimalSeparator;
            inRadix = true;
        }
    }
    AppendLiteral(result, parts.Suffix);
    return result;
}

std::string GeneralText(double value, char decimalSeparator) {
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    if (value == 0.0) {
        return "0";
    }
    // d.dddddddddddddde[+-]x: 15 significant digits, rounded, without the locale.
    char buffer[64];
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    std::string_view scientific(buffer, static_cast<std::size_t>(end - buffer));
    std::string result;
    if (scientific.front() == '-') {
        result += '-';
        scientific.remove_prefix(1);
    }
    std::size_t e = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(0, e)) {
        if (c != '.') {
            digits += c;
        }
    }
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());
    int count = static_cast<int>(digits.size());
    if (exponent >= -4 && exponent < 15) {
        if (exponent < 0) {
            result += '0';
            result += decimalSeparator;
            result.append(static_cast<std::size_t>(-exponent - 1), '0');
            result += digits;
        } else if (count <= exponent + 1) {
            result += digits;
            result.append(static_cast<std::size_t>(exponent + 1 - count), '0');
        } else {
            result.append(digits, 0, static_cast<std::size_t>(exponent + 1));
            result += decimalSeparator;
            result.append(digits, static_cast<std::size_t>(exponent + 1));
        }
    } else {
        result += digits[0];
        if (count > 1) {
            result += decimalSeparator;
            result.append(digits, 1);
        }
        result += 'E';
        result += std::to_string(exponent);
    }
    return result;
}

namespace {

constexpr char DigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233"
                              "34353637383940414243444546474849505152535455565758596061626364656667"
                              "6869707172737475767778798081828384858687888990919293949596979899";

constexpr std::uint64_t PowersOfTen[] = {1,
                                         10,
                                         100,
                                         1000,
                                         10000,
                                         100000,
                                         1000000,
                                         10000000,
                                         100000000,
                                         1000000000,
                                         10000000000,
                                         100000000000,
                                         1000000000000,
                                         10000000000000,
                                         100000000000000,
                                         1000000000000000,
                                         10000000000000000,
                                         100000000000000000};

// Decimal digits of 0 < v < 10^17: floor(log10(v)) estimated from its bit length (1233/4096 is
// just above log10(2)) and corrected by one comparison.
int DigitCount(std::uint64_t v) {
    const int estimate = ((64 - std::countl_zero(v)) * 1233) >> 12;
    return estimate + (v >= PowersOfTen[estimate]);
}

// Eight digits of v < 10^8 at p, leading zeros included: four independent pairs.
inline void WriteEightDigits(char* p, std::uint32_t v) {
    const std::uint32_t high = v / 10000, low = v % 10000;
    std::memcpy(p, DigitPairs + 2 * (high / 100), 2);
    std::memcpy(p + 2, DigitPairs + 2 * (high % 100), 2);
    std::memcpy(p + 4, DigitPairs + 2 * (low / 100), 2);
    std::memcpy(p + 6, DigitPairs + 2 * (low % 100), 2);
}

// Seventeen digits of v < 10^17 at p, leading zeros included.
inline void WriteSeventeenDigits(char* p, std::uint64_t v) {
    const std::uint64_t high = v / 100000000;
    p[0] = static_cast<char>('0' + high / 100000000);
    WriteEightDigits(p + 1, static_cast<std::uint32_t>(high % 100000000));
    WriteEightDigits(p + 9, static_cast<std::uint32_t>(v % 100000000));
}

} // namespace

// The digits come from Dragonbox (J. Jeon, "Dragonbox: A New Floating-Point Binary-to-Decimal
// Conversion Algorithm", 2020; Debian's libdragonbox-dev): the shortest decimal that reads back,
// the nearest of those, ties to even, as std::to_chars chooses them. The layout is the one of
// std::to_chars without a format: fixed or scientific, whichever is shorter, fixed on a tie,
// an exponent of at least two digits. Zero, infinities and NaN, and magnitudes of 1e15 and more
// are left to std::to_chars itself: a large integer's fixed form has every digit of the binary
// value (1.2345678901234567e20 is "123456789012345667584"), not the shortest digits and zeros. The
// copies are of fixed sizes, which compile to a few moves; they may write beyond the text, within
// ShortestCharsRoom.
char* ShortestChars(char* first, double value) {
    if (!std::isfinite(value) || value == 0.0)
        return std::to_chars(first, first + ShortestCharsRoom, value).ptr;
    const auto decimal = jkj::dragonbox::to_decimal(value);
    const std::uint64_t significand = decimal.significand;
    const int n = DigitCount(significand);
    const int exponent = decimal.exponent;   // value = significand * 10^exponent
    const int scientific = exponent + n - 1; // value = d.ddd * 10^scientific
    if (scientific >= 15)
        return std::to_chars(first, first + ShortestCharsRoom, value).ptr;

    char* p = first;
    if (decimal.is_negative)
        *p++ = '-';
    char buffer[40] = {};
    WriteSeventeenDigits(buffer, significand);
    const char* digits = buffer + 17 - n;

    const int fixedLength = exponent >= 0     ? n + exponent
                            : scientific >= 0 ? n + 1
                                              : n + 1 - scientific;
    const int scientificLength = n + (n > 1) + 2 + (scientific <= -100 ? 3 : 2);
    if (fixedLength <= scientificLength) {
        if (exponent >= 0) { // an integer below 10^15: the digits, then zeros
            std::memcpy(p, digits, 16);
            std::memcpy(p + n, "0000000000000000", 16);
            return p + n + exponent;
        }
        if (scientific >= 0) { // the integer part, the point, the rest
            std::memcpy(p, digits, 16);
            std::memcpy(p + scientific + 2, digits + scientific + 1, 16);
            p[scientific + 1] = '.';
            return p + n + 1;
        }
        // "0." and the zeros before the first digit: at most three, or scientific is shorter
        std::memcpy(p, "0.00000000000000", 16);
        std::memcpy(p + 1 - scientific, digits, 17);
        return p + 1 - scientific + n;
    }
    p[0] = digits[0];
    p[1] = '.';
    std::memcpy(p + 2, digits + 1, 16);
    p += n > 1 ? n + 1 : 1;
    *p++ = 'e';
    int power = scientific;
    *p++ = power < 0 ? '-' : '+';
    power = power < 0 ? -power : power;
    if (power >= 100) {
        *p++ = static_cast<char>('0' + power / 100);
        power %= 100;
    }
    std::memcpy(p, DigitPairs + 2 * power, 2);
    return p + 2;
}

} // namespace keld
