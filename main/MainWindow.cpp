// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's behaviour: start-up and closing, the calculation driver's runs and their
// texts, the history, "Clear", the total adjustment and their undo, the result output, the tools
// and the help. The controls themselves are built in MainWindowBuild.cpp; the amount cells are
// the composition editor's (CompositionEditor.cpp).
#include "main/MainWindow.h"

#include "driver/Composition.h"
#include "driver/RangeWarning.h"
#include "engine/KeldError.h"
#include "engine/NumberText.h"
#include "engine/Saturation.h"
#include "main/AboutBox.h"
#include "main/AdjustTotalDialog.h"
#include "main/CompositionEditor.h"
#include "main/UiLanguage.h"
#include "output/ClipboardText.h"
#include "output/Report.h"
#include "output/ReportNotice.h"
#include "platform/DataFolder.h"
#include "platform/QtText.h"
#include "platform/QtWindows.h"
#include "settings/ConfigFile.h"
#include "settings/PreferencesDialog.h"
#include "tools/ChartWindow.h"
#include "tools/CombustionWindow.h"
#include "tools/DutyWindow.h"
#include "tools/FlowWindow.h"
#include "tools/WaterWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <algorithm>

using keld::ToQString;

using keld::AskSaveFileName;
using keld::ShowMessage;

namespace {

//! A grid cell with the tooltip of its range or impossibility mark and the mark's background;
//! an empty tip takes both away.
void MarkCell(QTableWidgetItem* item, const std::string& tip, bool impossible) {
    item->setToolTip(ToQString(tip));
    if (tip.empty())
        item->setData(Qt::BackgroundRole, QVariant());
    else
        item->setBackground(
            QColor(impossible ? TForm1::ImpossibleMarkColour : TForm1::RangeMarkColour));
}

//! A mixture field with the tooltip of its range mark and the mark's background; an empty tip
//! takes both away.
void MarkField(QLineEdit* edit, const std::string& tip) {
    edit->setToolTip(ToQString(tip));
    QPalette palette = edit->parentWidget()->palette();
    if (!tip.empty())
        palette.setColor(QPalette::Base, QColor(TForm1::RangeMarkColour));
    edit->setPalette(palette);
}

} // namespace

// ---- input batches ------------------------------------------------------------------------

TForm1::RInputBatch::RInputBatch(TForm1& form)
    : Form(form) {
    Form.CalcReady = false;
    Form.Composition->ForgetEditing();
}

TForm1::RInputBatch::~RInputBatch() {
    Form.CalcReady = true;
}

// ---- start-up and clock -------------------------------------------------------------------

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!Shown) {
        Shown = true;
        FormShow();
    }
}

void TForm1::FormShow() {
    Timer1Timer();
    {
        RInputBatch batch(*this);
        HistoryList.clear();
        Config.SizeUnit = 0;
        Session.Paths = keld::DataPathsIn(keld::ToFsPath(keld::DocumentsFolder()));
        if (!Session.Paths.Documents.empty()) {
            keld::PrepareDataFolder(Session.Paths.Folder, keld::ConfigFileName);
            // A file that cannot be read is shown; the window still comes up able to calculate.
            // Each file on its own: a broken history does not cost the user's settings.
            ReadHistoryFile();
            try {
                LoadConfigFile(Session.Paths.ConfigFile);
            } catch (const std::exception& e) {
                keld::ShowErrorBox(QString::fromUtf8(e.what()));
            }
        }
        if (!LanguageFileError.empty())
            keld::ShowErrorBox(QString::fromUtf8(LanguageFileError) + u'\n' +
                               tr("表示言語はデスクトップの設定に従います"));
        HistoryIndex = static_cast<int>(HistoryList.size()) - 1;
        PrepareGrid();
        ShowConditions(StartConditions());
        if (HistoryIndex >= 0)
            RestoreHistory();
    }
    DisplayProperty();
}

void TForm1::closeEvent(QCloseEvent* event) {
    try {
        FormClose();
    } catch (const std::exception& e) {
        // A history that could not be written is reported; the window closes all the same.
        keld::ShowErrorBox(QString::fromUtf8(e.what()));
    }
    QMainWindow::closeEvent(event);
}

