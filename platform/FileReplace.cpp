// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a file through a temporary file: find the file that the path leads to and check
// that it may be replaced, create a temporary file beside it, write and flush it, move it over
// the file.
#include "platform/FileReplace.h"

#include "engine/KeldError.h"
#include "platform/FileLinks_p.h"
#include "platform/FileReasons_p.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <random>
#include <system_error>

#ifdef KELD_POSIX_FILES
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace keld {

using namespace file_detail;

namespace {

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
//! Closes fd (unless -1), removes the half-written temporary file and reports the error for
//! the file it was to replace: the one the user knows.
[[noreturn]] void AbandonNewFile(int fd, const std::filesystem::path& temporary,
                                 const std::filesystem::path& target, int error) {
    if (fd >= 0) {
        ::close(fd);
    }
    ::unlink(temporary.c_str());
    ThrowWriteError(target, error);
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
                        const std::filesystem::path& target, const struct stat* replaced,
                        std::filesystem::path& temporary, int& error) {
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
                AbandonNewFile(fd, temporary, target, errno);
            }
        }
        return fd;
    }
    return -1;
}

//! Writes bytes to fd and flushes them to the disk; on failure throws FileError, with the file
//! removed.
void WriteAndSync(int fd, const std::filesystem::path& temporary,
                  const std::filesystem::path& target, std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            AbandonNewFile(fd, temporary, target, errno);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (::fsync(fd) != 0) {
        AbandonNewFile(fd, temporary, target, errno);
    }
}

void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd); // makes the rename itself durable; a failure here loses nothing written
        ::close(fd);
    }
}

//! The file a save replaces: where a path's links lead, and what is there now.
struct ReplaceTarget {
    std::filesystem::path File;
    bool Exists = false;
    struct stat Status {};
};

//! Step 1: follows the links of path to the file they lead to and checks that it may be
//! replaced (MayReplace) when it exists. Returns false with the reason.
bool FindTarget(const std::filesystem::path& path, ReplaceTarget& target, std::string& reason) {
    target.File = path;
    if (!ResolveLinks(target.File, reason)) {
        return false;
    }
    target.Exists = ::lstat(target.File.c_str(), &target.Status) == 0;
    if (!target.Exists && errno != ENOENT) {
        reason = ErrorReason(errno);
        return false;
    }
    return !target.Exists || MayReplace(target.File, target.Status, reason);
}

//! Step 2: removes what killed saves of the same file left behind and creates a new temporary
//! file beside it (CreateTemporaryFile). Returns its descriptor, or -1 with the reason.
int CreateTemporaryBeside(const std::filesystem::path& path, const ReplaceTarget& target,
                          std::filesystem::path& temporary, std::string& reason) {
    const std::filesystem::path folder = target.File.parent_path();
    const std::string name = target.File.filename().string();
    const std::string_view prefix = TemporaryPrefix(name);
    RemoveLeftovers(folder, prefix);
    int error = 0;
    const int fd = CreateTemporaryFile(folder, prefix, target.File,
                                       target.Exists ? &target.Status : nullptr, temporary, error);
    if (fd >= 0) {
        return fd;
    }
    if (error == ENOENT && target.File != path) {
        reason = "the link leads nowhere";
    } else if (error == EACCES || error == EPERM) {
        reason = "the folder is not writable";
    } else if (error == EEXIST) {
        reason = "no free name for a temporary file";
    } else {
        reason = ErrorReason(error);
    }
    return -1;
}

