// The total-amount adjustment dialog: add a quantity of air to the composition, or give the
// composition a new total. It reports the choice and the quantity to the main window.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TForm1;

class TForm2 : public QDialog {
public:
    //! A dialog over form1 that reports into form1.AdjustChoice and form1.AdjustAmount.
    explicit TForm2(TForm1& form1);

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

protected:
    void showEvent(QShowEvent* event) override;

private:
    TForm1& Form1;
};
