// SPDX-License-Identifier: GPL-3.0-or-later
// The errors of the file operations and their reasons in words.
#include "platform/FileReasons_p.h"

#include "engine/KeldError.h"
#include "platform/TextFile.h"

#include <cerrno>
#include <system_error>

#ifdef KELD_POSIX_FILES
#include <sys/stat.h>
#endif

namespace keld::file_detail {

void ThrowWriteError(const std::filesystem::path& path, int error) {
    throw FileError("The file '" + PathText(path) +
                    "' could not be written: " + std::generic_category().message(error));
}

void ThrowReadError(const std::filesystem::path& path, const std::string& reason) {
    throw FileError("The file '" + PathText(path) + "' could not be read: " + reason);
}

#ifdef KELD_POSIX_FILES
std::string NotRegularReason(mode_t mode) {
    if (S_ISFIFO(mode)) {
        return "it is a pipe, not a regular file";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "it is a device, not a regular file";
    }
    if (S_ISSOCK(mode)) {
        return "it is a socket, not a regular file";
    }
    return "it is not a regular file";
}

std::string ErrorReason(int error) {
    switch (error) {
    case ENAMETOOLONG:
        return "the name is too long";
    case ENOTDIR:
        return "a part of its path is not a folder";
    case ENOENT:
        return "the folder does not exist";
    case EACCES:
    case EPERM:
        return "permission denied";
    case EROFS:
        return "the file system is read-only";
    case EISDIR:
        return "it is a folder";
    case ELOOP:
        return LinkLoopReason;
    default:
        return std::generic_category().message(error);
    }
}
#endif

#if defined(_WIN32)
std::string WindowsErrorReason(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return "the folder does not exist";
    case ERROR_ACCESS_DENIED:
        return "permission denied";
    case ERROR_FILENAME_EXCED_RANGE:
        return "the name is too long";
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
        return "the name is not valid";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return "another program holds it open";
    case ERROR_WRITE_PROTECT:
        return "the disk is write-protected";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "the disk is full";
    default:
        return "Windows error " + std::to_string(error);
    }
}
#endif

} // namespace keld::file_detail
