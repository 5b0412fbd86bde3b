// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting a text file's content into lines.
#pragma once

#include <string_view>
#include <vector>

namespace keld {

//! The UTF-8 byte-order mark that starts every text file the program writes.
inline constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

//! Calls take(line) for each line of text in order, as SplitLines gives them, without keeping
//! them: a leading UTF-8 byte-order mark skipped, CR LF, LF or CR as line end, no empty line
//! after a final line end.
template <class Take> void ForEachLine(std::string_view text, Take&& take) {
    if (text.starts_with(Utf8ByteOrderMark)) {
        text.remove_prefix(Utf8ByteOrderMark.size());
    }
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        take(text.substr(start, i - start));
        i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    if (start < text.size()) {
        take(text.substr(start));
    }
}

//! The lines of a text, as ForEachLine takes them.
std::vector<std::string_view> SplitLines(std::string_view text);

} // namespace keld
