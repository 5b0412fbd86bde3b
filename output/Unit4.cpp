// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/Unit4.h"

#include "platform/QtWindows.h"

#include <QCheckBox>
#include <QPushButton>

TForm4::TForm4(QWidget* parent)
    : QDialog(parent) {
    // No buttons in the title bar: the dialog is closed with its own button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    keld::SetUpDialog(this, "Form4", tr("テキストファイルを出力しました"), 249, 105);

    CheckBox1 = new QCheckBox(tr("出力ファイルを開く"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setGeometry(48, 20, 161, 21);

    Button1 = new QPushButton(tr("Close"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(87, 60, 75, 25);
    Button1->setDefault(true);

    connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
}

void TForm4::Button1Click() {
    accept();
}
