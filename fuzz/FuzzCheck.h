// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the fuzz targets: the input as bytes, and the report of a broken property. A broken
// property aborts, which libFuzzer records as a crash with its input and the replay driver as a
// failed test.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace keld::fuzz {

inline std::string_view InputText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline bool IsAscii(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

//! The bytes of text as the body of a C string literal: printable ASCII as it is, quotes and
//! backslashes escaped, every other byte as \xHH.
inline std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        }
    }
    return out;
}

//! Reports that property does not hold, with what shows it, and aborts.
[[noreturn]] inline void Fail(std::string_view property, std::string_view detail) {
    std::fprintf(stderr, "\n*** fuzz property broken: %.*s\n%.*s\n\n",
                 static_cast<int>(property.size()), property.data(),
                 static_cast<int>(detail.size()), detail.data());
    std::fflush(stderr);
    std::abort();
}

} // namespace keld::fuzz
