// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the pressure, temperature and composition inputs, the property grid, the
// mixture panel, the result commands and the status bar with its clock. It moves texts between
// its widgets and the calculation driver (CalcDriver.h); every number comes from the core.
#pragma once

#include "driver/CalcDriver.h"
#include "engine/PropertyState.h"
#include "platform/ProgramFiles.h"
#include "settings/ConfigData.h"
#include "settings/History.h"
#include "settings/Session.h"

#include <QMainWindow>
#include <QRgb>
#include <QString>

#include <array>
#include <filesystem>
#include <optional>
#include <string>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QTimer;
class QToolButton;
class RCompositionEditor;
class TForm10;
class TForm2;
class TForm3;
class TForm4;
class TForm7;
class TForm8;
class TForm9;
class TForm11;
class TForm12;

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    //! Background of a grid cell or mixture field whose value comes from a correlation used
    //! outside its checked temperature range (light orange).
    static constexpr QRgb RangeMarkColour = qRgb(255, 224, 178);
    //! Background of a grid cell whose value is physically impossible (light red).
    static constexpr QRgb ImpossibleMarkColour = qRgb(255, 196, 204);

    //! The main window in language (its translator installed already), with its dialogs.
    explicit TForm1(QWidget* parent = nullptr, keld::Language language = keld::Language::Japanese);
    ~TForm1() override;

    // ---- controls (object names as given here) ----
    QLineEdit* LabeledEdit1 = nullptr;   //!< pressure text
    QComboBox* ComboBox1 = nullptr;      //!< pressure unit: "Pa", "atm", "kgf/cm2"
    QLineEdit* LabeledEdit2 = nullptr;   //!< temperature text
    QComboBox* ComboBox2 = nullptr;      //!< temperature unit: "℃", "K"
    QToolButton* SpeedButton3 = nullptr; //!< "Prev."
    QToolButton* SpeedButton6 = nullptr; //!< "Next"
    QPushButton* Button1 = nullptr;      //!< "条件の記憶"
    //! Below "Prev.", "Next" and "条件の記憶": the position of the remembered conditions those
    //! step from (HistoryIndex) and when they were remembered, "3/17  2026/12/17 08:41"; empty
    //! while nothing is remembered.
    QLabel* HistoryLabel = nullptr;
    //! The composition editor with its amount cells, "Clear", "総量調整" and the total.
    RCompositionEditor* Composition = nullptr;
    //! Composition editor: row 0 the titles, row i + 1 species i; column 0 the key, 1 the amount.
    QTableWidget* ValueListEditor1 = nullptr;
    //! Property grid: row 0 the column titles, row i + 1 species i.
    QTableWidget* StringGrid1 = nullptr;
    //! Below the grid while some of its cells are marked: what their colours mean, and that the
    //! rows of gases without an amount take no part in the mixture.
    QLabel* MarkLegend = nullptr;
    QToolButton* SpeedButton2 = nullptr; //!< "Clear"
    QToolButton* SpeedButton1 = nullptr; //!< "総量調整"
    QLabel* Panel1 = nullptr;            //!< composition total
    QGroupBox* GroupBox1 = nullptr;      //!< "Property of Gas Mixture"
    //! Mixture fields LabeledEdit3 .. LabeledEdit12, in the order of keld::MixValues.
    std::array<QLineEdit*, keld::MixPropCount> MixEdit{};
    //! Beside the mixture enthalpy's unit: what it is counted from (25 ℃).
    QLabel* EnthalpyBase = nullptr;
    QToolButton* SpeedButton4 = nullptr; //!< "Clipboard"
    QToolButton* SpeedButton5 = nullptr; //!< "Text file"
    QToolButton* SpeedButton7 = nullptr; //!< "Flow prop."
    QToolButton* SpeedButton8 = nullptr; //!< "Enthalpy"
    //! Status bar panels: 0 messages, 1 date, 2 time.
    std::array<QLabel*, 3> StatusPanel{};
    QTimer* Timer1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Preference1 = nullptr;
    QAction* Exit1 = nullptr;
    QMenu* Edit1 = nullptr; //!< "編集"
    //! "元に戻す" (Ctrl+Z where no text field takes it, and in an amount cell whose text is not
    //! being changed): takes back the last "Clear", total adjustment or typed amount while the
    //! amounts are still as it left them.
    QAction* Undo1 = nullptr;
    QMenu* Tool1 = nullptr; //!< "Tool"
    QAction* EnthalpyofWater1 = nullptr;
    QAction* Tsat1 = nullptr;
    QAction* FlowProperty1 = nullptr; //!< as "Flow prop."
    QAction* HeatingDuty1 = nullptr;  //!< as "Enthalpy"
    QAction* PropertyChart1 = nullptr;
    QAction* Combustion1 = nullptr;
    QAction* HowtoUse1 = nullptr;
    QAction* TechnicalReport1 = nullptr;
    QAction* Version1 = nullptr;

    //! The total-amount adjustment dialog, created by this window after its own controls and
    //! owned by it.
    TForm2* Form2 = nullptr;
    //! The preferences dialog, created by this window after its own controls and owned by it.
    TForm10* Form10 = nullptr;
    //! The About box, created by this window after its own controls and owned by it.
    TForm3* Form3 = nullptr;
    //! The report notice, a child of this window for its whole life: its check box keeps its
    //! state from one report to the next.
    TForm4* Form4 = nullptr;
    //! The tool windows, created by this window after its own controls and owned by it: their
    //! flow units and outlet phase keep the user's last choice for the run.
    TForm7* Form7 = nullptr; //!< flow properties
    TForm8* Form8 = nullptr; //!< heating duty
    TForm9* Form9 = nullptr; //!< water heating
    //! The property chart, a window beside this one that follows its runs.
    TForm11* Form11 = nullptr;
    //! The combustion tool, a window beside this one that follows its runs.
    TForm12* Form12 = nullptr;

    // ---- state ----
    keld::PropertyState PropState; //!< Pressure [Pa], Temperature [K] and the results
    keld::ConfigData Config;
    keld::RHistoryList HistoryList;
    int HistoryIndex = -1;
    bool CalcReady = false; //!< the driver runs only when true
    int CalcResult = keld::CalcNotReady;
    int AdjustChoice = 0;    //!< from the adjustment dialog's outcome: 0 none, 1 add air, 2 total
    double AdjustAmount = 0; //!< the quantity of the last accepted adjustment
    //! From the preferences dialog's outcome: 0 nothing applied, 1 applied, 2 applied and saved.
    int PreferenceResult = 0;
    //! Open each written report in the plain-text editor: the report notice's check box as it
    //! was when the notice was last closed with "Close"; false at start.
    bool OpenReportFile = false;
    //! The folder of the running program, where the documents are looked for first.
    std::filesystem::path ProgramFolder = keld::ExecutableFolder();
    //! What the dialogs read: the settings, PropState, the separators (read when this window is
    //! built) and the data paths (found at the first show).
    keld::RSession Session{Config, PropState};

    // ---- events ----
    //! Start-up: clock, grid and composition rows, start conditions, first calculation. Runs
    //! once, at the first show.
    void FormShow();
    //! Writes date and time into status panels 1 and 2 from one reading of the clock, as
    //! yyyy/MM/dd and hh:mm (24-hour clock) with the separators of the locale's short date and
    //! time formats in place of "/" and ":" (those two when a format shows none).
    void Timer1Timer();
    void Exit1Click();
    //! Closing: adds the current conditions to the history when the last run succeeded or
    //! ended in a fault, then writes the newest entries to history.txt.
    void FormClose();
    //! "Preference...": the preferences dialog, then a new run when settings were applied.
    void Preference1Click();
    //! "条件の記憶": remembers the current conditions, shows the newest entry's position and
    //! writes history.txt.
    void Button1Click();
    //! "Prev." and "Next": the previous or next remembered conditions, recalculated. Conditions
    //! edited after a step stand right after the entry they came from: "Prev." keeps them and
    //! shows that entry, "Next" from it shows them again.
    void SpeedButton3Click();
    void SpeedButton6Click();
    void LabeledEdit1Change();
    void LabeledEdit2Change();
    void ComboBox1Click();
    void ComboBox2Click();
    //! "Clear": every amount 0, then a run; Undo1 takes it back.
    void SpeedButton2Click();
    //! "総量調整": the adjustment dialog, and the amounts it asks for; Undo1 takes them back.
    void SpeedButton1Click();
    //! "元に戻す": the amounts as they were before the last "Clear", total adjustment or typed
    //! amount, then a run. Does nothing once the amounts were changed otherwise.
    void Undo1Click();

    // ---- tools ----
    //! "Flow prop.": the flow properties tool on the last calculation.
    void SpeedButton7Click();
    //! "Enthalpy": the heating duty tool on snapshots of the last calculation.
    void SpeedButton8Click();
    //! "Enthalpy of Water ...": the water heating tool, whatever the calculation's state.
    void EnthalpyofWater1Click();
    //! The "Tool" menu opening: "Tsat ..." enabled only after a successful run with water in
    //! the mixture.
    void Tool1Click();
    //! "Tsat ...": the saturation temperature of the mixture's water vapour in a message.
    void Tsat1Click();
    //! "Property chart ...": the chart window, shown beside this one.
    void PropertyChart1Click();
    //! "Combustion ...": the combustion window, shown beside this one.
    void Combustion1Click();
    //! The combustion window's flue gas: shown as the inputs and run.
    void TakeConditions(const keld::CalcInputValues& conditions);
    //! The combustion window's inputs: kept in the settings and written to config.txt.
    void KeepCombustionSettings(const keld::CombustionSettings& settings);

    // ---- help ----
    //! "How to Use ...": the manual, "KELD_Manual.PDF", in the desktop's viewer.
    void HowtoUse1Click();
    //! "Technical Report ...": the technical report, "物性値.PDF", in the desktop's viewer.
    void TechnicalReport1Click();
    //! "Version": the About box.
    void Version1Click();

    // ---- result output ----
    //! "Copy" of the grid's context menu: the selected block of species rows (the current cell
    //! when nothing is selected) as TAB- and LF-separated numbers on the clipboard. Enabled only
    //! while the grid's species rows show values.
    void Copy1Click();
    //! "Clipboard": the ten mixture values, one a line, on the clipboard.
    void SpeedButton4Click();
    //! "Text file": asks for a file name in the data folder, writes the report through a
    //! temporary file (a failure shows a message and leaves an earlier file as it was), shows
    //! the report notice and opens the file when the notice asks for it.
    void SpeedButton5Click();

    // ---- the calculation ----
    //! One run of the calculation driver: reads the inputs, runs the core and shows its texts,
    //! then reports the result code (status text, commands, CalcResult). A run that throws
    //! reports CalcFailed (CalcEditing while an amount is being typed) and rethrows.
    void DisplayProperty();
    //! Shows the composition total of the current run; returns CalcNoGas when the run found no
    //! gas, else 0.
    int CalcEachProperty();
    //! Shows the mixture texts of the current run; returns CalcMixFailed when the mixing rule
    //! failed (only the first three fields written), else 0.
    int DisplayMixtureProperty();
    //! Empties the ten mixture fields.
    void ClearMixturePropValue();
    //! Builds the composition rows' keys (with the molar mass format), the grid titles and empty
    //! species rows.
    void PrepareGrid();
    //! The conditions of a first start: 101325 Pa, 25 ℃, 21 O2 and 79 N2, no other gas.
    static keld::CalcInputValues StartConditions();
    //! Puts conditions into the inputs and their pressure [Pa] and temperature [K] into PropState
    //! (what a unit of -1 keeps); the caller runs the driver.
    void ShowConditions(const keld::CalcInputValues& conditions);
    //! Saturation pressure of water [MPa] at temperatureK [K].
    double PsatFromTable(double temperatureK) const;

    // ---- settings and history ----
    //! Reads history.txt into HistoryList (malformed lines are skipped and counted in
    //! HistoryUnreadLines).
    void LoadHistory(const std::filesystem::path& path);
    //! Writes the newest entries of HistoryList; a file that cannot be created is passed over,
    //! and so is one that could not be read whole and of which no copy could be kept.
    void SaveHistory(const std::filesystem::path& path);
    //! The lines of history.txt that the last LoadHistory could not read.
    std::size_t HistoryUnreadLines = 0;
    //! False when history.txt could not be read whole and no copy of it could be kept: closing
    //! then leaves it as it is.
    bool HistoryWritable = true;
    //! Reads config.txt into Config, showing its correction messages; a conversion error is
    //! raised after the entries before it were stored.
    void LoadConfigFile(const std::filesystem::path& path);
    //! Appends the conditions on screen unless they equal the newest entry.
    void AddHistory(int remembered);
    //! Puts the entry at HistoryIndex into the inputs; the caller runs the driver.
    void RestoreHistory();
    //! The conditions on screen, as the history holds them.
    keld::RConditions CurrentConditions() const;
    //! True when the conditions on screen differ from the entry at HistoryIndex.
    bool HistoryModified() const;
    //! Conditions edited after a step through the history, which "Prev." left: "Next" from
    //! the entry at EditedAfter shows them again.
    std::optional<keld::RConditions> EditedConditions;
    int EditedAfter = -1;

    // ---- amounts ----
    QString AmountText(int species) const;
    void SetAmountText(int species, const QString& text);
    //! The decimal separator of the user's locale, read when the window was built.
    char DecimalSeparator() const { return Session.Separators.Decimal; }

    //! The size the window opens with, which is also its smallest: the client area with the
    //! menu and status bars.
    QSize DefaultSize;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    //! Clears CalcReady while the program writes several inputs; sets it again however the
    //! writing ends.
    class RInputBatch {
    public:
        explicit RInputBatch(TForm1& form);
        ~RInputBatch();
        RInputBatch(const RInputBatch&) = delete;
        RInputBatch& operator=(const RInputBatch&) = delete;

    private:
        TForm1& Form;
    };

    void BuildInputs(QWidget* client);
    //! The composition editor and what it asks of this window.
    void BuildComposition(QWidget* client);
    void BuildGrid(QWidget* client);
    void BuildMixturePanel(QWidget* client);
    void BuildStatusBar();
    void BuildMenus();
    //! Places the controls in a client area larger than the default one: the grid and the
    //! mixture panel share the extra room, in proportion to their default sizes.
    void PlaceControls();
    //! Opens the document fileName, found beside the program or in its installed documentation
    //! folder; when it is missing or the desktop cannot open it, says "<fileName> open error".
    void OpenDocument(const QString& fileName);
    //! Reads history.txt at the start; a file that cannot be read whole is reported and kept as
    //! history.txt.bak before closing writes over it.
    void ReadHistoryFile();
    //! Keeps a copy of a history.txt that could not be read whole; returns the sentence that
    //! says where, or that closing will leave the file as it is.
    QString KeepUnreadHistory();

    //! Hands the numbers the last run read (Outcome.Inputs) to the property chart, which follows.
    void ShowInputsInChart();
    void ShowGridTexts();
    //! "Prev.", "Next" and HistoryLabel after HistoryIndex or the history changed.
    void ApplyHistoryButtons();
    //! Puts conditions into the inputs; the caller runs the driver.
    void ShowConditionTexts(const keld::RConditions& conditions);
    //! Keeps the conditions on screen as EditedConditions when they differ from the entry at
    //! HistoryIndex; true when it kept them.
    bool KeepEditedConditions();
    //! Puts EditedConditions back into the inputs and forgets them; the caller runs the driver.
    void ShowEditedConditions();
    //! MarkLegend as the grid's marks ask.
    void ShowMarkLegend();
    void ClearGridRows();
    //! Reports a result code: the status text (StatusText of code unless status is given), the
    //! commands that need a result, CalcResult.
    void ReportResult(int code, const QString& status);
    void ReportResult(int code);

    bool Shown = false;
    //! Why the stored language choice could not be read when this window was built; shown at
    //! the first show.
    std::string LanguageFileError;
    //! Undo1 enabled while the amounts are as the last change of them left them.
    void ApplyUndo();
    std::array<QWidget*, 5> ResultCommand{};
    //! The menu entries that work on a successful run, as the buttons in ResultCommand.
    std::array<QAction*, 2> ResultAction{};

    keld::CalcTexts Texts;
    keld::CalcOutcome Outcome;
    //! What the grid's species rows show, to skip unchanged cells.
    keld::PerSpecies<std::array<std::string, keld::GridColumnCount>> GridShown;
    //! The range or impossibility tooltips the grid's cells and the mixture fields show.
    keld::PerSpecies<std::array<std::string, keld::GridColumnCount>> GridTipShown;
    std::array<std::string, keld::MixPropCount> MixTipShown;
};
