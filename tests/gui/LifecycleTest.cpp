// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and closing of the main window with its data folder: the template copied on the
// first run, the settings and the history read at start, remembered conditions browsed, saved
// at closing, and the preferences command.
#include "GuiFixture.h"

#include "settings/ConfigFile.h"
#include "settings/History.h"
#include "settings/PreferencesDialog.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <filesystem>

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QString DataFile(const QString& home, const char* name) {
    return home + QStringLiteral("/Documents/KELD-2/") + QLatin1String(name);
}

keld::RHistory Entry(const char* pressure, int pressureUnit, const char* temperature,
                     const char* h2, int second) {
    keld::RHistory entry;
    entry.Remembered = 1;
    entry.PressureText = pressure;
    entry.PressureUnit = pressureUnit;
    entry.TemperatureText = temperature;
    entry.Amount = {h2, "21", "79", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
    entry.Time = {2026, 12, 1, 10, 0, second};
    return entry;
}

std::size_t HistoryLines(const QString& home) {
    return keld::LoadHistory(DataFile(home, "history.txt").toStdString(), {}).size();
}

} // namespace

TEST_F(GuiTest, FirstRunCopiesTheTemplateAndLaterRunsKeepTheUserSettings) {
    const QByteArray copied = ReadAll(DataFile(HomePath(), "config.txt"));
    EXPECT_FALSE(copied.isEmpty());
    EXPECT_EQ(copied, ReadAll(QCoreApplication::applicationDirPath() + "/config.txt"));

    // The user's own settings survive the next start and take effect in it.
    keld::ConfigData mine;
    mine.EachPropFormat[1] = "%.3f";
    WriteAll(DataFile(HomePath(), "config.txt"),
             QByteArray::fromStdString(WriteConfigText(mine, '.')));
    Restart();
    EXPECT_EQ(Form1().Config.EachPropFormat[1], "%.3f");
    EXPECT_EQ(GridText(1, 0), "0.210");
}

class HistoryStartTest : public GuiTest {
protected:
    void PrepareHome(const QString& home) override {
        const keld::RHistoryList entries = {
            Entry("1", 1, "20", "0", 1), Entry("2", 1, "30", "1", 2), Entry("3", 1, "40", "2", 3)};
        WriteAll(DataFile(home, "history.txt"),
                 QByteArray::fromStdString(keld::WriteHistoryText(entries, {})));
    }
};

TEST_F(HistoryStartTest, StartsWithTheNewestEntryAndStepsThroughThem) {
    EXPECT_EQ(Form1().HistoryIndex, 2);
    EXPECT_EQ(Form1().LabeledEdit1->text(), "3");
    EXPECT_EQ(Form1().ComboBox1->currentIndex(), 1);
    EXPECT_EQ(Form1().LabeledEdit2->text(), "40");
    EXPECT_EQ(Form1().AmountText(0), "2");
    EXPECT_EQ(Form1().PropState.Pressure, 3 * 101325.0);
    EXPECT_EQ(Status(), "");
    EXPECT_TRUE(Form1().SpeedButton3->isEnabled());
    EXPECT_FALSE(Form1().SpeedButton6->isEnabled());

    Click(Form1().SpeedButton3);
    Click(Form1().SpeedButton3);
    EXPECT_EQ(Form1().HistoryIndex, 0);
    EXPECT_EQ(Form1().LabeledEdit1->text(), "1");
    EXPECT_EQ(Form1().PropState.Temperature, 293.15);
    EXPECT_FALSE(Form1().SpeedButton3->isEnabled());
    EXPECT_TRUE(Form1().SpeedButton6->isEnabled());
    Click(Form1().SpeedButton6);
    EXPECT_EQ(Form1().LabeledEdit2->text(), "30");
    EXPECT_EQ(Form1().CalcResult, keld::CalcOk);
}

