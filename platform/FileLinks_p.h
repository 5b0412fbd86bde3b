// SPDX-License-Identifier: GPL-3.0-or-later
// Which links a save follows to the file it replaces. Private to platform/.
#pragma once

#include "platform/FileReasons_p.h"

#include <filesystem>
#include <string>

namespace keld::file_detail {

#ifdef KELD_POSIX_FILES
//! Follows every link on path, in any of its components, and puts the path of what it leads to
//! in path, a path without links (path stays as it is when it holds none). A link in a shared
//! folder (sticky and writable by all users, as /tmp) is followed only when it is the user's own
//! or the folder owner's: the rule of the kernel's fs.protected_symlinks, applied here to every
//! component below such a folder, the middle ones as the last, since the kernel may not apply it
//! (fs.protected_symlinks off) and the links read here with readlink would pass it by. Returns
//! false, with the reason, when the links do not end (a loop), one cannot be read, or one may
//! not be followed.
bool ResolveLinks(std::filesystem::path& path, std::string& reason);
#endif

} // namespace keld::file_detail
