// The preferences dialog: the composition of air, the specific-heat and enthalpy methods, the
// display formats and the duct size unit, edited on four pages and applied to the owner's
// settings, with or without saving them to config.txt. The dialog keeps no settings of its own.
#pragma once

#include "settings/ConfigData.h"

#include <QDialog>
#include <QString>

#include <array>
#include <filesystem>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

class TForm10 : public QDialog {
    Q_OBJECT

public:
    //! Results of ApplyConfig.
    enum : int {
        ApplyDone = 0,
        ApplyAirNotNumber = 1,   //!< an air entry is not a number
        ApplyAirNotPositive = 2, //!< the air entries add up to 0 or less
        ApplyBadFormat = 3,      //!< a format entry is not a format of one floating-point value
    };

    //! A dialog over parent that edits config and reports how it ended in preferenceResult
    //! (0 nothing applied, 1 applied, 2 applied and saved). "保存して適用" writes configPath as
    //! it is at that moment. All three belong to the owner and must outlive the dialog.
    TForm10(keld::ConfigData& config, int& preferenceResult,
            const std::filesystem::path& configPath, QWidget* parent = nullptr);

    // ---- controls ----
    QTabWidget* PageControl1 = nullptr;
    //! "空気の組成": the amount of each species in air.
    keld::PerSpecies<QLineEdit*> AirEdit{};
    //! "定圧比熱／エンタルピ計算手法": items "エンタルピの微分", "比熱近似式".
    keld::PerSpecies<QComboBox*> SpecHeatList{};
    //! "定圧比熱／エンタルピ計算手法": items "エンタルピ近似式", "比熱の積分".
    keld::PerSpecies<QComboBox*> EnthalpyList{};
    //! "値の表示形式": the group "化学種ごとの物性値", in the order of EachPropFormat.
    std::array<QLineEdit*, keld::FormatCount> EachFormatEdit{};
    //! "値の表示形式": the group "混合ガスの物性値", in the order of MixPropFormat.
    std::array<QLineEdit*, keld::FormatCount> MixFormatEdit{};
    //! "管サイズの単位".
    QRadioButton* RadioButton1 = nullptr; //!< "[m]"
    QRadioButton* RadioButton2 = nullptr; //!< "[cm]"
    QRadioButton* RadioButton3 = nullptr; //!< "[mm]"
    QPushButton* Button1 = nullptr;       //!< "保存なしで適用"
    QPushButton* Button2 = nullptr;       //!< "保存して適用", the default button
    QPushButton* Button3 = nullptr;       //!< "Cancel"

    //! On every show: PreferenceResult 0, the controls filled from the settings, the focus on
    //! "保存して適用".
    void FormShow();
    //! Writes the controls into the settings: air normalised to sum 1, the selected method
    //! positions (-1 for a list without selection), the non-blank formats as typed, the size
    //! unit. Returns ApplyDone, or a refusal code with nothing changed.
    int ApplyConfig();
    //! "保存なしで適用": applies and closes, or shows why not and stays open.
    void Button1Click();
    //! "保存して適用": applies and saves config.txt, then closes; a file that cannot be written
    //! is reported and the dialog stays open with the settings applied.
    void Button2Click();
    //! "Cancel": closes without applying.
    void Button3Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildAirPage();
    QWidget* BuildMethodPage();
    QWidget* BuildFormatPage();
    QWidget* BuildSizeUnitPage();
    //! The message of a refused ApplyConfig, or empty for ApplyDone.
    QString RefusalText(int result) const;
    //! Shows the message of a refused ApplyConfig; a refused format entry gets the focus.
    void ShowRefusal(int result);

    keld::ConfigData& Config;
    int& PreferenceResult;
    const std::filesystem::path& ConfigPath;
    char DecimalSeparatorChar = '.';
    //! The format entry that ApplyConfig refused last, with its group and caption.
    QLineEdit* RefusedFormat = nullptr;
    QString RefusedFormatName;
};
