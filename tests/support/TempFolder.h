// SPDX-License-Identifier: GPL-3.0-or-later
// Test helpers for the settings files: a temporary folder removed with its contents, whole-file
// reading and writing, and a file-size limit that makes writes fail even for root.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <csignal>
#include <cstdlib>
#include <random>
#if !defined(_WIN32)
#include <sys/resource.h>
#endif

namespace keld::test {

class TempFolder {
public:
    //! A new folder "keld-" and a random number in the temporary folder.
    TempFolder() {
        std::random_device random;
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::filesystem::path path = base / ("keld-" + std::to_string(random()));
            std::error_code error;
            if (std::filesystem::create_directory(path, error)) {
                path_ = path;
                return;
            }
        }
        throw std::runtime_error("cannot make a temporary folder");
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

//! The names of the entries of folder, sorted.
inline std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

//! Two settings files at the size limit of the reader: one byte over it, and exactly at it. Both
//! start with a size-unit section of 2.
struct SizeLimitFiles {
    std::filesystem::path Large;
    std::filesystem::path AtLimit;
};

inline SizeLimitFiles MakeSizeLimitFiles(const TempFolder& folder, std::size_t limit) {
    const std::string sizeTwo = "<size_unit>\r\n2\r\n</size_unit>\r\n";
    SizeLimitFiles files{folder / "large.txt", folder / "limit.txt"};
    WriteBytes(files.Large, sizeTwo);
    std::filesystem::resize_file(files.Large, limit + 1);
    WriteBytes(files.AtLimit, sizeTwo + std::string(limit - sizeTwo.size(), ';'));
    return files;
}

#if !defined(_WIN32)
//! While alive, no file of this process may grow beyond limit bytes: a longer write fails with
//! EFBIG, as a full disk fails with ENOSPC, whatever the user's rights.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit reduced = saved_;
        reduced.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &reduced);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};
#endif

} // namespace keld::test