void TForm1::ReadHistoryFile() {
    const std::filesystem::path& path = Session.Paths.HistoryFile;
    try {
        LoadHistory(path);
    } catch (const std::exception& e) {
        keld::ShowErrorBox(QString::fromUtf8(e.what()) + u'\n' + KeepUnreadHistory());
        return;
    }
    if (HistoryUnreadLines > 0)
        keld::ShowErrorBox(tr("%1 の %2 行を読めませんでした")
                               .arg(keld::FromFsPath(path))
                               .arg(HistoryUnreadLines) +
                           u'\n' + KeepUnreadHistory());
}

QString TForm1::KeepUnreadHistory() {
    const std::filesystem::path& path = Session.Paths.HistoryFile;
    if (keld::KeepHistoryCopy(path))
        return tr("元のファイルは %1 として残してあります")
            .arg(keld::FromFsPath(keld::HistoryCopyPath(path)));
    HistoryWritable = false;
    return tr("終了時にも %1 は書き換えません").arg(keld::FromFsPath(path));
}

void TForm1::FormClose() {
    // Conditions whose run ended in a fault are remembered too: the user typed them, and the
    // next start shows them with their error.
    if (CalcResult == keld::CalcOk || CalcResult == keld::CalcFailed)
        AddHistory(0);
    SaveHistory(Session.Paths.HistoryFile);
}

void TForm1::Preference1Click() {
    Form10->exec();
    const TForm10::ROutcome& outcome = Form10->Outcome();
    // Settings applied before a save that failed stay applied, even when the dialog was then
    // cancelled; they take effect with the next run.
    if (outcome.Applied) {
        Config = outcome.Settings;
        if (outcome.Language != Session.StoredLanguage) {
            if (keld::StoreLanguageChoice(outcome.Language))
                Session.StoredLanguage = outcome.Language;
            else
                ShowMessage(this, tr("表示言語の設定を保存できませんでした: %1")
                                      .arg(keld::FromFsPath(keld::LanguageSettingsPath())));
        }
    }
    PreferenceResult = outcome.Result;
    if (PreferenceResult != 0)
        DisplayProperty();
}

void TForm1::Timer1Timer() {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    const QChar zero = u'0';
    const QChar dateSeparator(Session.Separators.Date);
    const QChar timeSeparator(Session.Separators.Time);
    StatusPanel[1]->setText(QStringLiteral("%1%2%3%4%5")
                                .arg(date.year(), 4, 10, zero)
                                .arg(dateSeparator)
                                .arg(date.month(), 2, 10, zero)
                                .arg(dateSeparator)
                                .arg(date.day(), 2, 10, zero));
    StatusPanel[2]->setText(QStringLiteral("%1%2%3")
                                .arg(time.hour(), 2, 10, zero)
                                .arg(timeSeparator)
                                .arg(time.minute(), 2, 10, zero));
}

void TForm1::Exit1Click() {
    close();
}

// ---- the driver ---------------------------------------------------------------------------

void TForm1::LabeledEdit1Change() {
    DisplayProperty();
}
void TForm1::LabeledEdit2Change() {
    DisplayProperty();
}
void TForm1::ComboBox1Click() {
    DisplayProperty();
}
void TForm1::ComboBox2Click() {
    DisplayProperty();
}

void TForm1::DisplayProperty() {
    if (!CalcReady) {
        ClearMixturePropValue();
        ReportResult(keld::CalcNotReady);
        return;
    }

    const QByteArray pressure = LabeledEdit1->text().toUtf8();
    const QByteArray temperature = LabeledEdit2->text().toUtf8();
    std::array<QByteArray, keld::SpeciesCount> amount;
    keld::CalcInput input;
    input.PressureText = std::string_view(pressure.constData(), pressure.size());
    input.PressureUnit = ComboBox1->currentIndex();
    input.TemperatureText = std::string_view(temperature.constData(), temperature.size());
    input.TemperatureUnit = ComboBox2->currentIndex();
    for (int i = 0; i < keld::SpeciesCount; ++i) {
        amount[i] = AmountText(i).toUtf8();
        input.AmountText[i] = std::string_view(amount[i].constData(), amount[i].size());
    }
    input.DecimalSeparator = DecimalSeparator();
    input.TextLanguage = Session.TextLanguage;

    try {
        keld::RunCalculation(PropState, Config, input, &Texts, Outcome);
    } catch (...) {
        ShowInputsInChart();
        // The run ends here and the error goes on to the error display. The total shows when
        // the run got as far; grid and panel are blank. No command may work on results of
        // earlier inputs: the run counts as failed, or, over an amount still being typed, the
        // composition stays unfinished.
        CalcEachProperty();
        ClearMixturePropValue();
        ClearGridRows();
        ReportResult(Composition->Editing() ? keld::CalcEditing : keld::CalcFailed);
        throw;
    }

    ShowInputsInChart();
    CalcEachProperty();
    ShowGridTexts();
    DisplayMixtureProperty();
    // The run's own status: a success says what it carries (the condensation, the ranges).
    ReportResult(Outcome.Code, ToQString(Texts.Status));
}

