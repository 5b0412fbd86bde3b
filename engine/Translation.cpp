// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Translation.h"

#include <algorithm>

namespace keld {

std::string_view Translate(std::string_view source, Language language) {
    if (language == Language::Japanese)
        return source;
    const detail::TextPair* begin = detail::EnglishTexts;
    const detail::TextPair* end = begin + detail::EnglishTextCount;
    const detail::TextPair* found = std::lower_bound(
        begin, end, source,
        [](const detail::TextPair& pair, std::string_view text) { return pair.Source < text; });
    if (found == end || found->Source != source || found->English.empty())
        return source;
    return found->English;
}

Language LanguageOfLocaleName(std::string_view name) {
    const bool japanese =
        name.substr(0, 2) == "ja" &&
        (name.size() == 2 || name[2] == '_' || name[2] == '.' || name[2] == '@' || name[2] == '-');
    return japanese ? Language::Japanese : Language::English;
}

std::size_t DisplayWidth(std::string_view text) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        width += length >= 3 ? 2 : 1;
        i += length;
    }
    return width;
}

std::string PadRight(std::string_view text, std::size_t width) {
    const std::size_t w = DisplayWidth(text);
    return std::string(text) + std::string(w < width ? width - w : 0, ' ');
}

std::string PadLeft(std::string_view text, std::size_t width) {
    const std::size_t w = DisplayWidth(text);
    return std::string(w < width ? width - w : 0, ' ') + std::string(text);
}

} // namespace keld
