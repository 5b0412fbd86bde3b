// SPDX-License-Identifier: GPL-3.0-or-later
// The preferences dialog: the composition of air, the property data set with the specific-heat
// and enthalpy methods, the display formats, the duct size unit and the windows' language,
// edited on five pages and applied, with or without saving them to config.txt (the language is
// kept apart from it). Each showing starts from the session's settings; the outcome holds the
// settings applied, which the main window stores.
#pragma once

#include "settings/ConfigData.h"
#include "settings/Session.h"

#include <QDialog>
#include <QString>

#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

class TForm10 : public QDialog {
    Q_OBJECT

public:
    //! How the dialog ended.
    struct ROutcome {
        //! 0 nothing applied (cancelled), 1 applied, 2 applied and saved.
        int Result = 0;
        //! True once the settings were applied: by a "保存して適用" whose save failed as well,
        //! even when the dialog was then cancelled.
        bool Applied = false;
        //! The settings as shown, with what was applied written into them.
        keld::ConfigData Settings;
        //! The language chosen for the next start, as shown or as applied.
        keld::LanguageChoice Language = keld::LanguageChoice::Automatic;
    };

    //! A dialog over parent that edits the session's settings; "保存して適用" writes the
    //! session's config.txt path as it is at that moment. The session must outlive the dialog.
    explicit TForm10(const keld::RSession& session, QWidget* parent = nullptr);

    // ---- controls ----
    QTabWidget* PageControl1 = nullptr;
    //! "空気の組成": the amount of each species in air.
    keld::PerSpecies<QLineEdit*> AirEdit{};
    //! "定圧比熱／エンタルピ計算手法" too: the data set of the properties, items "標準の相関式" and
    //! "広範囲データ" in the order of keld::DataSet. The method lists below it apply to the
    //! standard set only and are disabled while the wide one is chosen.
    QComboBox* PropertyDataList = nullptr;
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
    //! "表示言語": the language of the next start, in the order of keld::LanguageChoice.
    QComboBox* LanguageList = nullptr;
    QPushButton* Button1 = nullptr; //!< "保存なしで適用"
    QPushButton* Button2 = nullptr; //!< "保存して適用", the default button
    QPushButton* Button3 = nullptr; //!< "Cancel"

    //! On every show: the outcome reset to Result 0 and the session's settings, the controls
    //! filled from them, the focus on "保存して適用".
    void FormShow();
    //! Writes the controls into the outcome's settings as ApplyPreferenceTexts does: air
    //! normalised to sum 1, the selected method positions (-1 for a list without selection), the
    //! non-blank formats as typed, the size unit; and the property data set. Returns
    //! keld::ApplyDone, or a refusal code (keld::ApplyAirNotNumber, ApplyAirNotPositive,
    //! ApplyBadFormat) with nothing changed.
    int ApplyConfig();
    //! "保存なしで適用": applies and closes, or shows why not and stays open.
    void Button1Click();
    //! "保存して適用": applies and saves config.txt, then closes; a file that cannot be written
    //! is reported and the dialog stays open with the settings applied.
    void Button2Click();
    //! "Cancel": closes without applying.
    void Button3Click();

    const ROutcome& Outcome() const { return Reported; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildAirPage();
    QWidget* BuildMethodPage();
    QWidget* BuildFormatPage();
    QWidget* BuildSizeUnitPage();
    QWidget* BuildLanguagePage();
    //! The method lists of the species that have an enthalpy correlation are enabled while the
    //! standard data set is chosen.
    void EnableMethodLists();
    //! The message of a refused ApplyConfig, or empty for ApplyDone.
    QString RefusalText(int result) const;
    //! Shows the message of a refused ApplyConfig; a refused format entry gets the focus.
    void ShowRefusal(int result);

    const keld::RSession& Session;
    ROutcome Reported;
    //! The format entry that ApplyConfig refused last, with its group and caption.
    QLineEdit* RefusedFormat = nullptr;
    QString RefusedFormatName;
    //! Titles of the two format groups, in the language of the windows.
    QString EachFormatTitle;
    QString MixFormatTitle;
};
