// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a whole file of bounded size.
#include "platform/BoundedRead.h"

#include "platform/FileReasons_p.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <system_error>

#ifdef KELD_POSIX_FILES
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace keld {

using file_detail::ThrowReadError;

namespace {

std::string TooLargeReason() {
    return "it is larger than " + std::to_string(MaxTextFileBytes / (1024 * 1024)) + " MiB";
}

} // namespace

bool ReadFileBytes(const std::filesystem::path& path, std::string& bytes) {
#ifdef KELD_POSIX_FILES
    // O_NONBLOCK: opening a pipe without a writer must not wait for one. It changes nothing for
    // a regular file, the only kind read.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) {
            return false; // nothing there, or a link that leads nowhere
        }
        // A file that is there but cannot be opened (no right, a loop of links, too many
        // files open, an I/O error) is no missing file: its content must not be taken for none.
        struct stat status {};
        if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) &&
            !S_ISDIR(status.st_mode)) {
            ThrowReadError(path, file_detail::NotRegularReason(status.st_mode));
        }
        ThrowReadError(path, file_detail::ErrorReason(error));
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
        ThrowReadError(path, file_detail::NotRegularReason(status.st_mode));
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
        ThrowReadError(path, "it cannot be opened");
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

} // namespace keld
