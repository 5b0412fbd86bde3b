// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting text into lines.
#include "platform/TextLines.h"

namespace keld {

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    ForEachLine(text, [&lines](std::string_view line) { lines.push_back(line); });
    return lines;
}

} // namespace keld
