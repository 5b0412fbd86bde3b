// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Version.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <system_error>

namespace keld {

std::int64_t PackVersion(std::string_view version) {
    constexpr std::int64_t Scale[] = {1000000, 10000, 100, 1};
    constexpr int MaxPart = 65535; // a word of a file version
    std::int64_t packed = 0;
    std::size_t start = 0;
    for (int k = 0; k < 4; ++k) {
        const std::size_t end = std::min(version.find('.', start), version.size());
        const std::string_view digits = version.substr(start, end - start);
        int part = 0;
        const auto [last, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), part);
        if (digits.empty() || error != std::errc() || last != digits.data() + digits.size() ||
            part < 0 || part > MaxPart)
            return NoVersion;
        packed += part * Scale[k];
        if (end == version.size())
            return packed;
        start = end + 1;
    }
    return NoVersion; // a fifth part
}

std::int64_t VersionInfo() {
    return PackVersion(KeldVersion());
}

RVersionParts UnpackVersion(std::int64_t packed) {
    return {packed / 1000000, static_cast<int>(packed / 10000 % 100),
            static_cast<int>(packed / 100 % 100), static_cast<int>(packed % 100)};
}

std::string VersionLine(std::int64_t packed) {
    const RVersionParts parts = UnpackVersion(packed);
    char line[64];
    std::snprintf(line, sizeof line, "Version %lld.%d.%d.%d", static_cast<long long>(parts.Major),
                  parts.Minor, parts.Release, parts.Build);
    return line;
}

} // namespace keld