void TForm1::ShowInputsInChart() {
    // The chart follows every run, the failed ones included: it has its own gaps.
    Form11->MainInputChanged(Outcome.Inputs);
    Form12->MainInputChanged(Outcome.Inputs);
}

int TForm1::CalcEachProperty() {
    if (Texts.Total)
        Panel1->setText(ToQString(*Texts.Total));
    return Outcome.Code == keld::CalcNoGas ? keld::CalcNoGas : keld::CalcOk;
}

int TForm1::DisplayMixtureProperty() {
    static const std::string none;
    for (int k = 0; k < keld::MixPropCount; ++k) {
        keld::SetResultText(MixEdit[k], Texts.Mix[k] ? ToQString(*Texts.Mix[k]) : QString());
        const std::string& tip = Texts.Mix[k] && Texts.Marks ? Texts.Marks->Mix[k] : none;
        if (MixTipShown[k] != tip) {
            MarkField(MixEdit[k], tip);
            MixTipShown[k] = tip;
        }
    }
    return Outcome.Code == keld::CalcMixFailed ? keld::CalcMixFailed : keld::CalcOk;
}

void TForm1::ClearMixturePropValue() {
    for (int k = 0; k < keld::MixPropCount; ++k) {
        if (!MixEdit[k]->text().isEmpty())
            MixEdit[k]->clear();
        if (!MixTipShown[k].empty()) {
            MarkField(MixEdit[k], {});
            MixTipShown[k].clear();
        }
    }
}

void TForm1::ShowGridTexts() {
    static const std::string empty;
    for (int i = 0; i < keld::SpeciesCount; ++i) {
        for (int column = 0; column < keld::GridColumnCount; ++column) {
            const std::string& text = Texts.Grid ? (*Texts.Grid)[i][column] : empty;
            std::string& shown = GridShown[i][column];
            if (shown != text) {
                StringGrid1->item(i + 1, column)->setText(ToQString(text));
                shown = text;
            }
            const std::string& tip = Texts.Marks ? Texts.Marks->Grid[i][column] : empty;
            std::string& tipShown = GridTipShown[i][column];
            if (tipShown != tip) {
                MarkCell(StringGrid1->item(i + 1, column), tip,
                         !tip.empty() && keld::IsImpossibleCell(
                                             PropState, i, static_cast<keld::GridColumn>(column)));
                tipShown = tip;
            }
        }
    }
    const QString hint = Texts.Hint ? ToQString(*Texts.Hint) : QString();
    if (StringGrid1->toolTip() != hint)
        StringGrid1->setToolTip(hint);
    ShowMarkLegend();
}

void TForm1::ShowMarkLegend() {
    // What the colours of the marked cells mean; and, when only gases without an amount carry
    // marks (air at 25 ℃ does), that their rows take no part in the mixture.
    bool outOfRange = false, impossible = false, presentMarked = false;
    for (int i = 0; i < keld::SpeciesCount; ++i) {
        for (int column = 0; column < keld::GridColumnCount; ++column) {
            if (GridTipShown[i][column].empty())
                continue;
            if (keld::IsImpossibleCell(PropState, i, static_cast<keld::GridColumn>(column)))
                impossible = true;
            else
                outOfRange = true;
            presentMarked = presentMarked || PropState.MoleFraction[i] > 0;
        }
    }
    auto swatch = [](QRgb colour) {
        return QStringLiteral(
                   "<span style=\"background-color:%1\">&nbsp;&nbsp;&nbsp;&nbsp;</span> ")
            .arg(QColor(colour).name());
    };
    QString legend;
    if (outOfRange)
        legend += swatch(RangeMarkColour) + tr("相関式の範囲外").toHtmlEscaped();
    if (impossible)
        legend += (legend.isEmpty() ? QString() : QStringLiteral("&nbsp;&nbsp; ")) +
                  swatch(ImpossibleMarkColour) + tr("ありえない値").toHtmlEscaped();
    if (!legend.isEmpty() && !presentMarked)
        legend += QStringLiteral(" &mdash; ") +
                  tr("含まれないガスの値で、混合気には影響しません").toHtmlEscaped();
    if (MarkLegend->text() != legend)
        MarkLegend->setText(legend);
    if (MarkLegend->isVisibleTo(this) == legend.isEmpty())
        MarkLegend->setVisible(!legend.isEmpty());
}

