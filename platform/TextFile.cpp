// SPDX-License-Identifier: GPL-3.0-or-later
// Whole text files: bounded reading, line splitting, CSV fields and replacing a file through a
// temporary file.
#include "platform/TextFile.h"

#include "engine/KeldError.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <random>
#include <system_error>

#if defined(_WIN32)
#include <windows.h>
// The system's own ReplaceFile (a macro for ReplaceFileW) is not ours.
#undef ReplaceFile
#endif
#if defined(__unix__) || defined(__APPLE__)
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#define KELD_POSIX_FILES 1
#endif

namespace keld {

namespace {

[[noreturn]] void ThrowWriteError(const std::filesystem::path& path, int error) {
    throw FileError("The file '" + PathText(path) +
                    "' could not be written: " + std::generic_category().message(error));
}

[[noreturn]] void ThrowReadError(const std::filesystem::path& path, const std::string& reason) {
    throw FileError("The file '" + PathText(path) + "' could not be read: " + reason);
}

constexpr const char* ReadOnlyReason = "the file is read-only";
constexpr const char* LinkLoopReason = "the links lead round in a loop";

std::string TooLargeReason() {
    return "it is larger than " + std::to_string(MaxTextFileBytes / (1024 * 1024)) + " MiB";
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
#endif

// ---- replacing a file -------------------------------------------------------------------
//
// A save writes a temporary file ".<name>.XXXXXX.tmp" beside the file it replaces (XXXXXX random
// letters and digits), created exclusively, so that nothing planted at a known name is ever
// written through, and renames it over the file. The temporary file is locked (flock) while
// the save runs; a later save removes the unlocked ones, which saves killed half way left.
// A name too long to take the twelve added bytes is cut in the temporary file's name.

constexpr std::string_view TemporaryLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t TemporaryRandomLength = 6;
constexpr std::string_view TemporarySuffix = ".tmp";
//! The longest name of a file: 255 bytes on Linux (NAME_MAX) and the BSDs, 255 UTF-16 units on
//! Windows, which a name of as many UTF-8 bytes never exceeds.
constexpr std::size_t MaxNameBytes = 255;
constexpr std::size_t MaxTemporaryPrefix =
    MaxNameBytes - 2 - TemporaryRandomLength - TemporarySuffix.size();

//! The part of name that its temporary files' names repeat: all of it when it is short enough,
//! else as many bytes as fit, cut before a character, not inside one (UTF-8).
std::string_view TemporaryPrefix(std::string_view name) {
    if (name.size() <= MaxTemporaryPrefix) {
        return name;
    }
    std::size_t end = MaxTemporaryPrefix;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) {
        --end;
    }
    return name.substr(0, end);
}

std::string TemporaryName(std::string_view prefix) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> letter(0, TemporaryLetters.size() - 1);
    std::string text = "." + std::string(prefix) + ".";
    for (std::size_t k = 0; k < TemporaryRandomLength; ++k) {
        text += TemporaryLetters[letter(random)];
    }
    return text + std::string(TemporarySuffix);
}

#if defined(_WIN32)
//! Why a call on a file failed with the system's error, in our own words for the usual ones.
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

#ifdef KELD_POSIX_FILES
bool IsTemporaryName(std::string_view entry, std::string_view prefix) {
    const std::size_t randomStart = 1 + prefix.size() + 1;
    if (entry.size() != randomStart + TemporaryRandomLength + TemporarySuffix.size() ||
        entry[0] != '.' || entry.substr(1, prefix.size()) != prefix ||
        entry[randomStart - 1] != '.' || !entry.ends_with(TemporarySuffix)) {
        return false;
    }
    const std::string_view random = entry.substr(randomStart, TemporaryRandomLength);
    return std::all_of(random.begin(), random.end(),
                       [](char c) { return TemporaryLetters.find(c) != std::string_view::npos; });
}
#endif

#ifdef KELD_POSIX_FILES
//! Closes fd (unless -1), removes the half-written file and reports the error.
[[noreturn]] void AbandonNewFile(int fd, const std::filesystem::path& path, int error) {
    if (fd >= 0) {
        ::close(fd);
    }
    ::unlink(path.c_str());
    ThrowWriteError(path, error);
}

//! Why a call on a file failed with error, in our own words where the system's say less.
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

//! A link in a shared folder (sticky and writable by all users, as /tmp) is followed only when
//! it is the user's own or the folder owner's: the rule of the kernel's fs.protected_symlinks,
//! which the links read here with readlink would pass by. Without it, any user could aim a
//! save of another (of root) at any file through a link of the right name.
bool MayFollowLink(const std::filesystem::path& link, const struct stat& linkStatus,
                   std::string& reason) {
    if (linkStatus.st_uid == ::geteuid()) {
        return true;
    }
    const std::filesystem::path folder = link.parent_path().empty() ? "." : link.parent_path();
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) {
        reason = ErrorReason(errno);
        return false;
    }
    if ((status.st_mode & S_ISVTX) == 0 || (status.st_mode & S_IWOTH) == 0 ||
        status.st_uid == linkStatus.st_uid) {
        return true;
    }
    reason = "the link '" + PathText(link) + "' in the shared folder '" + PathText(folder) +
             "' belongs to another user and is not followed";
    return false;
}

