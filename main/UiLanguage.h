// The language of the windows: the user's stored choice (kept with QSettings, apart from
// config.txt) or the system's UI language, and the English translator built into the program.
// The choice is read once at start; a new choice takes effect at the next start.
#pragma once

#include "engine/Translation.h"

#include <QStringList>
#include <QTranslator>

#include <memory>

namespace keld {

//! The stored choice; Automatic when none is stored or the stored value is unknown.
LanguageChoice StoredLanguageChoice();
//! Stores choice for the next start.
void StoreLanguageChoice(LanguageChoice choice);

//! The language of choice: for Automatic Japanese when the first of the system's UI languages
//! (QLocale::uiLanguages(), "ja-JP" ...) is Japanese, English otherwise.
Language ChosenLanguage(LanguageChoice choice, const QStringList& uiLanguages);

//! The language the program starts in: the stored choice over the system's UI languages.
Language StartLanguage();

//! For English, the translator of the windows' and the core's texts, installed in the
//! application (it stays installed while the returned object lives); nothing for Japanese, whose
//! texts are the source texts.
std::unique_ptr<QTranslator> InstallTranslator(Language language);

//! The user manual's file in language: "KELD_Manual.PDF" (Japanese) or "KELD_Manual_en.PDF".
QString ManualFileName(Language language);

} // namespace keld
