// SPDX-License-Identifier: GPL-3.0-or-later
// The language of the windows: the user's stored choice (kept in a settings file of its own,
// apart from config.txt) or the system's UI language, the English translator built into the
// program and, for Japanese, Qt's own translation of its dialogs. The choice is read at start; a
// new choice takes effect at the next start.
#pragma once

#include "engine/Translation.h"

#include <QStringList>
#include <QTranslator>

#include <filesystem>
#include <memory>
#include <string>

namespace keld {

//! The file of the stored choice: KELD-2/KELD-2.conf in the user's configuration folder
//! ($XDG_CONFIG_HOME, else ~/.config), an INI file as QSettings writes it, whose key Language
//! of the section [General] holds the choice as a number.
std::filesystem::path LanguageSettingsPath();

//! The stored choice; Automatic when none is stored or the stored value is unknown. The file is
//! read as config.txt is (ReadFileBytes: a regular file of at most MaxTextFileBytes, opened
//! without waiting); when it cannot be read, Automatic too, with FileError's message (naming the
//! file and the reason) in *error when error is not null.
LanguageChoice StoredLanguageChoice(std::string* error = nullptr);
//! Stores choice for the next start: the Language key written into the file's [General]
//! section, its other lines kept (a file that cannot be read is replaced), through a temporary
//! file as ReplaceFile writes (a link followed, never a pipe or a device written into). Returns
//! false when the file could not be written.
bool StoreLanguageChoice(LanguageChoice choice);

//! The language of choice: for Automatic Japanese when the first of the system's UI languages
//! (QLocale::uiLanguages(), "ja-JP" ...) is Japanese, English otherwise.
Language ChosenLanguage(LanguageChoice choice, const QStringList& uiLanguages);

//! The language the program starts in: the stored choice over the system's UI languages.
Language StartLanguage();

//! The translator of language, installed in the application (it stays installed while the
//! returned object lives): for English that of the windows' and the core's texts; for Japanese,
//! whose texts are the source texts, Qt's own translation of the texts of its dialogs ("Look in",
//! "File name"), qtbase_ja.qm of Qt's translations folder (QLibraryInfo::TranslationsPath;
//! Debian's qt6-translations-l10n). Nothing when the file cannot be loaded.
std::unique_ptr<QTranslator> InstallTranslator(Language language);

//! The user manual's file in language: "KELD_Manual.PDF" (Japanese) or "KELD_Manual_en.PDF".
QString ManualFileName(Language language);
//! The technical report's file in language: "物性値.PDF" (Japanese) or "KELD_Report_en.PDF".
QString TechnicalReportFileName(Language language);

} // namespace keld
