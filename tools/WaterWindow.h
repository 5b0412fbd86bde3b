// SPDX-License-Identifier: GPL-3.0-or-later
// The water heating tool: the heat flow that brings a stream of liquid water from an inlet to an
// outlet temperature, the outlet liquid or vapour. WaterHeatingTextsOf (WaterHeating.h) does the
// numbers and the checks; this window only moves texts in and out.
#pragma once

#include "settings/Session.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

class TForm9 : public QDialog {
    Q_OBJECT

public:
    //! A dialog over parent that reads numbers with the session's decimal separator. The session
    //! must outlive the dialog.
    explicit TForm9(const keld::RSession& session, QWidget* parent = nullptr);

    // ---- controls ----
    QLineEdit* LabeledEdit1 = nullptr; //!< "流量", in the unit of ComboBox1
    //! "g/min", "mol/h", "kg/h"; kept from one opening to the next.
    QComboBox* ComboBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;     //!< the heat flow [kW]
    QLabel* Label1 = nullptr;       //!< "kW"
    QLineEdit* Edit2 = nullptr;     //!< inlet temperature [C]
    QLabel* Label2 = nullptr;       //!< "℃" after the inlet
    QLabel* Label3 = nullptr;       //!< "→"
    QLineEdit* Edit3 = nullptr;     //!< outlet temperature [C]
    QLabel* Label4 = nullptr;       //!< "℃" after the outlet
    QLabel* Panel1 = nullptr;       //!< the inlet phase, always "液体"
    QComboBox* ComboBox2 = nullptr; //!< outlet phase "液体", "気体"; kept between openings
    //! Why the heat flow is blank (a negative flow, a text that is not a number), or the warning
    //! that goes with one whose temperatures leave the checked range of the method.
    QLabel* Label5 = nullptr;

    //! Opening: temperatures "25", flow "1", then one run.
    void FormShow();
    //! One run: the result of the inputs on screen, with the range warning in Label5 when the
    //! temperatures leave the checked range; blank while the window is being filled, and blank
    //! with the reason in Label5 when a text is not a number or the flow is negative. An
    //! arithmetic fault leaves it blank and goes on to the application's error display.
    void CalcWaterEnthalpy();

protected:
    void showEvent(QShowEvent* event) override;

private:
    const keld::RSession& Session;
    bool Ready = false; //!< clear while the opening fills the inputs
};
