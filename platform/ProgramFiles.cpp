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

} // namespace

std::filesystem::path ExecutableFolder() {
    return ExecutablePath().parent_path();
}

std::filesystem::path FindProgramFile(const std::filesystem::path& executableFolder,
                                      std::string_view name) {
    if (executableFolder.empty()) {
        return {};
    }
    const std::filesystem::path beside = executableFolder / name;
    if (IsFile(beside)) {
        return beside;
    }
    const std::filesystem::path installed = executableFolder / ".." / "share" / "keld-2" / name;
    if (IsFile(installed)) {
        return installed;
    }
    return {};
}

} // namespace keld
