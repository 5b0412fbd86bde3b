// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/ReportNotice.h"

#include "platform/QtWindows.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

TForm4::TForm4(QWidget* parent)
    : QDialog(parent) {
    // No buttons in the title bar: the dialog is closed with its own button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    keld::SetUpDialog(this, "Form4", tr("テキストファイルを出力しました"), 249, 129);

    FileLabel = new QLabel(this);
    FileLabel->setObjectName(QStringLiteral("FileLabel"));
    FileLabel->setGeometry(8, 8, 233, 17);
    FileLabel->setAlignment(Qt::AlignCenter);
    FileLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    CheckBox1 = new QCheckBox(tr("出力ファイルを開く"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(48, 44, 161, 21);

    Button1 = new QPushButton(tr("Close"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(87, 84, 75, 25);
    Button1->setDefault(true);

    connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
}

void TForm4::Button1Click() {
    accept();
}

void TForm4::ShowFile(const QString& path) {
    FileLabel->setText(FileLabel->fontMetrics().elidedText(QFileInfo(path).fileName(),
                                                           Qt::ElideMiddle, FileLabel->width()));
    FileLabel->setToolTip(QDir::toNativeSeparators(path));
}
