// SPDX-License-Identifier: GPL-3.0-or-later
// Whole text files as the program's own files use them: reading a file of bounded size at once,
// splitting text into lines, quoting CSV fields, and replacing a file through a temporary file so
// that a failed write never leaves a truncated file behind. Every file the program reads or
// writes goes through these. No window toolkit here.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace keld {

//! The UTF-8 byte-order mark that starts every text file the program writes.
inline constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

//! Larger files are refused by ReadFileBytes: far above any settings or history file, small
//! enough that a wrong file costs no noticeable time or memory.
inline constexpr std::size_t MaxTextFileBytes = 4 * 1024 * 1024;

//! A path as UTF-8 text, for messages.
std::string PathText(const std::filesystem::path& path);

//! Reads the whole file into bytes. Returns false when there is no file to read: nothing at
//! path, a folder, or a file that cannot be opened. Throws FileError, naming the file and the
//! reason, when path is something other than a regular file (a pipe, a device, a socket: read
//! without waiting for a writer) or holds more than MaxTextFileBytes bytes, or when reading
//! fails.
bool ReadFileBytes(const std::filesystem::path& path, std::string& bytes);

//! The lines of a text: a leading UTF-8 byte-order mark skipped, CR LF, LF or CR as line end,
//! no empty line after a final line end.
std::vector<std::string_view> SplitLines(std::string_view text);

//! field in double quotes, each double quote in it doubled.
std::string QuoteCsvField(std::string_view field);

//! field as a CSV field: quoted as QuoteCsvField when it holds a character of code 32 or below
//! (blanks and control characters), a comma or a double quote; else as it is.
std::string CsvFieldText(std::string_view field);

//! The path of a name in UTF-8, as the programs take names: the same bytes on POSIX systems,
//! UTF-16 on Windows, whatever the system's code page.
std::filesystem::path PathFromUtf8(std::string_view name);

//! Replaces the file at path by bytes: writes a new temporary file beside it, flushes it to the
//! disk and renames it over path. When path is a link, the file the link leads to is replaced
//! and the link kept; in a shared folder (sticky and writable by all users, as /tmp) only a
//! link of the user or of the folder's owner is followed, as the kernel's fs.protected_symlinks
//! rule has it. The temporary file is created under a random name that nothing at that name
//! can redirect, at most 255 bytes long whatever the length of the file's name, with the owner
//! and permission bits of the file it replaces; temporary files that earlier saves of the same
//! file left behind are removed. Returns false, with nothing changed, when the temporary file
//! cannot be created or renamed over path, and when path is not a regular file that may be
//! written: a file without any write permission bit (chmod 444) stays as it is even for root.
//! Throws FileError, with the temporary file removed and path untouched, when writing or
//! flushing fails.
bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

//! As ReplaceFile above; when it returns false, reason says why in a few English words: "it is
//! a folder", "it is a pipe, not a regular file", "the file is read-only", "permission denied",
//! "the folder is not writable", "the folder does not exist", "the link leads nowhere", "the
//! name is too long", the refused link of a shared folder, or the system's text of the error.
bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes, std::string& reason);

} // namespace keld
