// SPDX-License-Identifier: GPL-3.0-or-later
// The two languages of the user interface and the core's side of translation: the marker of
// the texts the core composes, and their English through a table made at build time from
// translations/keld_en.ts, the one file that holds every translation. The Japanese text is
// always the source text, so a text without a translation shows in Japanese.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

//! Marks text for the translation tools (lupdate reads it as QT_TRANSLATE_NOOP) and is the
//! text itself. The core's texts use the context "keld" (CoreContext).
#define KELD_TR_NOOP(context, text) text

namespace keld {

enum class Language { Japanese, English };

//! The user's choice of the windows' language: the system's, or one of the two. The values are
//! those stored in the user's settings.
enum class LanguageChoice : int { Automatic = 0, Japanese = 1, English = 2 };

//! The translation context of the texts the core composes.
inline constexpr char CoreContext[] = "keld";

//! A core text in language: the source text for Japanese, its English from the table otherwise
//! (the source text again when the table has none).
std::string_view Translate(std::string_view source, Language language);

//! The language of a POSIX locale name as in LANG: Japanese for "ja" and "ja_*", English for
//! every other name ("C", "C.UTF-8", "en_US.UTF-8", "de_DE", "").
Language LanguageOfLocaleName(std::string_view name);

//! Columns of text on a terminal or in a fixed-pitch file: characters of three or more UTF-8
//! bytes (Japanese) take two, the others one.
std::size_t DisplayWidth(std::string_view text);

//! text followed by spaces up to width columns (none when it is already as wide).
std::string PadRight(std::string_view text, std::size_t width);

//! Spaces up to width columns, then text.
std::string PadLeft(std::string_view text, std::size_t width);

namespace detail {
//! One entry of the generated table: a source text of the context "keld" and its English.
struct TextPair {
    std::string_view Source;
    std::string_view English;
};
//! The generated table, sorted by source text (byte order); Count entries.
extern const TextPair EnglishTexts[];
extern const std::size_t EnglishTextCount;
} // namespace detail

} // namespace keld