// Conditions edited after a step through the history are kept as a browser keeps a page: the
// position says they are modified, "Prev." shows the entry they came from and "Next" comes back
// to them; nothing is remembered without the command.
TEST_F(HistoryStartTest, EditedConditionsAreMarkedAndNextComesBackToThem) {
    TForm1& f = Form1();
    const QString modified = QStringLiteral("（変更あり）");
    const QString newest = f.HistoryLabel->text();
    ASSERT_FALSE(newest.isEmpty());
    ASSERT_FALSE(newest.contains(modified));

    TypeText(f.LabeledEdit2, "55");
    EXPECT_EQ(f.HistoryLabel->text(), newest + modified);
    EXPECT_TRUE(f.SpeedButton3->isEnabled());
    EXPECT_FALSE(f.SpeedButton6->isEnabled());
    Click(f.SpeedButton3);
    EXPECT_EQ(f.LabeledEdit2->text(), "40") << "the entry the edit came from";
    EXPECT_EQ(f.HistoryLabel->text(), newest);
    EXPECT_TRUE(f.SpeedButton6->isEnabled());
    Click(f.SpeedButton3);
    EXPECT_EQ(f.LabeledEdit2->text(), "30");
    Click(f.SpeedButton6);
    EXPECT_EQ(f.LabeledEdit2->text(), "40");
    Click(f.SpeedButton6);
    EXPECT_EQ(f.LabeledEdit2->text(), "55");
    EXPECT_EQ(f.HistoryLabel->text(), newest + modified);
    EXPECT_FALSE(f.SpeedButton6->isEnabled());
    EXPECT_EQ(f.CalcResult, keld::CalcOk);

    // Edited in the middle and left forward: "Prev." comes back to the edit.
    Click(f.SpeedButton3);
    Click(f.SpeedButton3);
    ASSERT_EQ(f.LabeledEdit1->text(), "2");
    QTest::keyClicks(ClickAmount(0), "9");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(f.HistoryLabel->text().endsWith(modified));
    Click(f.SpeedButton6);
    EXPECT_EQ(f.LabeledEdit2->text(), "40");
    EXPECT_EQ(f.AmountText(0), "2");
    Click(f.SpeedButton3);
    EXPECT_EQ(f.LabeledEdit2->text(), "30");
    EXPECT_EQ(f.AmountText(0), "9");
    EXPECT_TRUE(f.HistoryLabel->text().endsWith(modified));
    EXPECT_EQ(f.HistoryList.size(), 3u);
}

// Names, sizes and modification times of the files in the data folder.
QStringList DataFolderState(const QString& home) {
    QStringList state;
    const QFileInfoList files =
        QDir(home + QStringLiteral("/Documents/KELD-2")).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& file : files)
        state << QStringLiteral("%1 %2 %3")
                     .arg(file.fileName())
                     .arg(file.size())
                     .arg(file.lastModified().toMSecsSinceEpoch());
    return state;
}

TEST_F(HistoryStartTest, RememberingTwiceAddsOneEntryAndClosingSavesIt) {
    const QStringList before = DataFolderState(HomePath());
    TypeText(Form1().LabeledEdit1, "5");
    QTest::keyClicks(ClickAmount(0), "7");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(DataFolderState(HomePath()), before) << "no file is written while the user types";
    Click(Form1().Button1);
    Click(Form1().Button1);
    ASSERT_EQ(Form1().HistoryList.size(), 4u);
    EXPECT_EQ(Form1().HistoryIndex, 3);
    EXPECT_TRUE(Form1().SpeedButton3->isEnabled());
    EXPECT_FALSE(Form1().SpeedButton6->isEnabled());
    EXPECT_EQ(HistoryLines(HomePath()), 4u) << "written as soon as it is remembered";

    Form1().close(); // the conditions equal the newest entry: closing adds none
    EXPECT_EQ(HistoryLines(HomePath()), 4u);
    const keld::RHistoryList saved =
        keld::LoadHistory(DataFile(HomePath(), "history.txt").toStdString(), {});
    EXPECT_EQ(saved.back().PressureText, "5");
    EXPECT_EQ(saved.back().Amount[0], "7");
    EXPECT_EQ(saved.back().Remembered, 1);
}

