// SPDX-License-Identifier: GPL-3.0-or-later
// The heating duty tool: the heat flow that brings a stream of the current mixture from an inlet
// to an outlet temperature, and the latent heat of the water it carries. Each opening takes two
// snapshots of the main window's state; HeatDutyResultTexts (HeatDuty.h) does the numbers and
// this window only moves texts in and out.
#pragma once

#include "settings/Session.h"
#include "tools/HeatDuty.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;

class TForm8 : public QDialog {
    Q_OBJECT

public:
    //! A dialog over parent that takes its snapshots of the session's state and settings when it
    //! opens. The session must outlive the dialog.
    explicit TForm8(const keld::RSession& session, QWidget* parent = nullptr);
    ~TForm8() override;

    // ---- controls ----
    QLineEdit* LabeledEdit1 = nullptr; //!< "流量", in the unit of ComboBox1
    //! "kg/s", "Nl/min", "mol/h"; kept from one opening to the next.
    QComboBox* ComboBox1 = nullptr;
    QLineEdit* Edit1 = nullptr; //!< inlet temperature [C]
    QLabel* Label1 = nullptr;   //!< "℃　　　　→"
    QLineEdit* Edit2 = nullptr; //!< outlet temperature [C]
    QLabel* Label2 = nullptr;   //!< "℃"
    QFrame* Shape1 = nullptr;   //!< red frame around the inlet temperature, shown on a failure
    QFrame* Shape2 = nullptr;   //!< red frame around the outlet temperature, shown on a failure
    QFrame* Bevel1 = nullptr;   //!< the line under the inputs
    QLineEdit* Edit3 = nullptr; //!< the duty [W]
    QLabel* Label3 = nullptr;   //!< "W" after the duty
    QLabel* Label4 = nullptr;   //!< "蒸発潜熱"
    QLineEdit* Edit4 = nullptr; //!< the latent heat of the water [W]
    QLabel* Label5 = nullptr;   //!< "W" after the latent heat
    //! Under the temperatures: why the duty is blank (the state that fails, a negative flow, a
    //! text that is not a number); empty while it shows.
    QLabel* Label6 = nullptr;

    //! Opening: inputs "1", "25", "25", the two snapshots of the session's state, then one run.
    void FormShow();
    //! Closing: releases the snapshots.
    void FormClose();
    //! One run: blanks the results and hides the frames, and unless the window is being filled,
    //! shows the duty and the latent-heat row, or the frame of each state that failed with the
    //! reason in Label6; a negative flow is refused with its reason. An arithmetic fault leaves
    //! the results blank and goes on to the application's error display.
    void CalcEnthalpyDistance();

    //! The snapshots of this opening; null while the window is closed.
    const keld::HeatDutyStates* States() const { return DutyStates.get(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowLatentRow(bool shown);
    //! Writes the duty and latent texts and the reason, and sets the frames; the latent-heat row
    //! follows texts only when latentRow is true.
    void ShowTexts(const keld::HeatDutyTexts& texts, bool latentRow);

    const keld::RSession& Session;
    std::unique_ptr<keld::HeatDutyStates> DutyStates;
    bool Ready = false; //!< clear while the opening fills the inputs
};
