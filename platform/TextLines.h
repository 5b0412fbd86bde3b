// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting a text file's content into lines.
#pragma once

#include <string_view>
#include <vector>

namespace keld {

//! The lines of a text: a leading UTF-8 byte-order mark skipped, CR LF, LF or CR as line end,
//! no empty line after a final line end.
std::vector<std::string_view> SplitLines(std::string_view text);

} // namespace keld
