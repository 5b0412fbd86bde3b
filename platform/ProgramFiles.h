// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own files (the template settings file, the documents): found beside the
// executable in the build tree and in a flat Windows folder, and in the program's shared folder
// of the prefix it is installed under. No window toolkit here.
#pragma once

#include <filesystem>
#include <string_view>

namespace keld {

//! The file names of the two documents: the user manual and the technical report.
inline constexpr std::u8string_view ManualDocumentName = u8"KELD_Manual.PDF";
inline constexpr std::u8string_view TechnicalReportDocumentName = u8"物性値.PDF";
//! The technical report in English, for the English interface.
inline constexpr std::u8string_view TechnicalReportEnglishDocumentName = u8"KELD_Report_en.PDF";

//! The folder that holds the running executable, links resolved; empty when the system does not
//! tell. Linux: /proc/self/exe; Windows: GetModuleFileNameW; macOS: _NSGetExecutablePath.
std::filesystem::path ExecutableFolder();

//! The program's own file name: executableFolder/name when that is a file (the build tree),
//! else executableFolder/../share/keld-2/name when that is a file (installed under a prefix);
//! empty when neither is or executableFolder is empty. Links to files count as files.
std::filesystem::path FindProgramFile(const std::filesystem::path& executableFolder,
                                      std::string_view name);

//! A document of the program (the manual, the technical report), found as FindProgramFile finds
//! its files: beside the executable, else in ../share/keld-2. Not in the documentation folder
//! share/doc/keld-2, which a system may leave out (Debian links the documents there). The name
//! is a path so that a name outside ASCII ("物性値.PDF") keeps its characters everywhere.
std::filesystem::path FindDocumentFile(const std::filesystem::path& executableFolder,
                                       const std::filesystem::path& name);

} // namespace keld
