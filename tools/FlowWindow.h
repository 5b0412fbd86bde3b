// SPDX-License-Identifier: GPL-3.0-or-later
// The flow properties tool: flow, flow unit, duct shape and dimensions in, the six flow
// properties of the current mixture out. The numbers come from FlowResultTexts (FlowCalc.h);
// this window only moves texts in and out.
#pragma once

#include "settings/Session.h"
#include "tools/FlowCalc.h"

#include <QDialog>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class TForm7 : public QDialog {
    Q_OBJECT

public:
    //! A dialog over parent that reads the session's last calculation, size unit and decimal
    //! separator. The session must outlive the dialog.
    explicit TForm7(const keld::RSession& session, QWidget* parent = nullptr);

    // ---- controls ----
    QLineEdit* LabeledEdit1 = nullptr; //!< "流量", in the unit of ComboBox1
    QComboBox* ComboBox1 = nullptr;    //!< "kg/s", "Nl/min"; kept from one opening to the next
    QGroupBox* GroupBox1 = nullptr;    //!< "流路"
    std::array<QRadioButton*, keld::FlowShapeCount> RadioButton{}; //!< "円管", "二重管", "矩形"
    QLineEdit* LabeledEdit2 = nullptr;   //!< first dimension, in the size unit
    QLabel* LabeledEdit2Label = nullptr; //!< "管径[m]", "外径[m]" or "縦[m]"
    QLineEdit* LabeledEdit3 = nullptr;   //!< second dimension; hidden for the circular pipe
    QLabel* LabeledEdit3Label = nullptr; //!< "内径[m]" or "横[m]"
    //! The results A, u, Dh, Re, h, G, in the order of keld::FlowResults.
    std::array<QLineEdit*, keld::FlowResultCount> ResultEdit{};
    QLabel* Label1 = nullptr; //!< why the results are blank; empty while they show

    //! Opening: inputs "1", circular pipe, labels in the current size unit, then one run.
    void FormShow();
    //! Any of the shape buttons: dimension labels and the second dimension's visibility, then a
    //! run.
    void RadioButton1Click();
    //! One run: blanks the results, and unless the window is being filled, shows the six texts
    //! of the inputs on screen, or leaves all six blank and says why in Label1 (a text that is
    //! not a number, a negative flow, a duct without area or gap, a value beyond the numbers).
    void CalcFlowProperty();

    //! The selected shape.
    keld::FlowShape Shape() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ApplyShape();

    const keld::RSession& Session;
    int SizeUnit = 0;   //!< the session's size unit, read at opening
    bool Ready = false; //!< clear while the opening fills the inputs
};
