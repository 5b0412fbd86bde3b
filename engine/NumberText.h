// SPDX-License-Identifier: GPL-3.0-or-later
// Number texts shared by every subsystem: reading typed numbers, applying the user-editable
// display formats safely, and the 15-digit general form used by the clipboard and the settings.
// The decimal separator is always passed in; nothing here reads or caches a locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace keld {

//! Reads a decimal floating-point number: optional blanks, optional sign ('+' or '-'), digits
//! with at most one decimal separator (at least one digit in all), an optional exponent ('e' or
//! 'E', optional sign, one or more digits), optional blanks. Nothing else: no group separators,
//! no hex, no inf or nan. A value that overflows a double is not a number. Full-width digits,
//! signs, full stop, comma, e/E and the ideographic space (as a Japanese input method types
//! them) read as their ASCII forms. Returns false and leaves value untouched when the text is
//! not a number.
inline bool TryParseNumber(std::string_view text, char decimalSeparator, double& value);

//! As TryParseNumber; throws ConversionError "'<text>' is not a valid floating point value".
double ParseNumber(std::string_view text, char decimalSeparator);

//! Reads a signed 32-bit decimal integer: optional leading blanks, optional sign, digits,
//! nothing after them. Out of range is not a number. Full-width forms read as TryParseNumber
//! reads them.
bool TryParseInteger(std::string_view text, std::int32_t& value);

//! text in ASCII as the number readers take it: full-width digits, signs, full stop, comma and
//! e/E, and the ideographic space (as a Japanese input method types them) as their
//! compatibility mappings give them, ASCII as it is. False when text holds any other non-ASCII
//! character.
bool AsciiNumberText(std::string_view text, std::string& ascii);

//! As TryParseInteger; throws ConversionError "'<text>' is not a valid integer value".
std::int32_t ParseInteger(std::string_view text);

//! True when format is empty, or is literal text with exactly one conversion
//! %[flags][width][.precision][l|L]c, c one of e E f F g G, flags from "-+ 0#", width and
//! precision of at most two digits each, plus any number of "%%". Everything else is invalid.
//! The length modifier changes nothing: the value is always converted as a double.
bool IsValidFormat(std::string_view format);

//! Applies a display format to one value with printf conventions (exponent of at least two
//! digits), the decimal separator put in place of the point of the converted number. An empty
//! or invalid format gives an empty text: an invalid format is never handed to printf.
std::string FormatValue(std::string_view format, double value, char decimalSeparator);

//! General form with 15 significant digits: the value rounded to 15 significant digits, trailing
//! zeros and a trailing separator removed; fixed notation when 0.0001 <= |value| < 1e15 (and
//! for 0), otherwise d.ddd "E" [-] exponent with no plus sign and no leading zeros
//! (0.00001234 -> "1.234E-5", 1.5e20 -> "1.5E20").
std::string GeneralText(double value, char decimalSeparator);

//! The bytes ShortestChars may write at first: its text and scratch beyond the text's end.
inline constexpr std::size_t ShortestCharsRoom = 48;

//! The shortest text that reads back as exactly value, as std::to_chars(first, last, value)
//! writes it ("300", "0.1", "1e-05", "-1.7976931348623157e+308", "inf"), at first; returns the
//! end of the text. first must have ShortestCharsRoom bytes; those after the end may change.
char* ShortestChars(char* first, double value);

namespace detail {

//! Powers of ten that are exact doubles.
inline constexpr double ExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

//! TryParseNumber of every text its inline part leaves: blanks, exponents, more than 15 digits,
//! full-width forms and whatever is not a number.
bool TryParseNumberText(std::string_view text, char decimalSeparator, double& value);

} // namespace detail

// The common case inline, read on every keystroke and for every input of a calculation: a sign,
// at most 15 digits with at most one separator, nothing else.
inline bool TryParseNumber(std::string_view text, char decimalSeparator, double& value) {
    const char* p = text.data();
    const char* const end = p + text.size();
    if (p != end) {
        const bool negative = *p == '-';
        p += negative || *p == '+';
        const char* const first = p;
        std::uint64_t mantissa = 0;
        unsigned digit = 0;
        while (p != end && (digit = static_cast<unsigned char>(*p) - unsigned{'0'}) < 10) {
            mantissa = mantissa * 10 + digit;
            ++p;
        }
        const char* separator = end;
        if (p != end && *p == decimalSeparator) {
            separator = p++;
            while (p != end && (digit = static_cast<unsigned char>(*p) - unsigned{'0'}) < 10) {
                mantissa = mantissa * 10 + digit;
                ++p;
            }
        }
        const auto digits = (p - first) - (separator != end);
        if (p == end && digits > 0 && digits <= 15) {
            // Both the mantissa and the power of ten are exact, so one quotient is correctly
            // rounded.
            double result = static_cast<double>(static_cast<std::int64_t>(mantissa));
            if (separator != end)
                result /= detail::ExactPowersOfTen[end - separator - 1];
            value = negative ? -result : result;
            return true;
        }
    }
    return detail::TryParseNumberText(text, decimalSeparator, value);
}

} // namespace keld