void TForm1::ClearGridRows() {
    Texts.Grid.reset();
    Texts.Hint.reset();
    Texts.Marks.reset();
    ShowGridTexts();
}

keld::CalcInputValues TForm1::StartConditions() {
    keld::CalcInputValues start;
    start.Pressure = keld::StartConditions.PressurePa;
    start.PressureUnit = 0; // Pa
    start.Temperature = keld::StartConditions.TemperatureC;
    start.TemperatureUnit = 0; // ℃
    start.Amounts = keld::StartConditions.Amounts;
    return start;
}

void TForm1::ShowConditions(const keld::CalcInputValues& conditions) {
    PropState.Pressure = keld::PressureToPa(conditions.Pressure, conditions.PressureUnit);
    PropState.Temperature =
        keld::TemperatureToK(conditions.Temperature, conditions.TemperatureUnit);
    const char separator = DecimalSeparator();
    LabeledEdit1->setText(ToQString(keld::GeneralText(conditions.Pressure, separator)));
    ComboBox1->setCurrentIndex(conditions.PressureUnit);
    LabeledEdit2->setText(ToQString(keld::GeneralText(conditions.Temperature, separator)));
    ComboBox2->setCurrentIndex(conditions.TemperatureUnit);
    for (int i = 0; i < keld::SpeciesCount; ++i)
        SetAmountText(i, ToQString(keld::GeneralText(conditions.Amounts[i], separator)));
}

void TForm1::PrepareGrid() {
    for (int i = 0; i < keld::SpeciesCount; ++i)
        ValueListEditor1->item(i + 1, 0)->setText(
            ToQString(keld::CompositionKey(i, Config, DecimalSeparator())));
    for (int column = 0; column < keld::GridColumnCount; ++column)
        StringGrid1->item(0, column)->setText(keld::CoreText(keld::GridColumns[column].Title));
    ClearGridRows();
}

double TForm1::PsatFromTable(double temperatureK) const {
    return keld::PsatFromTable(temperatureK);
}

void TForm1::ReportResult(int code) {
    ReportResult(code, keld::CoreText(keld::StatusText(code)));
}

void TForm1::ReportResult(int code, const QString& status) {
    StatusPanel[0]->setText(status);
    for (QWidget* command : ResultCommand)
        command->setEnabled(code == keld::CalcOk);
    for (QAction* command : ResultAction)
        command->setEnabled(code == keld::CalcOk);
    // "Copy" takes the state's numbers, so it works only while the grid shows them: after a
    // failed run the state still holds the results of earlier inputs, and nothing on screen
    // would tell that the pasted numbers belong to them.
    const bool gridShowsValues =
        Texts.Grid.has_value() &&
        (code == keld::CalcOk || code == keld::CalcMixFailed || code == keld::CalcEditing);
    Copy1->setEnabled(gridShowsValues);
    ApplyHistoryButtons();
    ApplyUndo();
    CalcResult = code;
}

void TForm1::ApplyHistoryButtons() {
    const int count = static_cast<int>(HistoryList.size());
    const bool modified = HistoryModified();
    SpeedButton3->setEnabled(HistoryIndex > 0 || modified);
    SpeedButton6->setEnabled(HistoryIndex < count - 1 ||
                             (!modified && EditedConditions && EditedAfter == HistoryIndex));
    QString position;
    if (HistoryIndex >= 0 && HistoryIndex < count) {
        const keld::RDateTime& t = HistoryList[HistoryIndex].Time;
        const QChar zero = u'0';
        position = QStringLiteral("%1/%2  %3%4%5%6%7 %8%9%10")
                       .arg(HistoryIndex + 1)
                       .arg(count)
                       .arg(t.Year, 4, 10, zero)
                       .arg(QChar(Session.Separators.Date))
                       .arg(t.Month, 2, 10, zero)
                       .arg(QChar(Session.Separators.Date))
                       .arg(t.Day, 2, 10, zero)
                       .arg(t.Hour, 2, 10, zero)
                       .arg(QChar(Session.Separators.Time))
                       .arg(t.Minute, 2, 10, zero);
        if (modified)
            position += tr("（変更あり）");
    }
    if (HistoryLabel->text() != position)
        HistoryLabel->setText(position);
}

