// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target of the number reader: TryParseNumber with '.' and with ',' as the decimal
// separator, and TryParseInteger. Any input: no crash, an accepted number is finite and a refused
// one leaves the value untouched. Plain ASCII input: accepted exactly when it has the documented
// shape (and does not overflow), with the value strtod / strtoll give for it. Input with other
// bytes is only run, since the reader may take full-width digits and signs as their ASCII forms.
#include "engine/NumberText.h"
#include "fuzz/FuzzCheck.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using keld::fuzz::Escaped;
using keld::fuzz::Fail;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string Describe(std::string_view text, char separator) {
    return "text \"" + Escaped(text) + "\", separator '" + separator + "'";
}

//! The number text should be read as, independently of the reader: blanks, a sign, digits with at
//! most one separator (one digit at least), an exponent with at least one digit, blanks; then
//! strtod on the same characters with '.' for the separator. Empty for text of another shape and
//! for a value that overflows.
std::optional<double> ReferenceNumber(std::string_view text, char separator) {
    text = TrimBlanks(text);
    std::string plain;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        plain += text[i++];
    }
    int digits = 0;
    bool hadSeparator = false;
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i])) {
            plain += text[i];
            ++digits;
        } else if (text[i] == separator && !hadSeparator) {
            plain += '.';
            hadSeparator = true;
        } else {
            break;
        }
    }
    if (digits == 0) {
        return std::nullopt;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        plain += text[i++];
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            plain += text[i++];
        }
        const std::size_t exponentStart = i;
        while (i < text.size() && IsDigit(text[i])) {
            plain += text[i++];
        }
        if (i == exponentStart) {
            return std::nullopt;
        }
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    errno = 0;
    char* stop = nullptr;
    const double value = std::strtod(plain.c_str(), &stop);
    if (stop != plain.c_str() + plain.size()) {
        Fail("the reference reads the whole number", "strtod stopped early in \"" + plain + "\"");
    }
    if (errno == ERANGE && std::isinf(value)) {
        return std::nullopt; // an overflow is not a number
    }
    return value;
}

//! As ReferenceNumber for a signed 32-bit integer: leading blanks, a sign, digits, nothing else.
std::optional<std::int32_t> ReferenceInteger(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    std::string plain;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        plain += text[i++];
    }
    const std::size_t digitsStart = i;
    while (i < text.size() && IsDigit(text[i])) {
        plain += text[i++];
    }
    if (i == digitsStart || i != text.size()) {
        return std::nullopt;
    }
    errno = 0;
    const long long value = std::strtoll(plain.c_str(), nullptr, 10);
    if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

void CheckNumber(std::string_view text, char separator) {
    // A value no reading produces: a NaN with a payload of its own.
    const double untouched = std::bit_cast<double>(std::uint64_t{0x7FF4'2424'2424'2424});
    double value = untouched;
    const bool accepted = keld::TryParseNumber(text, separator, value);
    if (!accepted &&
        std::bit_cast<std::uint64_t>(value) != std::bit_cast<std::uint64_t>(untouched)) {
        Fail("a refused number leaves the value untouched", Describe(text, separator));
    }
    if (accepted && !std::isfinite(value)) {
        Fail("an accepted number is finite", Describe(text, separator));
    }
    if (!keld::fuzz::IsAscii(text)) {
        return;
    }
    const std::optional<double> expected = ReferenceNumber(text, separator);
    if (accepted != expected.has_value()) {
        Fail(accepted ? "only text of the number shape is accepted"
                      : "text of the number shape is accepted",
             Describe(text, separator));
    }
    if (accepted &&
        std::bit_cast<std::uint64_t>(value) != std::bit_cast<std::uint64_t>(*expected)) {
        char values[96];
        std::snprintf(values, sizeof values, "read %.17g, strtod %.17g", value, *expected);
        Fail("the value read is strtod's", Describe(text, separator) + ": " + values);
    }
}

void CheckInteger(std::string_view text) {
    std::int32_t value = 0;
    const bool accepted = keld::TryParseInteger(text, value);
    if (!keld::fuzz::IsAscii(text)) {
        return;
    }
    const std::optional<std::int32_t> expected = ReferenceInteger(text);
    if (accepted != expected.has_value()) {
        Fail(accepted ? "only text of the integer shape within 32 bits is accepted"
                      : "text of the integer shape within 32 bits is accepted",
             "text \"" + Escaped(text) + "\"");
    }
    if (accepted && value != *expected) {
        Fail("the integer read is strtoll's", "text \"" + Escaped(text) + "\": read " +
                                                  std::to_string(value) + ", strtoll " +
                                                  std::to_string(*expected));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = keld::fuzz::InputText(data, size);
    CheckNumber(text, '.');
    CheckNumber(text, ',');
    CheckInteger(text);
    return 0;
}
