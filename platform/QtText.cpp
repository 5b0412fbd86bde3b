// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtText.h"

#include <QCoreApplication>
#include <QLocale>

namespace keld {

namespace {

//! The first separator character of a locale's short date or time format, or fallback.
char16_t FormatSeparator(const QString& format, char16_t fallback) {
    for (const QChar c : format) {
        if (!c.isLetterOrNumber() && !c.isSpace() && c != u'\'')
            return c.unicode();
    }
    return fallback;
}

} // namespace

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToUtf8(const QString& text) {
    return text.toUtf8().toStdString();
}

QString CoreText(std::string_view text) {
    const QByteArray source(text.data(), static_cast<qsizetype>(text.size()));
    return QCoreApplication::translate(CoreContext, source.constData());
}

RSeparators LocaleSeparators(const QLocale& locale) {
    RSeparators separators;
    const QString point = locale.decimalPoint();
    if (!point.isEmpty() && point.at(0).unicode() < 128)
        separators.Decimal = static_cast<char>(point.at(0).unicode());
    separators.Date = FormatSeparator(locale.dateFormat(QLocale::ShortFormat), u'/');
    separators.Time = FormatSeparator(locale.timeFormat(QLocale::ShortFormat), u':');
    return separators;
}

} // namespace keld
