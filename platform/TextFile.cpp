// SPDX-License-Identifier: GPL-3.0-or-later
// Paths as UTF-8 names.
#include "platform/TextFile.h"

namespace keld {

std::filesystem::path PathFromUtf8(std::string_view name) {
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

std::string PathText(const std::filesystem::path& path) {
    std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace keld
