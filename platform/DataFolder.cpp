// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DataFolder.h"

#include "platform/ProgramFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace keld {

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
    QDir().mkpath(folder);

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
