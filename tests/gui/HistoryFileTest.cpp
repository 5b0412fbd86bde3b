// SPDX-License-Identifier: GPL-3.0-or-later
// history.txt between locales and when it cannot be read: a file a German session wrote is read
// whole under another locale and written back whole; a file that cannot be read whole is
// reported and kept as history.txt.bak before closing writes over it, or, when no copy can be
// made, not written over at all.
#include "GuiFixture.h"

#include "settings/History.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <filesystem>

namespace {

QString DataFile(const QString& home, const char* name) {
    return home + QStringLiteral("/Documents/KELD-2/") + QLatin1String(name);
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

//! Two entries as a session under de_DE writes them: dates with dots, decimal commas.
const QByteArray GermanHistory =
    "\xEF\xBB\xBF"
    "1,\"2026.12.01 10:00:00\",101325,0,25,0,0,21,79,0,0,0,0,0,0,0,0,0\r\n"
    "1,\"2026.12.17 08:41:44\",\"150,5\",1,\"26,85\",0,\"0,5\",21,79,"
    "0,0,0,0,0,0,0,0,0\r\n";

class GermanHistoryTest : public GuiTest, public ::testing::WithParamInterface<QLocale::Language> {
protected:
    void PrepareHome(const QString& home) override {
        UseLocale(QLocale(GetParam()));
        WriteAll(DataFile(home, "history.txt"), GermanHistory);
    }
};

TEST_P(GermanHistoryTest, IsReadWholeAndWrittenBackWhole) {
    TForm1& f = Form1();
    ASSERT_EQ(f.DecimalSeparator(), '.');
    ASSERT_EQ(f.HistoryList.size(), 2u);
    EXPECT_EQ(f.LabeledEdit1->text(), "150.5");
    EXPECT_EQ(f.LabeledEdit2->text(), "26.85");
    EXPECT_EQ(f.AmountText(0), "0.5");
    EXPECT_EQ(f.CalcResult, keld::CalcOk) << Status().toStdString();
    EXPECT_DOUBLE_EQ(f.PropState.Pressure, 150.5 * 101325.0);
    Click(f.SpeedButton3);
    EXPECT_EQ(f.LabeledEdit1->text(), "101325");

    Restart(); // closing writes the history
    EXPECT_FALSE(QFileInfo::exists(DataFile(HomePath(), "history.txt.bak")));
    const keld::RHistoryList written =
        keld::LoadHistory(DataFile(HomePath(), "history.txt").toStdString(), {});
    ASSERT_EQ(written.size(), 3u) << "both entries and the conditions shown at closing";
    EXPECT_EQ(written[0].Time, (keld::RDateTime{2026, 12, 1, 10, 0, 0}));
    EXPECT_EQ(written[1].Time, (keld::RDateTime{2026, 12, 17, 8, 41, 44}));
    EXPECT_EQ(written[1].PressureText, "150,5");
}

INSTANTIATE_TEST_SUITE_P(Locales, GermanHistoryTest,
                         ::testing::Values(QLocale::English, QLocale::Japanese),
                         [](const auto& info) {
                             return QLocale::languageToCode(info.param).toStdString();
                         });

//! A history.txt of which no line can be read.
class UnreadableHistoryTest : public GuiTest {
protected:
    void PrepareHome(const QString& home) override {
        WriteAll(DataFile(home, "history.txt"), Garbage);
        ExpectMessage(&Error);
    }
    const QByteArray Garbage = "\xEF\xBB\xBFnot a history\r\n1;2;3\r\n";
    QString Error;
};

TEST_F(UnreadableHistoryTest, IsReportedAndKeptBesideTheNewOne) {
    const QString copy = DataFile(HomePath(), "history.txt.bak");
    EXPECT_TRUE(Error.contains(DataFile(HomePath(), "history.txt"))) << Error.toStdString();
    EXPECT_TRUE(Error.contains(QStringLiteral("2 行"))) << Error.toStdString();
    EXPECT_TRUE(Error.contains(copy)) << Error.toStdString();
    EXPECT_EQ(ReadAll(copy), Garbage);
    EXPECT_TRUE(Form1().HistoryList.empty());
    EXPECT_EQ(Form1().CalcResult, keld::CalcOk);

    Restart(); // closing writes a new history; the new one reads without a message
    EXPECT_EQ(Form1().HistoryList.size(), 1u);
    EXPECT_EQ(ReadAll(copy), Garbage);
}

//! A history.txt that cannot be read, where no copy can be made: a folder that is not empty
//! holds the copy's name.
class UncopiableHistoryTest : public UnreadableHistoryTest {
protected:
    void PrepareHome(const QString& home) override {
        WriteAll(DataFile(home, "history.txt.bak/inside"), "x");
        UnreadableHistoryTest::PrepareHome(home);
    }
};

TEST_F(UncopiableHistoryTest, IsNeverWrittenOver) {
    EXPECT_TRUE(Error.contains(QStringLiteral("書き換えません"))) << Error.toStdString();
    TypeText(Form1().LabeledEdit2, "55");
    Click(Form1().Button1);
    QString again;
    ExpectMessage(&again);
    Restart();
    EXPECT_EQ(ReadAll(DataFile(HomePath(), "history.txt")), Garbage);
    EXPECT_TRUE(again.contains(QStringLiteral("書き換えません"))) << again.toStdString();
}

//! A history.txt that is there but cannot be opened (here a loop of links; as well no right to
//! read it, too many files open, an I/O error): not an empty history.
class HistoryThatCannotBeOpenedTest : public GuiTest {
protected:
    void PrepareHome(const QString& home) override {
        QDir().mkpath(QFileInfo(DataFile(home, "history.txt")).path());
        std::filesystem::create_symlink("history.txt", DataFile(home, "history.txt").toStdString());
        ExpectMessage(&Error);
    }
    QString Error;
};

TEST_F(HistoryThatCannotBeOpenedTest, IsReportedAndNeverWrittenOver) {
    const std::filesystem::path path = DataFile(HomePath(), "history.txt").toStdString();
    EXPECT_TRUE(Error.contains(DataFile(HomePath(), "history.txt"))) << Error.toStdString();
    EXPECT_TRUE(Error.contains(QStringLiteral("書き換えません"))) << Error.toStdString();
    EXPECT_EQ(Form1().CalcResult, keld::CalcOk);
    TypeText(Form1().LabeledEdit2, "55");
    Click(Form1().Button1);
    QString again;
    ExpectMessage(&again);
    Restart();
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(std::filesystem::read_symlink(path), "history.txt");
}

//! A history.txt larger than the reader takes.
class LargeHistoryTest : public GuiTest {
protected:
    void PrepareHome(const QString& home) override {
        WriteAll(DataFile(home, "history.txt"), GermanHistory);
        std::filesystem::resize_file(DataFile(home, "history.txt").toStdString(), Size);
        ExpectMessage(&Error);
    }
    const std::uintmax_t Size = 5 * 1024 * 1024;
    QString Error;
};

TEST_F(LargeHistoryTest, IsKeptWholeBeforeClosingWritesANewOne) {
    const QString copy = DataFile(HomePath(), "history.txt.bak");
    EXPECT_TRUE(Error.contains(copy)) << Error.toStdString();
    EXPECT_EQ(std::filesystem::file_size(copy.toStdString()), Size);
    EXPECT_TRUE(ReadAll(copy).startsWith(GermanHistory));
    Restart();
    EXPECT_EQ(Form1().HistoryList.size(), 1u);
    EXPECT_EQ(std::filesystem::file_size(copy.toStdString()), Size);
}

} // namespace
