// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/XdgDocuments.h"

#include "engine/KeldError.h"
#include "platform/TextFile.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>
#endif

namespace keld {

#ifdef _WIN32

namespace {

//! A known folder of the shell wherever it was moved, in UTF-16; no length limit.
std::filesystem::path KnownFolder(REFKNOWNFOLDERID id) {
    PWSTR folder = nullptr;
    std::filesystem::path path;
    if (SUCCEEDED(::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &folder)))
        path = folder;
    ::CoTaskMemFree(folder);
    return path;
}

} // namespace

std::filesystem::path XdgDocumentsFolder() {
    return KnownFolder(FOLDERID_Documents);
}

std::filesystem::path RoamingAppDataFolder() {
    return KnownFolder(FOLDERID_RoamingAppData);
}

#else

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

//! $HOME without "." and ".." parts, doubled separators or a trailing separator; "/" when unset.
std::string HomeFolder() {
    const std::string home = Environment("HOME");
    if (home.empty())
        return "/";
    const bool absolute = home.front() == '/';
    std::vector<std::string_view> parts;
    std::string_view rest = home;
    while (!rest.empty()) {
        const std::size_t end = rest.find('/');
        const std::string_view part = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (part.empty() || part == ".")
            continue;
        if (part == ".." && !parts.empty() && parts.back() != "..")
            parts.pop_back();
        else if (part != ".." || !absolute)
            parts.push_back(part);
    }
    std::string clean = absolute ? "/" : "";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            clean += '/';
        clean += parts[i];
    }
    return clean.empty() ? std::string(".") : clean;
}

#ifndef __APPLE__
//! The folder of the last XDG_DOCUMENTS_DIR line of user-dirs.dirs; false when there is none.
bool UserDirsDocuments(const std::string& home, std::string& folder) {
    std::string configHome = Environment("XDG_CONFIG_HOME");
    if (configHome.empty() || configHome.front() != '/')
        configHome = home + "/.config";
    // Read as the settings are: a pipe, a device or a huge file there is no list of folders.
    std::string text;
    try {
        if (!ReadFileBytes(configHome + "/user-dirs.dirs", text))
            return false;
    } catch (const FileError&) {
        return false;
    }

    bool found = false;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        // XDG_<KEY>_DIR=<value>, the key running to the last "_DIR=" of the line.
        constexpr std::string_view Prefix = "XDG_";
        constexpr std::string_view Suffix = "_DIR=";
        const std::size_t split = line.rfind(Suffix);
        if (!line.starts_with(Prefix) || split == std::string_view::npos || split < Prefix.size())
            continue;
        if (line.substr(Prefix.size(), split - Prefix.size()) != "DOCUMENTS")
            continue;
        std::string_view value = line.substr(split + Suffix.size());
        if (value.size() > 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        constexpr std::string_view HomeVariable = "$HOME";
        folder = value.starts_with(HomeVariable)
                     ? home + std::string(value.substr(HomeVariable.size()))
                     : std::string(value);
        if (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        found = true;
    }
    return found;
}
#endif

} // namespace

std::filesystem::path XdgDocumentsFolder() {
    const std::string home = HomeFolder();
#ifndef __APPLE__
    std::string folder;
    if (UserDirsDocuments(home, folder))
        return std::filesystem::path(folder);
#endif
    return std::filesystem::path(home + "/Documents");
}

#endif

} // namespace keld
