// SPDX-License-Identifier: GPL-3.0-or-later
// Small builders of the Markdown that keld-docgen puts in place of a placeholder: a text in the
// document's language, a number in a printf format and a table with a header row.
#pragma once

#include "engine/Translation.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <vector>

namespace keld::docgen {

//! The text of the document's language, both given in UTF-8.
inline QString InLanguage(Language language, const char* japanese, const char* english) {
    return QString::fromUtf8(language == Language::Japanese ? japanese : english);
}

inline QString Num(double value, const char* format) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return QString::fromLatin1(text);
}

inline QString Row(const QStringList& cells) {
    return QStringLiteral("| ") + cells.join(QStringLiteral(" | ")) + QStringLiteral(" |\n");
}

inline QString Table(const QStringList& header, const std::vector<QStringList>& rows) {
    QString text = QStringLiteral("\n") + Row(header);
    QStringList rule;
    for (qsizetype k = 0; k < header.size(); ++k)
        rule << QStringLiteral("---");
    text += Row(rule);
    for (const QStringList& r : rows)
        text += Row(r);
    return text + QStringLiteral("\n");
}

} // namespace keld::docgen
