// SPDX-License-Identifier: GPL-3.0-or-later
// Texts between the core, which speaks UTF-8, and the windows, the core's texts through the
// translator, and the user's separators read from the window toolkit's locale. Every window uses
// these, none its own copy.
#pragma once

#include "platform/UserLocale.h"

#include <QString>

#include <string>
#include <string_view>

class QLocale;

namespace keld {

QString ToQString(std::string_view text);
std::string ToUtf8(const QString& text);

//! A text the core composes (UTF-8), translated at the window edge in the context "keld"; the
//! Japanese text is the source text.
QString CoreText(std::string_view text);

//! The separators of locale: its decimal point when it is an ASCII character ('.' otherwise),
//! and the first separator of its short date and time formats ('/' and ':' when a format shows
//! none).
RSeparators LocaleSeparators(const QLocale& locale);

} // namespace keld
