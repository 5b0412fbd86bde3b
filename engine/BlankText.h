// SPDX-License-Identifier: GPL-3.0-or-later
// What the program's readers take for blank: in the history, the settings files and the
// preferences alike.
#pragma once

#include <string_view>

namespace keld {

//! A blank byte: a space, a tab, a line end or another control character (code 32 or below).
constexpr bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

//! text without blanks at either end: blank bytes (IsBlank) and the white space of Unicode in
//! UTF-8 (U+0085, U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F and the
//! ideographic space U+3000 that a Japanese input method types).
std::string_view TrimBlanks(std::string_view text);

//! Whether text is empty once TrimBlanks has taken its blanks.
inline bool IsBlankText(std::string_view text) {
    return TrimBlanks(text).empty();
}

} // namespace keld