// ---- settings and history -----------------------------------------------------------------

void TForm1::LoadHistory(const std::filesystem::path& path) {
    HistoryUnreadLines = 0;
    HistoryList = keld::LoadHistory(path, Session.Separators, &HistoryUnreadLines);
}

void TForm1::SaveHistory(const std::filesystem::path& path) {
    if (HistoryWritable)
        keld::SaveHistory(path, HistoryList, Session.Separators);
}

void TForm1::LoadConfigFile(const std::filesystem::path& path) {
    keld::LoadConfigFile(
        path, DecimalSeparator(), Config,
        [this](const std::string& message) { ShowMessage(this, QString::fromStdString(message)); },
        Session.TextLanguage);
}

keld::RConditions TForm1::CurrentConditions() const {
    keld::RConditions current;
    current.PressureText = LabeledEdit1->text().toStdString();
    current.PressureUnit = ComboBox1->currentIndex();
    current.TemperatureText = LabeledEdit2->text().toStdString();
    current.TemperatureUnit = ComboBox2->currentIndex();
    for (int i = 0; i < keld::SpeciesCount; ++i)
        current.Amount[i] = AmountText(i).toStdString();
    return current;
}

void TForm1::AddHistory(int remembered) {
    keld::AddHistory(HistoryList, CurrentConditions(), remembered, keld::LocalDateTimeNow());
}

bool TForm1::HistoryModified() const {
    if (HistoryIndex < 0 || HistoryIndex >= static_cast<int>(HistoryList.size()))
        return false;
    keld::RConditions current = CurrentConditions();
    // Blanks around the pressure and the temperature are no change, as for AddHistory.
    current.PressureText = QString::fromStdString(current.PressureText).trimmed().toStdString();
    current.TemperatureText =
        QString::fromStdString(current.TemperatureText).trimmed().toStdString();
    return current != keld::RestoreConditions(HistoryList[HistoryIndex], DecimalSeparator());
}

void TForm1::RestoreHistory() {
    if (HistoryIndex < 0 || HistoryIndex >= static_cast<int>(HistoryList.size()))
        return;
    ShowConditionTexts(keld::RestoreConditions(HistoryList[HistoryIndex], DecimalSeparator()));
}

void TForm1::ShowConditionTexts(const keld::RConditions& conditions) {
    RInputBatch batch(*this);
    LabeledEdit1->setText(QString::fromStdString(conditions.PressureText));
    ComboBox1->setCurrentIndex(conditions.PressureUnit);
    LabeledEdit2->setText(QString::fromStdString(conditions.TemperatureText));
    ComboBox2->setCurrentIndex(conditions.TemperatureUnit);
    for (int i = 0; i < keld::SpeciesCount; ++i)
        SetAmountText(i, QString::fromStdString(conditions.Amount[i]));
}

bool TForm1::KeepEditedConditions() {
    if (!HistoryModified())
        return false;
    EditedConditions = CurrentConditions();
    EditedAfter = HistoryIndex;
    return true;
}

void TForm1::ShowEditedConditions() {
    const keld::RConditions edited = *EditedConditions;
    EditedConditions.reset(); // on screen again, where a step away keeps it anew
    ShowConditionTexts(edited);
}

void TForm1::Button1Click() {
    AddHistory(1);
    HistoryIndex = static_cast<int>(HistoryList.size()) - 1;
    ApplyHistoryButtons();
    // On disk at once: a program that ends without closing (killed, a power cut) keeps what
    // was remembered.
    SaveHistory(Session.Paths.HistoryFile);
}

// The conditions edited after a step through the history are kept as a browser keeps a page:
// they stand right after the entry they were edited from, "Prev." leaves them for that entry
// and "Next" comes back to them.

