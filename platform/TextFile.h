// SPDX-License-Identifier: GPL-3.0-or-later
// Whole text files as the program's own files use them: paths as UTF-8 names, and (each in a
// file of its own) reading a file of bounded size at once (BoundedRead.h), splitting text into
// lines (TextLines.h), quoting CSV fields (CsvField.h), and replacing a file through a temporary
// file so that a failed write never leaves a truncated file behind (FileReplace.h). Every file
// the program reads or writes goes through these. No window toolkit here.
#pragma once

#include "platform/BoundedRead.h"
#include "platform/CsvField.h"
#include "platform/FileReplace.h"
#include "platform/TextLines.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace keld {

//! A path as UTF-8 text, for messages.
std::string PathText(const std::filesystem::path& path);

//! The path of a name in UTF-8, as the programs take names: the same bytes on POSIX systems,
//! UTF-16 on Windows, whatever the system's code page.
std::filesystem::path PathFromUtf8(std::string_view name);

} // namespace keld