//! Follows path while it names a link. Returns false, with the reason, when the links do not
//! end (a loop), one cannot be read, or one may not be followed (MayFollowLink).
bool ResolveLinks(std::filesystem::path& path, std::string& reason) {
    constexpr int MaxLinks = 40; // as the kernel follows them
    for (int k = 0; k < MaxLinks; ++k) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return true;
        }
        if (!MayFollowLink(path, status, reason)) {
            return false;
        }
        std::error_code error;
        std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) {
            reason = ErrorReason(error.value());
            return false;
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    reason = LinkLoopReason;
    return false;
}

//! A file may be replaced when it is a regular file that has a write permission bit and that
//! the user may write. The bits are tested on their own: root passes every access test, yet a
//! file made read-only (chmod 444) is meant to stay as it is. Returns false with the reason.
bool MayReplace(const std::filesystem::path& path, const struct stat& status, std::string& reason) {
    if (S_ISDIR(status.st_mode)) {
        reason = "it is a folder";
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        reason = NotRegularReason(status.st_mode);
        return false;
    }
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        reason = ReadOnlyReason;
        return false;
    }
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        reason = ErrorReason(errno);
        return false;
    }
    return true;
}

//! Removes the temporary files of earlier saves in folder of a name that begins with prefix
//! (TemporaryPrefix): regular files of this user, named by the pattern, that no running save
//! holds locked. Links are never followed.
void RemoveLeftovers(const std::filesystem::path& folder, std::string_view prefix) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) {
        return;
    }
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTemporaryName(entry->d_name, prefix)) {
            continue;
        }
        struct stat named {};
        if (::fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(named.st_mode) || named.st_uid != ::geteuid()) {
            continue;
        }
        int fd = ::openat(dirFd, entry->d_name,
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        struct stat opened {};
        if (::fstat(fd, &opened) == 0 && opened.st_dev == named.st_dev &&
            opened.st_ino == named.st_ino && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::unlinkat(dirFd, entry->d_name, 0);
        }
        ::close(fd);
    }
    ::closedir(dir);
}

//! Creates, locks and opens for writing a new temporary file of prefix (TemporaryPrefix) in
//! folder, with the owner and mode of replaced when given. Returns its descriptor, or -1 with
//! the error (errno) when none can be made.
int CreateTemporaryFile(const std::filesystem::path& folder, std::string_view prefix,
                        const struct stat* replaced, std::filesystem::path& temporary, int& error) {
    constexpr int Attempts = 100;
    error = EEXIST;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        temporary = folder / TemporaryName(prefix);
        // A new file gets the user's usual rights (the umask applies); a replacement starts
        // private and takes the rights of the file it replaces before anything is written.
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        replaced != nullptr ? 0600 : 0666);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue;
            }
            error = errno;
            return -1;
        }
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        // A save cleaning up may have taken the file for a leftover before it was locked.
        struct stat status {};
        if (::fstat(fd, &status) != 0 || status.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        if (replaced != nullptr) {
            // Keeps the owner when root saves a user's file; a user cannot give a file away,
            // and then the file is theirs.
            if (replaced->st_uid != status.st_uid || replaced->st_gid != status.st_gid) {
                [[maybe_unused]] int ignored = ::fchown(fd, replaced->st_uid, replaced->st_gid);
            }
            if (::fchmod(fd, replaced->st_mode & 07777) != 0) {
                AbandonNewFile(fd, temporary, errno);
            }
        }
        return fd;
    }
    return -1;
}