void TForm1::SpeedButton3Click() {
    if (KeepEditedConditions()) {
        RestoreHistory(); // the entry they were edited from
    } else if (EditedConditions && EditedAfter == HistoryIndex - 1) {
        --HistoryIndex;
        ShowEditedConditions();
    } else {
        if (HistoryIndex <= 0)
            return;
        --HistoryIndex;
        RestoreHistory();
    }
    DisplayProperty();
}

void TForm1::SpeedButton6Click() {
    const int last = static_cast<int>(HistoryList.size()) - 1;
    if (!HistoryModified() && EditedConditions && EditedAfter == HistoryIndex) {
        ShowEditedConditions();
    } else {
        if (HistoryIndex >= last)
            return;
        KeepEditedConditions();
        ++HistoryIndex;
        RestoreHistory();
    }
    DisplayProperty();
}

// ---- the composition editor ---------------------------------------------------------------

QString TForm1::AmountText(int species) const {
    return Composition->AmountText(species);
}

void TForm1::SetAmountText(int species, const QString& text) {
    Composition->SetAmountText(species, text);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == StringGrid1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        // The grid's "Copy", not the item view's copy of the current cell's text.
        if (Copy1->isEnabled())
            Copy1Click();
        return true;
    }
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        PlaceControls();
    if (event->type() == QEvent::Wheel && (watched == ComboBox1 || watched == ComboBox2) &&
        !static_cast<QWidget*>(watched)->hasFocus()) {
        event->ignore(); // on to the parent, as over any other control
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::ApplyUndo() {
    const bool undoable = Composition->CanUndo();
    if (Undo1->isEnabled() != undoable)
        Undo1->setEnabled(undoable);
}

void TForm1::Undo1Click() {
    if (!Composition->CanUndo())
        return;
    {
        RInputBatch batch(*this);
        Composition->Undo();
    }
    DisplayProperty();
}

void TForm1::SpeedButton2Click() {
    const keld::PerSpecies<QString> before = Composition->Amounts();
    {
        RInputBatch batch(*this);
        for (int i = 0; i < keld::SpeciesCount; ++i)
            SetAmountText(i, QStringLiteral("0"));
    }
    Composition->RememberChange(before);
    DisplayProperty();
}

void TForm1::SpeedButton1Click() {
    Form2->exec();
    AdjustChoice = Form2->Outcome().Choice;
    if (AdjustChoice != 1 && AdjustChoice != 2)
        return;
    AdjustAmount = Form2->Outcome().Amount;
    const keld::PerSpecies<QString> before = Composition->Amounts();
    {
        RInputBatch batch(*this);
        for (int i = 0; i < keld::SpeciesCount; ++i) {
            const std::string amount =
                AdjustChoice == 1
                    ? keld::AddedAirAmount(AmountText(i).toUtf8().toStdString(), AdjustAmount,
                                           Config.AirComposition[i], DecimalSeparator())
                    : keld::ScaledAmount(PropState.MoleFraction[i], AdjustAmount,
                                         DecimalSeparator());
            SetAmountText(i, ToQString(amount));
        }
    }
    Composition->RememberChange(before);
    DisplayProperty();
}

// ---- help ---------------------------------------------------------------------------------

void TForm1::HowtoUse1Click() {
    OpenDocument(keld::ManualFileName(Session.TextLanguage));
}

void TForm1::TechnicalReport1Click() {
    OpenDocument(keld::TechnicalReportFileName(Session.TextLanguage));
}

void TForm1::OpenDocument(const QString& fileName) {
    const std::filesystem::path path =
        keld::FindDocumentFile(ProgramFolder, keld::ToFsPath(fileName));
    // The first line as it has always been, then the cause: where the file was looked for, or
    // which file no program could open.
    if (path.empty()) {
        ShowMessage(this, tr("%1 open error").arg(fileName) + u'\n' +
                              tr("%1 がプログラムの隣（%2）にも ../share/keld-2 にもありません")
                                  .arg(fileName,
                                       QDir::toNativeSeparators(keld::FromFsPath(ProgramFolder))));
    } else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(keld::FromFsPath(path)))) {
#ifdef Q_OS_WIN
        // The shell opens the file with the program registered for .PDF, if there is one.
        const QString cause =
            tr("%1 を開くプログラムが見つかりません（PDF に関連付けられたプログラムがありません）");
#else
        const QString cause = tr("%1 を開くプログラムが見つかりません（xdg-open と PDF ビューア）");
#endif
        ShowMessage(this, tr("%1 open error").arg(fileName) + u'\n' +
                              cause.arg(QDir::toNativeSeparators(keld::FromFsPath(path))));
    }
}

