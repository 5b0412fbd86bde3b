// SPDX-License-Identifier: GPL-3.0-or-later
// Blank texts.
#include "engine/BlankText.h"

#include <algorithm>
#include <array>

namespace keld {

namespace {

//! The white-space characters of Unicode in ASCII.
constexpr std::string_view AsciiWhiteSpace = "\t\n\v\f\r ";

//! The white-space characters of Unicode above ASCII, in UTF-8. Each begins with a lead byte,
//! so that one found at an end of a UTF-8 text is a whole character there.
constexpr std::array<std::string_view, 19> UnicodeWhiteSpace = {
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81",
    "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86",
    "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8",
    "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80"};

//! The size of the blank that text starts (front) or ends with; 0 when none.
std::size_t BlankAt(std::string_view text, bool front, Blanks blanks) {
    if (text.empty()) {
        return 0;
    }
    const char end = front ? text.front() : text.back();
    if (blanks == Blanks::WhiteSpaceAndControls
            ? IsBlank(end)
            : AsciiWhiteSpace.find(end) != std::string_view::npos) {
        return 1;
    }
    const auto space = std::find_if(UnicodeWhiteSpace.begin(), UnicodeWhiteSpace.end(),
                                    [text, front](std::string_view s) {
                                        return front ? text.starts_with(s) : text.ends_with(s);
                                    });
    return space == UnicodeWhiteSpace.end() ? 0 : space->size();
}

} // namespace

std::string_view TrimBlanks(std::string_view text, Blanks blanks) {
    while (const std::size_t size = BlankAt(text, true, blanks)) {
        text.remove_prefix(size);
    }
    while (const std::size_t size = BlankAt(text, false, blanks)) {
        text.remove_suffix(size);
    }
    return text;
}

} // namespace keld
