// SPDX-License-Identifier: GPL-3.0-or-later
// The user's documents folder, the first-run step that creates the data folder with a copy of
// the template settings file, and paths between Qt and the standard library.
#pragma once

#include <QCoreApplication>
#include <QString>

#include <filesystem>

namespace keld {

//! The user's documents folder as the system reports it, without a trailing separator; empty
//! when the system reports none.
QString DocumentsFolder();

//! First run: when dataFolder does not exist (a link to a folder counts as existing), creates
//! it, with any missing parent (on POSIX systems 0700 and what the umask leaves of 0755: never
//! wider than 0755), and then copies the template templateName that FindProgramFile
//! finds for executableFolder (beside it, or in ../share/keld-2) into it, replacing a file of
//! that name. Nothing is copied when the data folder existed. Failures are not reported.
//! Returns true when the data folder did not exist before.
bool PrepareDataFolder(const std::filesystem::path& dataFolder, const char* templateName,
                       const QString& executableFolder = QCoreApplication::applicationDirPath());

//! A Qt path as a path of the standard library (UTF-16 on Windows, the file-name encoding
//! elsewhere).
std::filesystem::path ToFsPath(const QString& path);
//! A path of the standard library as a Qt path; the inverse of ToFsPath.
QString FromFsPath(const std::filesystem::path& path);

} // namespace keld