// Links planted beside history.txt, at the name earlier versions wrote first and at a name of
// the temporary pattern: closing writes history.txt itself and nothing they lead to.
TEST_F(HistoryStartTest, ClosingNeverWritesThroughAPlantedLink) {
    const QString folder = HomePath() + QStringLiteral("/Documents/KELD-2");
    const QString victim = HomePath() + QStringLiteral("/victim");
    WriteAll(victim, "precious\r\n");
    for (const char* name : {"/history.txt.tmp", "/.history.txt.AAAAAA.tmp"})
        ASSERT_TRUE(QFile::link(victim, folder + QLatin1String(name)));
    TypeText(Form1().LabeledEdit2, "55");
    Form1().close();

    EXPECT_EQ(ReadAll(victim), "precious\r\n");
    const QFileInfo history(DataFile(HomePath(), "history.txt"));
    EXPECT_FALSE(history.isSymLink());
    EXPECT_TRUE(history.isFile());
    const keld::RHistoryList saved =
        keld::LoadHistory(DataFile(HomePath(), "history.txt").toStdString(), {});
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved.back().TemperatureText, "55");
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/history.txt.tmp")).isSymLink());
}

TEST_F(HistoryStartTest, ClosingAddsTheConditionsOnlyAfterASuccessfulRun) {
    TypeText(Form1().LabeledEdit2, "55");
    Restart(); // closes with the new conditions: an automatic entry
    EXPECT_EQ(Form1().HistoryList.size(), 4u);
    EXPECT_EQ(Form1().HistoryList.back().Remembered, 0);
    EXPECT_EQ(Form1().LabeledEdit2->text(), "55");

    TypeText(Form1().LabeledEdit2, "x");
    EXPECT_EQ(Form1().CalcResult, keld::CalcNotNumber);
    Restart();
    EXPECT_EQ(Form1().HistoryList.size(), 4u) << "a failed run adds nothing";
}

class FaultyHistoryTest : public GuiTest {
protected:
    void PrepareHome(const QString& home) override {
        const keld::RHistoryList entries = {Entry("1", 1, "20", "0", 1),
                                            Entry("1e-320", 0, "25", "0", 2)};
        WriteAll(DataFile(home, "history.txt"),
                 QByteArray::fromStdString(keld::WriteHistoryText(entries, {})));
        ExpectMessage(&Error);
    }
    QString Error;
};

TEST_F(FaultyHistoryTest, NewestEntryThatFaultsShowsTheErrorAndAFailedWindow) {
    TForm1& f = Form1();
    EXPECT_TRUE(Error.startsWith("浮動小数点")) << Error.toStdString();
    EXPECT_EQ(f.LabeledEdit1->text(), "1e-320");
    EXPECT_EQ(f.CalcResult, keld::CalcFailed);
    EXPECT_EQ(Status(), QStringLiteral("計算中にエラーが起こりました"));
    EXPECT_TRUE(ResultCommandsDisabled());
    EXPECT_TRUE(GridRowsEmpty());
    EXPECT_TRUE(f.SpeedButton3->isEnabled());

    Click(f.SpeedButton3);
    EXPECT_EQ(f.LabeledEdit1->text(), "1");
    EXPECT_EQ(f.CalcResult, keld::CalcOk);
    EXPECT_TRUE(ResultCommandsEnabled());
}

TEST_F(GuiTest, FaultingInputIsRememberedAtClosingAndFaultsAgainAtTheNextStart) {
    QString typed, atStart;
    ExpectMessage(&typed);
    TypeText(Form1().LabeledEdit1, "1e-320");
    ASSERT_EQ(Form1().CalcResult, keld::CalcFailed);

    ExpectMessage(&atStart);
    Restart();
    EXPECT_EQ(atStart, typed);
    ASSERT_EQ(Form1().HistoryList.size(), 1u);
    EXPECT_EQ(Form1().HistoryList.back().PressureText, "1e-320");
    EXPECT_EQ(Form1().HistoryList.back().Remembered, 0);
    EXPECT_EQ(Form1().CalcResult, keld::CalcFailed);
    EXPECT_TRUE(ResultCommandsDisabled());
}

class BrokenSettingsTest : public GuiTest {
protected:
    void PrepareHome(const QString& home) override {
        WriteAll(DataFile(home, "config.txt"),
                 "<enthalpy_method>\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n</enthalpy_method>\n"
                 "<size_unit>\nmm\n</size_unit>\n<eachprop_format>\n%.3f\n</eachprop_format>\n");
        ExpectMessage(&Correction);
        ExpectMessage(&Error);
    }
    QString Correction, Error;
};

