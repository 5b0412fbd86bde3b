// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/ToolWindow.h"

#include "platform/QtText.h"
#include "platform/QtWindows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

namespace keld {

void FillList(QComboBox* list, std::span<const std::string_view> items) {
    for (std::string_view item : items)
        list->addItem(CoreText(item));
    list->setCurrentIndex(0);
}

QLabel* EditLabel(QLineEdit* edit, const QString& caption, int width) {
    constexpr int Gap = 4; // px between the caption and its edit
    auto* label = new QLabel(caption, edit->parentWidget());
    label->setObjectName(edit->objectName() + QStringLiteral("Label"));
    const QRect place = edit->geometry();
    label->setGeometry(place.left() - Gap - width, place.top(), width, place.height());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(edit);
    return label;
}

void MakeResultField(QLineEdit* edit) {
    edit->setReadOnly(true);
    edit->setFrame(false);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, Qt::blue);
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    edit->setPalette(palette);
}

QLabel* ReasonLabel(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* label = Place(new QLabel(parent), name, left, top, width, height);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
    return label;
}

void ShowReason(QLabel* label, ToolBlank reason) {
    const QString text = CoreText(ToolBlankText(reason));
    if (label->text() != text)
        label->setText(text);
}

} // namespace keld