//! Step 4: closes the written temporary file and renames it over the file. The lock stays on a
//! second descriptor until the rename, so that the close, which reports what some file systems
//! keep until then, can be checked first. Returns false, with the temporary file removed and
//! the reason, when the rename fails.
bool MoveOver(int fd, const std::filesystem::path& temporary, const std::filesystem::path& file,
              std::string& reason) {
    const int lock = ::dup(fd);
    if (::close(fd) != 0) {
        AbandonNewFile(lock, temporary, file, errno);
    }
    const bool moved = ::rename(temporary.c_str(), file.c_str()) == 0;
    if (!moved) {
        reason = ErrorReason(errno);
        ::unlink(temporary.c_str());
    }
    if (lock >= 0) {
        ::close(lock);
    }
    if (moved) {
        SyncFolder(file.parent_path());
    }
    return moved;
}

bool ReplaceFileHere(const std::filesystem::path& path, std::string_view bytes,
                     std::string& reason) {
    ReplaceTarget target;
    if (!FindTarget(path, target, reason)) {
        return false;
    }
    std::filesystem::path temporary;
    const int fd = CreateTemporaryBeside(path, target, temporary, reason);
    if (fd < 0) {
        return false;
    }
    WriteAndSync(fd, temporary, target.File, bytes); // step 3
    return MoveOver(fd, temporary, target.File, reason);
}
#elif defined(_WIN32)
// The temporary file is created new (CREATE_NEW: nothing planted at its name is written
// through), written through to the disk, and moved over the file with MOVEFILE_WRITE_THROUGH.
// A read-only file stays as it is. All names are UTF-16.

//! Step 1: a folder or a read-only file is not replaced.
bool MayReplace(const std::filesystem::path& path, std::string& reason) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        reason = "it is a folder";
        return false;
    }
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        reason = ReadOnlyReason;
        return false;
    }
    return true;
}

//! Step 2: a new temporary file beside path, or INVALID_HANDLE_VALUE with the reason.
HANDLE CreateTemporaryBeside(const std::filesystem::path& path, std::filesystem::path& temporary,
                             std::string& reason) {
    const std::filesystem::path folder = path.parent_path();
    const std::string name = PathText(path.filename());
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = folder / PathFromUtf8(TemporaryName(TemporaryPrefix(name)));
        file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
        const DWORD failure = file == INVALID_HANDLE_VALUE ? ::GetLastError() : ERROR_SUCCESS;
        if (failure != ERROR_SUCCESS && failure != ERROR_FILE_EXISTS) {
            reason = failure == ERROR_ACCESS_DENIED ? "the folder is not writable"
                                                    : WindowsErrorReason(failure);
            return INVALID_HANDLE_VALUE;
        }
    }
    if (file == INVALID_HANDLE_VALUE) {
        reason = "no free name for a temporary file";
    }
    return file;
}

//! Step 3: writes bytes and flushes them to the disk, and closes the file; on failure throws
//! FileError, with the file removed.
void WriteAndClose(HANDLE file, const std::filesystem::path& temporary,
                   const std::filesystem::path& target, std::string_view bytes) {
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
        ThrowWriteError(target, EIO);
    }
}

//! Step 4: moves the temporary file over path. Another save may be moving its own file over
//! the same name this very moment: the move is tried again for a while before it counts as
//! failed, and then the temporary file is removed.
bool MoveOver(const std::filesystem::path& temporary, const std::filesystem::path& path,
              std::string& reason) {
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
}

bool ReplaceFileHere(const std::filesystem::path& path, std::string_view bytes,
                     std::string& reason) {
    if (!MayReplace(path, reason)) {
        return false;
    }
    std::filesystem::path temporary;
    HANDLE file = CreateTemporaryBeside(path, temporary, reason);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    WriteAndClose(file, temporary, path, bytes);
    return MoveOver(temporary, path, reason);
}
#else
bool ReplaceFileHere(const std::filesystem::path& path, std::string_view bytes,
                     std::string& reason) {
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
            ThrowWriteError(path, EIO);
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        reason = error.message();
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}
#endif

} // namespace

bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes) {
    std::string reason;
    return ReplaceFile(path, bytes, reason);
}

bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes, std::string& reason) {
    return ReplaceFileHere(path, bytes, reason);
}

} // namespace keld