void TForm1::Version1Click() {
    Form3->exec();
}

// ---- result output ------------------------------------------------------------------------

void TForm1::Copy1Click() {
    keld::GridBlock block;
    const QList<QTableWidgetSelectionRange> ranges = StringGrid1->selectedRanges();
    if (!ranges.isEmpty()) {
        const QTableWidgetSelectionRange& range = ranges.first();
        // Grid row r holds species r - 1; the title row is never copied.
        block = {range.leftColumn(), std::max(range.topRow(), 1) - 1, range.rightColumn(),
                 range.bottomRow() - 1};
    } else {
        const int row = StringGrid1->currentRow();
        const int column = StringGrid1->currentColumn();
        if (row < 1 || column < 0)
            return;
        block = {column, row - 1, column, row - 1};
    }
    if (block.Bottom < block.Top)
        return;
    QGuiApplication::clipboard()->setText(
        ToQString(keld::GridBlockText(PropState, block, DecimalSeparator())));
}

void TForm1::SpeedButton4Click() {
    QGuiApplication::clipboard()->setText(
        ToQString(keld::MixtureValuesText(PropState, DecimalSeparator())));
}

void TForm1::SpeedButton5Click() {
    const QString fileName = AskSaveFileName(
        this, "SaveDialog1", {tr("Text file (*.TXT)")}, keld::FromFsPath(Session.Paths.Folder),
        ToQString(keld::ReportFileName(keld::LocalDateTimeNow())));
    if (fileName.isEmpty())
        return;

    // The report reaches the file only once it is whole: a failure at any step leaves an
    // earlier file as it was, and no notice claims a report that is not there.
    bool written = false;
    QString reason;
    try {
        const keld::ReportNotes notes{
            Config.PropertyData,
            keld::OutOfRangeKeys(Outcome.MixOutOfRange, PropState.MoleFraction)};
        written =
            keld::SaveReport(keld::ToFsPath(fileName), PropState, Session.TextLanguage, notes);
    } catch (const keld::FileError& e) {
        written = false;
        reason = QString::fromUtf8(e.what()); // names the file and the system's reason
    }
    if (!written) {
        ShowMessage(this, reason.isEmpty()
                              ? tr("ファイル出力時にエラーが起こりました")
                              : tr("ファイル出力時にエラーが起こりました") + u'\n' + reason);
        return;
    }

    Form4->ShowFile(fileName);
    if (Form4->exec() == QDialog::Accepted)
        OpenReportFile = Form4->CheckBox1->isChecked();
    // The desktop's program for text files, started with the file's URL: no shell sees the
    // name, whatever characters it holds.
    if (OpenReportFile && !QDesktopServices::openUrl(QUrl::fromLocalFile(fileName)))
        ShowMessage(this,
                    tr("メモ帳が使えません") + u'\n' +
                        tr("%1 を開くプログラムが見つかりません（xdg-open とテキストエディタ）")
                            .arg(QDir::toNativeSeparators(fileName)));
}

// ---- tools --------------------------------------------------------------------------------

void TForm1::SpeedButton7Click() {
    Form7->exec();
}

void TForm1::SpeedButton8Click() {
    Form8->exec();
}

void TForm1::EnthalpyofWater1Click() {
    Form9->exec();
}

void TForm1::PropertyChart1Click() {
    Form11->show();
    Form11->raise();
    Form11->activateWindow();
}

void TForm1::Combustion1Click() {
    Form12->show();
    Form12->raise();
    Form12->activateWindow();
}

void TForm1::TakeConditions(const keld::CalcInputValues& conditions) {
    ShowConditions(conditions);
    DisplayProperty();
}

void TForm1::KeepCombustionSettings(const keld::CombustionSettings& settings) {
    Config.Combustion = settings;
    if (!Session.Paths.ConfigFile.empty())
        keld::SaveConfig(Session.Paths.ConfigFile, Config, DecimalSeparator());
}

void TForm1::Tool1Click() {
    Tsat1->setEnabled(CalcResult == keld::CalcOk && PropState.MoleFraction[keld::H2OIndex] > 0);
}

void TForm1::Tsat1Click() {
    ShowMessage(this, ToQString(keld::DewPointMessage(PropState, DecimalSeparator(),
                                                      Session.TextLanguage)));
}