//! Writes bytes to fd and flushes them to the disk; on failure throws FileError, with the file
//! removed.
void WriteAndSync(int fd, const std::filesystem::path& path, std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            AbandonNewFile(fd, path, errno);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (::fsync(fd) != 0) {
        AbandonNewFile(fd, path, errno);
    }
}

void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd); // makes the rename itself durable; a failure here loses nothing written
        ::close(fd);
    }
}
#endif

} // namespace

std::filesystem::path PathFromUtf8(std::string_view name) {
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

std::string PathText(const std::filesystem::path& path) {
    std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

bool ReadFileBytes(const std::filesystem::path& path, std::string& bytes) {
#ifdef KELD_POSIX_FILES
    // O_NONBLOCK: opening a pipe without a writer must not wait for one. It changes nothing for
    // a regular file, the only kind read.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        ThrowReadError(path, std::generic_category().message(error));
    }
    if (S_ISDIR(status.st_mode)) {
        ::close(fd);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        ThrowReadError(path, NotRegularReason(status.st_mode));
    }
    if (static_cast<std::uintmax_t>(status.st_size) > MaxTextFileBytes) {
        ::close(fd);
        ThrowReadError(path, TooLargeReason());
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK); // a file reads as any other
    // The size is only a hint: the file may grow while it is read, and files of the system
    // report none. One byte past the limit shows that it is too large.
    std::string content(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t filled = 0;
    while (true) {
        if (filled == content.size()) {
            if (content.size() > MaxTextFileBytes) {
                ::close(fd);
                ThrowReadError(path, TooLargeReason());
            }
            content.resize(
                std::min(std::max<std::size_t>(2 * content.size(), 4096), MaxTextFileBytes + 1));
        }
        ssize_t got = ::read(fd, content.data() + filled, content.size() - filled);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            ::close(fd);
            ThrowReadError(path, std::generic_category().message(error));
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    ::close(fd);
    content.resize(filled);
    bytes = std::move(content);
    return true;
#else
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status) || std::filesystem::is_directory(status)) {
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        ThrowReadError(path, "it is not a regular file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::string content(MaxTextFileBytes + 1, '\0');
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    if (in.bad()) {
        ThrowReadError(path, "reading failed");
    }
    content.resize(static_cast<std::size_t>(in.gcount()));
    if (content.size() > MaxTextFileBytes) {
        ThrowReadError(path, TooLargeReason());
    }
    bytes = std::move(content);
    return true;
#endif
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    if (text.starts_with(Utf8ByteOrderMark)) {
        text.remove_prefix(Utf8ByteOrderMark.size());
    }
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.push_back(text.substr(start, i - start));
        i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    if (start < text.size()) {
        lines.push_back(text.substr(start));
    }
    return lines;
}

bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes) {
    std::string reason;
    return ReplaceFile(path, bytes, reason);
}

bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes, std::string& reason) {
#ifdef KELD_POSIX_FILES
    std::filesystem::path target = path;
    if (!ResolveLinks(target, reason)) {
        return false;
    }
    struct stat existing {};
    const bool exists = ::lstat(target.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT) {
        reason = ErrorReason(errno);
        return false;
    }
    if (exists && !MayReplace(target, existing, reason)) {
        return false;
    }
    const std::filesystem::path folder = target.parent_path();
    const std::string name = target.filename().string();
    const std::string_view prefix = TemporaryPrefix(name);
    RemoveLeftovers(folder, prefix);
    std::filesystem::path temporary;
    int error = 0;
    int fd = CreateTemporaryFile(folder, prefix, exists ? &existing : nullptr, temporary, error);
    if (fd < 0) {
        if (error == ENOENT && target != path) {
            reason = "the link leads nowhere";
        } else if (error == EACCES || error == EPERM) {
            reason = "the folder is not writable";
        } else if (error == EEXIST) {
            reason = "no free name for a temporary file";
        } else {
            reason = ErrorReason(error);
        }
        return false;
    }
    WriteAndSync(fd, temporary, bytes);
    // The lock stays on a second descriptor until the rename, so that the close, which reports
    // what some file systems keep until then, can be checked first.
    const int lock = ::dup(fd);
    if (::close(fd) != 0) {
        AbandonNewFile(lock, temporary, errno);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        reason = ErrorReason(errno);
        ::unlink(temporary.c_str());
        if (lock >= 0) {
            ::close(lock);
        }
        return false;
    }
    if (lock >= 0) {
        ::close(lock);
    }
    SyncFolder(folder);
    return true;
#elif defined(_WIN32)
    // The temporary file is created new (CREATE_NEW: nothing planted at its name is written
    // through), written through to the disk, and moved over the file with MOVEFILE_WRITE_THROUGH.
    // A read-only file stays as it is. All names are UTF-16.
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        reason = "it is a folder";
        return false;
    }
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        reason = ReadOnlyReason;
        return false;
    }
    const std::filesystem::path folder = path.parent_path();
    const std::string name = PathText(path.filename());
    std::filesystem::path temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = folder / PathFromUtf8(TemporaryName(TemporaryPrefix(name)));
        file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
        const DWORD failure = file == INVALID_HANDLE_VALUE ? ::GetLastError() : ERROR_SUCCESS;
        if (failure != ERROR_SUCCESS && failure != ERROR_FILE_EXISTS) {
            reason = failure == ERROR_ACCESS_DENIED ? "the folder is not writable"
                                                    : WindowsErrorReason(failure);
            return false;
        }
    }
    if (file == INVALID_HANDLE_VALUE) {
        reason = "no free name for a temporary file";
        return false;
    }
    bool written = true;
    for (std::size_t done = 0; done < bytes.size() && written;) {
        const DWORD chunk =
            static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD wrote = 0;
        written = ::WriteFile(file, bytes.data() + done, chunk, &wrote, nullptr) && wrote > 0;
        done += wrote;
    }
    written = written && ::FlushFileBuffers(file);
    ::CloseHandle(file);
    if (!written) {
        ::DeleteFileW(temporary.c_str());
        ThrowWriteError(temporary, EIO);
    }
    // Another save may be moving its own file over the same name this very moment: the move
    // is tried again for a while before it counts as failed.
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (::MoveFileExW(temporary.c_str(), path.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return true;
        }
        const DWORD failure = ::GetLastError();
        reason = WindowsErrorReason(failure);
        if (failure != ERROR_ACCESS_DENIED && failure != ERROR_SHARING_VIOLATION) {
            break;
        }
        ::Sleep(5);
    }
    ::DeleteFileW(temporary.c_str());
    return false;
#else
    std::error_code error;
    const std::filesystem::path folder = path.parent_path();
    std::filesystem::path temporary;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder / TemporaryName(TemporaryPrefix(path.filename().string()));
        if (!std::filesystem::exists(temporary, error)) {
            break;
        }
    }
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            reason = "the temporary file cannot be created";
            return false;
        }
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(temporary, error);
            ThrowWriteError(temporary, EIO);
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        reason = error.message();
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
#endif
}

std::string QuoteCsvField(std::string_view field) {
    std::string quoted = "\"";
    for (char c : field) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

std::string CsvFieldText(std::string_view field) {
    for (char c : field) {
        if (static_cast<unsigned char>(c) <= ' ' || c == ',' || c == '"') {
            return QuoteCsvField(field);
        }
    }
    return std::string(field);
}

} // namespace keld
