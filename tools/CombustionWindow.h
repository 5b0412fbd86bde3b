// SPDX-License-Identifier: GPL-3.0-or-later
// The combustion tool: the main window's mixture burnt as a fuel with air (or an oxidiser of
// another O2 content), showing the air, the flue gas, the heating values after ISO 6976, the
// flame temperatures and the stack loss, each blank value with its reason. A modeless window
// that follows every run of the main window as the chart window does; the numbers come from
// CalcCombustion (Combustion.h) and its text layer (CombustionValues.h), and this window only
// moves texts in and out. Its inputs are kept in the settings; a button hands the flue gas to
// the main window.
#pragma once

#include "driver/CalcDriver.h"
#include "settings/ConfigData.h"
#include "settings/Session.h"
#include "tools/CombustionValues.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TForm12 : public QDialog {
    Q_OBJECT

public:
    //! A window over parent on the session's last inputs. The session must outlive the window.
    explicit TForm12(const keld::RSession& session, QWidget* parent = nullptr);

    // ---- controls ----
    QLineEdit* Edit1 = nullptr;     //!< O2 of the dry oxidiser [%], the rest N2
    QLineEdit* Edit2 = nullptr;     //!< air temperature [C]
    QLineEdit* Edit3 = nullptr;     //!< humidity, in the unit of ComboBox1
    QComboBox* ComboBox1 = nullptr; //!< "% (相対湿度)", "g/kg (乾き空気)"
    QComboBox* ComboBox2 = nullptr; //!< "空気比 λ", "乾き排ガスのO2 [%]"
    QLineEdit* Edit4 = nullptr;     //!< the air ratio or the O2 target, by ComboBox2
    QLineEdit* Edit5 = nullptr;     //!< stack temperature [C]; empty for none
    QComboBox* ComboBox3 = nullptr; //!< combustion reference 25, 20, 15, 0 C
    QComboBox* ComboBox4 = nullptr; //!< metering reference 0, 15, 20 C
    QLabel* Label1 = nullptr;       //!< why the results are blank; empty when they show
    QTableWidget* Table1 = nullptr; //!< caption, value, unit, reason of every value
    QTableWidget* Table2 = nullptr; //!< species: flue gas wet and dry [%], equilibrium
    QLabel* Label2 = nullptr;       //!< the note of the equilibrium's minor species
    QPushButton* Button1 = nullptr; //!< "火炎温度で主画面へ"
    QPushButton* Button2 = nullptr; //!< "排ガス温度で主画面へ"
    QPushButton* Button3 = nullptr; //!< "閉じる"

    //! The main window ran with these inputs (none when one was not a number): a new
    //! calculation while this window is shown.
    void MainInputChanged(const std::optional<keld::CalcInputValues>& inputs);
    //! Reads the inputs and the main window's last inputs and shows the results.
    void CalcCombustion();
    //! The inputs as they would be kept in the settings (finite numbers only; others as held).
    keld::CombustionSettings Settings() const;
    //! The last calculation.
    const keld::CombustionResult& Result() const { return Last; }

signals:
    //! "火炎温度で主画面へ" or "排ガス温度で主画面へ": the conditions for the main window.
    void HandOffRequested(const keld::CalcInputValues& conditions);
    //! The window closed with inputs other than those of the settings.
    void SettingsChanged(const keld::CombustionSettings& settings);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FillInputs(const keld::CombustionSettings& settings);
    keld::CombustionTexts Texts() const;
    void HandOff(keld::HandOffPoint point);

    const keld::RSession& Session;
    //! The main window's last inputs, as MainInputChanged gave them.
    std::optional<keld::CalcInputValues> MainInputs;
    keld::CombustionInput Input;
    keld::CombustionResult Last;
    bool InputOk = false;
    bool Filling = false;
};
