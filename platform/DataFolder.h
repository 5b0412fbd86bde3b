// The user's data folder "KELD-2" in the documents folder, the files that live in it, and the
// first-run step that creates it with a copy of the template configuration file.
#pragma once

#include <QCoreApplication>
#include <QString>

#include <filesystem>

namespace keld {

//! The user's documents folder as the system reports it, without a trailing separator; empty
//! when the system reports none.
QString DocumentsFolder();

//! documentsPath followed by "/KELD-2". The path is formed the same way when documentsPath is
//! empty.
QString DataFolderPath(const QString& documentsPath);
//! "config.txt" in the data folder of documentsPath.
std::filesystem::path ConfigFilePath(const QString& documentsPath);
//! "history.txt" in the data folder of documentsPath.
std::filesystem::path HistoryFilePath(const QString& documentsPath);

//! First run: when the data folder of documentsPath does not exist (a link to a folder counts
//! as existing), creates it, with any missing parent, and then copies the template "config.txt"
//! that FindProgramFile finds for executableFolder (beside it, or in ../share/keld-2) into it,
//! replacing a file of that name. Nothing is copied when the data folder existed. Failures are
//! not reported. Returns true when the data folder did not exist before.
bool PrepareDataFolder(const QString& documentsPath,
                       const QString& executableFolder = QCoreApplication::applicationDirPath());

//! A Qt path as a path of the standard library (UTF-16 on Windows, the file-name encoding
//! elsewhere).
std::filesystem::path ToFsPath(const QString& path);
//! A path of the standard library as a Qt path; the inverse of ToFsPath.
QString FromFsPath(const std::filesystem::path& path);

} // namespace keld
