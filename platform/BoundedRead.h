// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a whole file of bounded size at once, without waiting on a pipe or a device.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace keld {

//! Larger files are refused by ReadFileBytes: far above any settings or history file, small
//! enough that a wrong file costs no noticeable time or memory.
inline constexpr std::size_t MaxTextFileBytes = 4 * 1024 * 1024;

//! Reads the whole file into bytes. Returns false when there is no file to read: nothing at
//! path (a link that leads nowhere included) or a folder. Throws FileError, naming the file and
//! the reason, when what is at path cannot be opened (no right, a loop of links, too many files
//! open), is something other than a regular file (a pipe, a device, a socket: read without
//! waiting for a writer) or holds more than MaxTextFileBytes bytes, or when reading fails.
bool ReadFileBytes(const std::filesystem::path& path, std::string& bytes);

} // namespace keld
