// SPDX-License-Identifier: GPL-3.0-or-later
// The total-amount adjustment dialog: add a quantity of air to the composition, or give the
// composition a new total. Its outcome is the choice and the quantity; the main window applies
// them.
#pragma once

#include "settings/Session.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TForm2 : public QDialog {
    Q_OBJECT

public:
    //! How the dialog ended.
    struct ROutcome {
        int Choice = 0;    //!< 0 none (cancelled), 1 add air, 2 new total
        double Amount = 0; //!< the quantity [mol], for Choice 1 and 2
    };

    //! A dialog over parent that reads the quantity with the session's decimal separator.
    explicit TForm2(const keld::RSession& session, QWidget* parent = nullptr);

    QRadioButton* RadioButton1 = nullptr; //!< "空気追加"
    QRadioButton* RadioButton2 = nullptr; //!< "合計値入力"
    QLineEdit* Edit1 = nullptr;           //!< the quantity [mol]
    QPushButton* Button1 = nullptr;       //!< "OK"
    QPushButton* Button2 = nullptr;       //!< "Cancel"

    //! On every show: nothing chosen yet, the focus in the quantity with its text selected.
    void FormShow();
    //! "OK": a quantity that is a number closes the dialog with the choice; any other text is
    //! refused with a message and the dialog stays open.
    void Button1Click();
    void Button2Click();

    //! The choice and quantity of the last showing; Choice 0 until "OK" accepted one.
    const ROutcome& Outcome() const { return Reported; }

protected:
    void showEvent(QShowEvent* event) override;
    //! Up and Down in the quantity choose "空気追加" and "合計値入力", as they do on the choices
    //! themselves.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const keld::RSession& Session;
    ROutcome Reported;
};
