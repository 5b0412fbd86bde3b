// SPDX-License-Identifier: GPL-3.0-or-later
// The links a save follows, and the rule of shared folders.
#include "platform/FileLinks_p.h"

#include "platform/TextFile.h"

#ifdef KELD_POSIX_FILES
#include <cerrno>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>
#endif

namespace keld::file_detail {

#ifdef KELD_POSIX_FILES
namespace {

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

} // namespace

bool ResolveLinks(std::filesystem::path& path, std::string& reason) {
    constexpr int MaxLinks = 40; // as the kernel follows them
    int links = 0;
    // The components still to walk, the next one last; resolved holds no link.
    std::vector<std::filesystem::path> ahead;
    const auto walk = [&ahead](const std::filesystem::path& from) {
        const std::filesystem::path rest = from.relative_path();
        const std::size_t end = ahead.size();
        for (const std::filesystem::path& component : rest) {
            if (!component.empty()) {
                ahead.insert(ahead.begin() + static_cast<std::ptrdiff_t>(end), component);
            }
        }
    };
    std::filesystem::path resolved = path.root_path();
    walk(path);
    while (!ahead.empty()) {
        const std::filesystem::path next = resolved / ahead.back();
        ahead.pop_back();
        struct stat status {};
        if (::lstat(next.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            resolved = next;
            continue;
        }
        if (++links > MaxLinks) {
            reason = LinkLoopReason;
            return false;
        }
        if (!MayFollowLink(next, status, reason)) {
            return false;
        }
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(next, error);
        if (error) {
            reason = ErrorReason(error.value());
            return false;
        }
        if (target.is_absolute()) {
            resolved = target.root_path();
        }
        walk(target);
    }
    if (links > 0) {
        path = resolved;
    }
    return true;
}
#endif

} // namespace keld::file_detail