TEST_F(BrokenSettingsTest, ReadingErrorsAreShownAndTheWindowStillCalculates) {
    EXPECT_TRUE(Correction.startsWith("以下の化学種はエンタルピ近似式を使ったエンタルピ計算"));
    EXPECT_TRUE(Correction.endsWith("C3H8    n-C4H10 i-C4H10 ")) << Correction.toStdString();
    EXPECT_TRUE(Error.contains("mm")) << Error.toStdString();
    EXPECT_EQ(Form1().Config.EnthalpyMethod[6], 1);
    EXPECT_EQ(Form1().Config.EachPropFormat[0], "%.6g") << "sections after the error unread";
    EXPECT_EQ(Form1().CalcResult, keld::CalcOk);
    EXPECT_EQ(Status(), "");
}

// A settings file that is there but cannot be opened (here a loop of links; as well no right to
// read it) is no missing file: the window says so, and calculates with the built-in settings.
class SettingsThatCannotBeOpenedTest : public GuiTest {
protected:
    void PrepareHome(const QString& home) override {
        QDir().mkpath(QFileInfo(DataFile(home, "config.txt")).path());
        std::filesystem::create_symlink("config.txt", DataFile(home, "config.txt").toStdString());
        ExpectMessage(&Error);
    }
    QString Error;
};

TEST_F(SettingsThatCannotBeOpenedTest, AreReportedAndTheWindowStillCalculates) {
    EXPECT_TRUE(Error.contains(DataFile(HomePath(), "config.txt"))) << Error.toStdString();
    EXPECT_TRUE(Error.contains("the links lead round in a loop")) << Error.toStdString();
    EXPECT_EQ(Form1().Config, keld::ConfigData{});
    EXPECT_EQ(Form1().CalcResult, keld::CalcOk);
}

// A history file that is refused (far too large) is reported on its own; the settings file is
// read all the same and the window calculates with it.
class HugeHistoryTest : public GuiTest {
protected:
    void PrepareHome(const QString& home) override {
        keld::ConfigData mine;
        mine.EachPropFormat[1] = "%.3f";
        WriteAll(DataFile(home, "config.txt"),
                 QByteArray::fromStdString(WriteConfigText(mine, '.')));
        WriteAll(DataFile(home, "history.txt"), "");
        std::filesystem::resize_file(DataFile(home, "history.txt").toStdString(),
                                     keld::MaxTextFileBytes + 1);
        ExpectMessage(&Error);
    }
    QString Error;
};

TEST_F(HugeHistoryTest, IsReportedAndTheSettingsAreStillRead) {
    EXPECT_TRUE(Error.contains(DataFile(HomePath(), "history.txt"))) << Error.toStdString();
    EXPECT_TRUE(Error.contains("larger than 4 MiB")) << Error.toStdString();
    EXPECT_TRUE(Form1().HistoryList.empty());
    EXPECT_EQ(Form1().Config.EachPropFormat[1], "%.3f");
    EXPECT_EQ(Form1().CalcResult, keld::CalcOk);
    EXPECT_EQ(GridText(1, 0), "0.210");
}

TEST_F(GuiTest, PreferencesRecalculateOnlyWhenApplied) {
    const QString before = MixText(0);
    ExpectModal([](QWidget* dialog) {
        auto* form = qobject_cast<TForm10*>(dialog);
        ASSERT_NE(form, nullptr);
        form->MixFormatEdit[0]->setText("%.2f");
        Click(form->Button3); // Cancel
    });
    Form1().Preference1->trigger();
    EXPECT_EQ(MixText(0), before);
    EXPECT_EQ(Form1().Config.MixPropFormat[0], "%11.3E");

    ExpectModal([](QWidget* dialog) {
        auto* form = qobject_cast<TForm10*>(dialog);
        ASSERT_NE(form, nullptr);
        form->MixFormatEdit[0]->setText("%.2f");
        Click(form->Button2); // apply and save
    });
    Form1().Preference1->trigger();
    EXPECT_EQ(Form1().PreferenceResult, 2);
    EXPECT_EQ(MixText(0), "28.85");
    keld::ConfigData saved;
    ASSERT_TRUE(keld::LoadConfigFile(DataFile(HomePath(), "config.txt").toStdString(), '.', saved,
                                     [](const std::string&) {}));
    EXPECT_EQ(saved.MixPropFormat[0], "%.2f");
}
