// SPDX-License-Identifier: GPL-3.0-or-later
#include "main/AdjustTotalDialog.h"

#include "engine/NumberText.h"
#include "platform/QtText.h"
#include "platform/QtWindows.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TForm2::TForm2(const keld::RSession& session, QWidget* parent)
    : QDialog(parent)
    , Session(session) {
    keld::SetUpDialog(this, "Form2", tr("総量調整"), 303, 150);

    RadioButton1 = new QRadioButton(tr("空気追加"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setGeometry(24, 20, 105, 21);
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(tr("合計値入力"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->setGeometry(24, 52, 105, 21);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(140, 36, 97, 21);
    Edit1->setAlignment(Qt::AlignRight);
    auto* unit = new QLabel(tr("mol"), this);
    unit->setObjectName(QStringLiteral("Label1"));
    unit->setGeometry(243, 36, 40, 21);

    Button1 = new QPushButton(tr("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(64, 104, 75, 25);
    Button1->setDefault(true);
    Button2 = new QPushButton(tr("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(164, 104, 75, 25);

    Edit1->installEventFilter(this);
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
}

void TForm2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            if (key->key() == Qt::Key_Up) {
                RadioButton1->setChecked(true);
                return true;
            }
            if (key->key() == Qt::Key_Down) {
                RadioButton2->setChecked(true);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TForm2::FormShow() {
    Reported = {};
    // Ready for the quantity: typing replaces the one kept from the last opening; Enter is OK.
    Edit1->setFocus();
    Edit1->selectAll();
}

void TForm2::Button1Click() {
    double amount = 0;
    if (!keld::TryParseNumber(keld::ToUtf8(Edit1->text()), Session.Separators.Decimal, amount)) {
        keld::ShowMessage(this, tr("数値を入力してください"));
        return;
    }
    Reported = {RadioButton1->isChecked() ? 1 : 2, amount};
    done(Accepted);
}

void TForm2::Button2Click() {
    done(Rejected);
}
