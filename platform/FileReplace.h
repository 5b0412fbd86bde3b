// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a file through a temporary file beside it, so that a failed or killed save never
// leaves a truncated file behind, with the rules for links that lead to the file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace keld {

//! Replaces the file at path by bytes: writes a new temporary file beside it, flushes it to the
//! disk and renames it over path. When path is a link, the file the link leads to is replaced
//! and the link kept; in a shared folder (sticky and writable by all users, as /tmp) only a
//! link of the user or of the folder's owner is followed, as the kernel's fs.protected_symlinks
//! rule has it, whether the link names the file or a folder on its path. The temporary file is
//! created under a random name that nothing at that name can redirect, at most 255 bytes long
//! whatever the length of the file's name, with the owner and permission bits of the file it
//! replaces; temporary files that earlier saves of the same file left behind are removed. Returns
//! false, with nothing changed, when the temporary file cannot be created or renamed over path, and
//! when path is not a regular file that may be written: a file without any write permission bit
//! (chmod 444) stays as it is even for root. Throws FileError, with the temporary file removed and
//! path untouched, when writing or flushing fails.
bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

//! As ReplaceFile above; when it returns false, reason says why in a few English words: "it is
//! a folder", "it is a pipe, not a regular file", "the file is read-only", "permission denied",
//! "the folder is not writable", "the folder does not exist", "the link leads nowhere", "the
//! name is too long", the refused link of a shared folder, or the system's text of the error.
bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes, std::string& reason);

} // namespace keld
