// SPDX-License-Identifier: GPL-3.0-or-later
// CSV fields as the history and the sweep tables write them.
#pragma once

#include <string>
#include <string_view>

namespace keld {

//! field in double quotes, each double quote in it doubled.
std::string QuoteCsvField(std::string_view field);

//! field as a CSV field: quoted as QuoteCsvField when it holds a character of code 32 or below
//! (blanks and control characters), a comma or a double quote; else as it is.
std::string CsvFieldText(std::string_view field);

} // namespace keld
