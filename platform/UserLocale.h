// SPDX-License-Identifier: GPL-3.0-or-later
// The user's number format and message language outside the window toolkit, for keld-calc
// reading the same settings file as the window. Queried without touching the process locale.
#pragma once

#include "engine/Translation.h"

namespace keld {

//! The separators of the user's locale, read once at the window edge (the main window reads them
//! from its locale).
struct RSeparators {
    char Decimal = '.';   //!< of the numbers typed and shown
    char16_t Date = u'/'; //!< of the clock's date, a UTF-16 unit
    char16_t Time = u':'; //!< of the clock's time, a UTF-16 unit
};

//! The language of messages: that of the first of LC_ALL, LC_MESSAGES and LANG that is set and
//! not empty, as LanguageOfLocaleName reads it. When none is set: English, or on Windows the
//! language of the system's user interface (Japanese for Japanese, English otherwise).
Language MessageLanguage();

//! The decimal separator of the user's locale (LC_ALL, LC_NUMERIC, LANG), '.' when unknown.
char UserDecimalSeparator();

} // namespace keld
