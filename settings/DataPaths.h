// SPDX-License-Identifier: GPL-3.0-or-later
// Where the user's files live: the data folder "KELD-2" in the documents folder, with the
// settings file and the history file in it. The window and keld-calc find them by this one
// function.
#pragma once

#include <filesystem>

namespace keld {

inline constexpr char DataFolderName[] = "KELD-2";
inline constexpr char ConfigFileName[] = "config.txt";
inline constexpr char HistoryFileName[] = "history.txt";

//! The user's files; all empty when there is no documents folder.
struct RDataPaths {
    std::filesystem::path Documents;   //!< the documents folder; empty when the system names none
    std::filesystem::path Folder;      //!< the data folder KELD-2 in it
    std::filesystem::path ConfigFile;  //!< config.txt in the data folder
    std::filesystem::path HistoryFile; //!< history.txt in the data folder
};

//! The data folder of documents and its two files; all empty when documents is empty (a path
//! formed from no folder would name a file in the working folder).
RDataPaths DataPathsIn(const std::filesystem::path& documents);

} // namespace keld
