// SPDX-License-Identifier: GPL-3.0-or-later
// The user's documents folder without the window toolkit, for the command-line calculator: the
// same folder that the windowed program finds, by the freedesktop.org rule on Linux and other
// Unix systems and by the system's own call elsewhere.
#pragma once

#include <filesystem>

namespace keld {

//! The user's documents folder, without a trailing separator; empty when the system names none.
//! Linux and Unix: the XDG_DOCUMENTS_DIR line of user-dirs.dirs in $XDG_CONFIG_HOME (taken only
//! when absolute, else ~/.config), the last such line counting, surrounding quotes removed and a
//! leading "$HOME" replaced by the home folder; without such a line, the home folder followed
//! by "/Documents". The home folder is $HOME cleaned of "." and ".." parts and a trailing
//! separator ("/" when $HOME is empty). Windows: the shell's personal folder. macOS: ~/Documents.
std::filesystem::path XdgDocumentsFolder();

#ifdef _WIN32
//! The user's roaming application-data folder (%APPDATA%, the shell's known folder), without a
//! trailing separator; empty when the system names none.
std::filesystem::path RoamingAppDataFolder();
#endif

} // namespace keld
