// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DataFolder.h"

#include "platform/ProgramFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace keld {

namespace {

//! Creates folder with every missing parent. On POSIX systems each folder made gets the rights
//! 0755 leaves under the user's umask, and always the owner's 0700: never wider than 0755, so
//! that no umask (000 makes mkpath's folders 0777) opens the user's settings to other users'
//! writing, and never closed to the owner. Failures are not reported.
void MakeFolder(const std::filesystem::path& folder) {
#ifdef Q_OS_WIN
    QDir().mkpath(FromFsPath(folder));
#else
    std::filesystem::path made;
    for (const std::filesystem::path& part : folder) {
        made /= part;
        if (::mkdir(made.c_str(), 0755) != 0)
            continue;
        struct stat status {};
        if (::stat(made.c_str(), &status) == 0 && (status.st_mode & S_IRWXU) != S_IRWXU)
            ::chmod(made.c_str(), (status.st_mode & 07777) | S_IRWXU);
    }
#endif
}

} // namespace

QString DocumentsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

bool PrepareDataFolder(const std::filesystem::path& dataFolder, const char* templateName,
                       const QString& executableFolder) {
    const QString folder = FromFsPath(dataFolder);
    // isDir follows links, so a link to a folder counts as the folder.
    if (QFileInfo(folder).isDir())
        return false;
    // A documents folder that the system names but has not made yet is made as well.
    MakeFolder(dataFolder);

    const std::filesystem::path found = FindProgramFile(ToFsPath(executableFolder), templateName);
    if (found.empty())
        return true;
    const QString source = FromFsPath(found);
    const QString target = folder + u'/' + QString::fromUtf8(templateName);
    QFile::remove(target);
    if (QFile::copy(source, target)) {
        // The copy keeps the template's rights; an installed template may be read-only, and
        // the user's copy must stay writable for the preferences dialog.
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
    }
    return true;
}

std::filesystem::path ToFsPath(const QString& path) {
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    const QByteArray encoded = QFile::encodeName(path);
    return std::filesystem::path(std::string(encoded.constData(), encoded.size()));
#endif
}

QString FromFsPath(const std::filesystem::path& path) {
#ifdef Q_OS_WIN
    return QString::fromStdWString(path.wstring());
#else
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
#endif
}

} // namespace keld
