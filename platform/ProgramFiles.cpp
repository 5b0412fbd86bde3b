// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ProgramFiles.h"

#include <string>
#include <system_error>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#elif defined(__APPLE__)
#include <mach-o/dyld.h>

#include <cstdint>
#endif

namespace keld {

namespace {

bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::filesystem::path ExecutablePath() {
#if defined(_WIN32)
    std::vector<wchar_t> buffer(MAX_PATH);
    while (true) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            return {};
        }
        if (length < buffer.size()) {
            return std::filesystem::path(std::wstring(buffer.data(), length));
        }
        buffer.resize(2 * buffer.size()); // the name was cut short
    }
#elif defined(__APPLE__)
    std::uint32_t size = 0;
    ::_NSGetExecutablePath(nullptr, &size);
    std::vector<char> buffer(size + 1, '\0');
    if (::_NSGetExecutablePath(buffer.data(), &size) != 0) {
        return {};
    }
    std::error_code error;
    std::filesystem::path path = std::filesystem::canonical(buffer.data(), error);
    return error ? std::filesystem::path() : path;
#else
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : path;
#endif
}

//! executableFolder/name, else executableFolder/../installed/name, whichever is a file.
std::filesystem::path FindBesideOrInstalled(const std::filesystem::path& executableFolder,
                                            const std::filesystem::path& installed,
                                            const std::filesystem::path& name) {
    if (executableFolder.empty()) {
        return {};
    }
    std::filesystem::path beside = executableFolder / name;
    if (IsFile(beside)) {
        return beside;
    }
    std::filesystem::path shared = executableFolder / ".." / installed / name;
    if (IsFile(shared)) {
        return shared;
    }
    return {};
}

} // namespace

std::filesystem::path ExecutableFolder() {
    return ExecutablePath().parent_path();
}

std::filesystem::path FindProgramFile(const std::filesystem::path& executableFolder,
                                      std::string_view name) {
    return FindDocumentFile(executableFolder, std::filesystem::path(name));
}

std::filesystem::path FindDocumentFile(const std::filesystem::path& executableFolder,
                                       const std::filesystem::path& name) {
    return FindBesideOrInstalled(executableFolder, std::filesystem::path("share") / "keld-2", name);
}

} // namespace keld
