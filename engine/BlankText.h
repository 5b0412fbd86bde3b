// SPDX-License-Identifier: GPL-3.0-or-later
// What the program's readers take for blank, in one place: the history, the settings files, the
// language file and the preferences' entries.
#pragma once

#include <string_view>

namespace keld {

//! A blank byte of a file's line: a space, a tab, a line end or another control character (code
//! 32 or below).
constexpr bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

//! What counts as blank at the ends of a text: the white space of Unicode (tab, line ends,
//! space, U+0085, U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F and the
//! ideographic space U+3000 that a Japanese input method types), as an entry typed in a window
//! is trimmed; for the lines of a file, its other control characters too (IsBlank).
enum class Blanks { WhiteSpace, WhiteSpaceAndControls };

//! text without blanks at either end.
std::string_view TrimBlanks(std::string_view text, Blanks blanks);

//! Whether text is empty once TrimBlanks has taken its blanks.
inline bool IsBlankText(std::string_view text, Blanks blanks) {
    return TrimBlanks(text, blanks).empty();
}

} // namespace keld
