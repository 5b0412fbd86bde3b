// SPDX-License-Identifier: GPL-3.0-or-later
// Result output from the window: "Copy" of the grid's context menu and "Clipboard" read back
// from the real clipboard, "Copy" only while the grid shows values, and the text report through
// the save dialog, the report notice and the editor, with its failures (a folder that takes no
// file, a full disk) leaving an earlier report as it was.
#include "GuiFixture.h"

#include "engine/NumberText.h"
#include "output/ClipboardText.h"
#include "output/Report.h"
#include "output/ReportNotice.h"
#include "platform/DataFolder.h"
#include "tests/support/TempFolder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

#if !defined(_WIN32) // folders made unwritable and a full disk, through Linux's calls
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

const QString WriteFailed = QStringLiteral("ファイル出力時にエラーが起こりました");
const QString NoEditor = QStringLiteral("メモ帳が使えません");

QString ClipboardText() {
    return QGuiApplication::clipboard()->text();
}

QString FromStd(const std::string& text) {
    return QString::fromStdString(text);
}

std::vector<std::string> Names(const QString& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(keld::ToFsPath(folder)))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

//! Takes the files that the desktop would open: the URL each request named, in order.
class RUrlRecorder : public QObject {
    Q_OBJECT

public:
    RUrlRecorder() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~RUrlRecorder() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    Q_INVOKABLE void Open(const QUrl& url) { Opened.push_back(url); }

    QList<QUrl> Opened;
};

#if !defined(_WIN32)
//! While alive, no file can be created in folder, not even by root (who passes every
//! permission test): the folder is read-only and, for root, immutable.
class RUnwritableFolder {
public:
    explicit RUnwritableFolder(const QString& folder)
        : Path(keld::ToFsPath(folder)) {
        ::chmod(Path.c_str(), 0555);
        if (::geteuid() == 0)
            SetImmutable(true);
    }
    ~RUnwritableFolder() {
        if (Immutable)
            SetImmutable(false);
        ::chmod(Path.c_str(), 0755);
    }
    RUnwritableFolder(const RUnwritableFolder&) = delete;
    RUnwritableFolder& operator=(const RUnwritableFolder&) = delete;

    //! True when a new file in the folder is refused.
    bool Holds() const {
        const std::filesystem::path probe = Path / "probe";
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0)
            return true;
        ::close(fd);
        ::unlink(probe.c_str());
        return false;
    }

private:
    void SetImmutable(bool on) {
        const int fd = ::open(Path.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0)
                Immutable = on;
        }
        ::close(fd);
    }

    std::filesystem::path Path;
    bool Immutable = false;
};
#endif

class OutputTest : public GuiTest {
protected:
    //! Opens the grid's context menu over the cell of species and column, as a right click
    //! does, and clicks "Copy" in it; the menu is closed afterwards however the click went.
    void CopyFromContextMenu(int species, int column) {
        TForm1& f = Form1();
        QWidget* viewport = f.StringGrid1->viewport();
        const QPoint at =
            f.StringGrid1->visualItemRect(f.StringGrid1->item(species + 1, column)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &event);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.PopupMenu1));
        QTest::mouseClick(f.PopupMenu1, Qt::LeftButton, {},
                          f.PopupMenu1->actionGeometry(f.Copy1).center());
        if (f.PopupMenu1->isVisible())
            f.PopupMenu1->close();
    }

    //! Selects the block from (top species, left column) to (bottom species, right column)
    //! with a click and a shift-click.
    void SelectBlock(int top, int left, int bottom, int right) {
        QTableWidget* grid = Form1().StringGrid1;
        auto center = [grid](int species, int column) {
            return grid->visualItemRect(grid->item(species + 1, column)).center();
        };
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, center(top, left));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          center(bottom, right));
    }

    QString DataFolder() { return keld::FromFsPath(Form1().Session.Paths.Folder); }

    //! Expects the question whether to replace an existing file and answers it with Yes.
    void ExpectReplaceQuestion() {
        ExpectModal([](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            ASSERT_TRUE(box) << "expected the question to replace the file";
            Click(box->button(QMessageBox::Yes));
        });
    }

    //! Expects the report notice; tick sets its check box first (as a click), close ends it
    //! with "Close" or else with Esc. *checked gets the box's state as the notice showed.
    void ExpectNotice(std::optional<bool> tick, bool close = true, bool* checked = nullptr) {
        ExpectModal([this, tick, close, checked](QWidget* dialog) {
            ASSERT_EQ(dialog, static_cast<QWidget*>(Form1().Form4));
            TForm4& form = *Form1().Form4;
            EXPECT_EQ(form.windowTitle(), QStringLiteral("テキストファイルを出力しました"));
            EXPECT_EQ(form.CheckBox1->text(), QStringLiteral("出力ファイルを開く"));
            EXPECT_TRUE(form.Button1->isDefault());
            if (checked)
                *checked = form.CheckBox1->isChecked();
            if (tick && form.CheckBox1->isChecked() != *tick)
                Click(form.CheckBox1);
            if (close)
                Click(form.Button1);
            else
                QTest::keyClick(&form, Qt::Key_Escape);
        });
    }

    //! One report: the save dialog answered with name, then the notice as ExpectNotice.
    void WriteReport(const QString& name, std::optional<bool> tick = std::nullopt,
                     bool close = true, bool* checked = nullptr) {
        ExpectModal([name](QWidget* dialog) { AnswerSaveDialog(dialog, name); });
        ExpectNotice(tick, close, checked);
        Click(Form1().SpeedButton5);
    }
};

TEST_F(OutputTest, CopyPutsTheSelectedBlockOnTheClipboard) {
    TForm1& f = Form1();
    ASSERT_EQ(f.CalcResult, keld::CalcOk);
    EXPECT_TRUE(f.Copy1->isEnabled());

    // O2 and N2, mole and mass fractions.
    SelectBlock(1, 0, 2, 1);
    CopyFromContextMenu(2, 1);
    EXPECT_EQ(ClipboardText(), "0.21\t0.23291751145758\n0.79\t0.76708248854242\n");
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->hasText());
    EXPECT_FALSE(data->hasHtml());

    // One cell: Cp of N2 per kilogram, the number behind the grid's text.
    SelectBlock(2, 2, 2, 2);
    CopyFromContextMenu(2, 2);
    const QString cp = ClipboardText();
    ASSERT_TRUE(cp.endsWith('\n')) << cp.toStdString();
    EXPECT_EQ(cp.count('\n'), 1);
    double value = 0;
    ASSERT_TRUE(keld::TryParseNumber(cp.chopped(1).toStdString(), '.', value));
    EXPECT_EQ(FromStd(keld::FormatValue(f.Config.EachPropFormat[3], value, '.')), GridText(2, 2));
    EXPECT_NEAR(value, f.PropState.Cp[2] / f.PropState.MolarMass[2] * 1000.0, 1e-9);

    // The whole grid dragged over from the last cell to the first: 12 rows of 9 cells.
    SelectBlock(11, 8, 0, 0);
    CopyFromContextMenu(0, 0);
    const QString all = ClipboardText();
    EXPECT_EQ(all.count('\n'), 12);
    EXPECT_EQ(all.count('\t'), 12 * 8);
    EXPECT_EQ(all, FromStd(keld::GridBlockText(f.PropState, {0, 0, 8, 11}, '.')));
}

TEST_F(OutputTest, ClipboardButtonPutsTheTenMixtureValues) {
    TForm1& f = Form1();
    QGuiApplication::clipboard()->setText(QStringLiteral("earlier"));
    Click(f.SpeedButton4);
    const QStringList lines = ClipboardText().split('\n');
    ASSERT_EQ(lines.size(), 11) << "ten lines, each ended by LF";
    EXPECT_EQ(lines[10], "");
    EXPECT_EQ(lines[0], "28.850334");
    for (int k = 0; k < keld::MixPropCount; ++k) {
        double value = 0;
        ASSERT_TRUE(keld::TryParseNumber(lines[k].toStdString(), '.', value)) << k;
        // The full-precision number of each panel field.
        EXPECT_EQ(FromStd(keld::FormatValue(f.Config.MixPropFormat[k], value, '.')), MixText(k))
            << k;
    }
    EXPECT_NEAR(lines[6].toDouble(), f.PropState.MixGasConstant, 1e-9) << "gas constant seventh";
}

TEST_F(OutputTest, WaterAboveSaturationIsCopiedWithoutItsMark) {
    TForm1& f = Form1();
    for (const auto& [species, amount] : {std::pair{5, "4"}, std::pair{2, "75"}}) {
        QLineEdit* editor = ClickAmount(species);
        ASSERT_TRUE(editor);
        QTest::keyClicks(editor, amount);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    ASSERT_EQ(GridText(5, 0), "0.04*");
    SelectBlock(5, 0, 5, 0);
    CopyFromContextMenu(5, 0);
    EXPECT_EQ(ClipboardText(), "0.04\n");
    EXPECT_EQ(f.CalcResult, keld::CalcOk);
}

// "Copy" is there while the grid shows values and gone while its species rows are empty.
TEST_F(OutputTest, CopyOnlyWhileTheGridShowsValues) {
    TForm1& f = Form1();
    const struct {
        const char* Name;
        QLineEdit* Edit;
        const char* Text;
        int Code;
        bool Fault;
    } cases[] = {
        {"not a number", f.LabeledEdit1, "abc", keld::CalcNotNumber, false},
        {"not positive", f.LabeledEdit1, "-5", keld::CalcNotPositive, false},
        {"arithmetic fault", f.LabeledEdit2, "1e308", keld::CalcFailed, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString valid = c.Edit->text();
        QString message;
        if (c.Fault)
            ExpectMessage(&message);
        TypeText(c.Edit, QString::fromUtf8(c.Text));
        ASSERT_EQ(f.CalcResult, c.Code);
        ASSERT_TRUE(GridRowsEmpty());
        EXPECT_FALSE(f.Copy1->isEnabled());
        QGuiApplication::clipboard()->setText(QStringLiteral("earlier"));
        CopyFromContextMenu(1, 0);
        EXPECT_EQ(ClipboardText(), "earlier");

        TypeText(c.Edit, valid);
        ASSERT_EQ(f.CalcResult, keld::CalcOk);
        EXPECT_TRUE(f.Copy1->isEnabled());
    }
    // The offscreen platform gives no window the activation back after the fault's message.
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));

    // No gas: the composition cleared.
    Click(f.SpeedButton2);
    ASSERT_EQ(f.CalcResult, keld::CalcNoGas);
    EXPECT_FALSE(f.Copy1->isEnabled());
    // Typing an amount over an empty grid: still nothing to copy.
    QLineEdit* editor = ClickAmount(2);
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, "1");
    ASSERT_EQ(f.CalcResult, keld::CalcEditing);
    EXPECT_FALSE(f.Copy1->isEnabled());
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_EQ(f.CalcResult, keld::CalcOk);
    EXPECT_TRUE(f.Copy1->isEnabled());

    // Typing an amount while the grid shows the last results: they are copied, and the amount
    // stays uncommitted through the context menu.
    SelectBlock(2, 0, 2, 0);
    editor = ClickAmount(1);
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, "1");
    ASSERT_EQ(f.CalcResult, keld::CalcEditing);
    EXPECT_FALSE(f.SpeedButton4->isEnabled());
    EXPECT_TRUE(f.Copy1->isEnabled());
    CopyFromContextMenu(2, 0);
    EXPECT_EQ(ClipboardText(), "1\n");
    EXPECT_EQ(f.CalcResult, keld::CalcEditing);
}

TEST_F(OutputTest, CopyAfterAMixingRuleFailureTakesTheGridsValues) {
    TForm1& f = Form1();
    TypeText(f.LabeledEdit2, "30");
    ChooseUnit(f.ComboBox2, 0, 1);
    ASSERT_EQ(f.CalcResult, keld::CalcMixFailed);
    EXPECT_FALSE(f.SpeedButton4->isEnabled());
    EXPECT_TRUE(f.Copy1->isEnabled());
    SelectBlock(1, 0, 1, 0);
    CopyFromContextMenu(1, 0);
    EXPECT_EQ(ClipboardText(), "0.21\n");
}

class CommaOutputTest : public OutputTest {
protected:
    void PrepareHome(const QString&) override {
        Saved = QLocale();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void TearDown() override {
        OutputTest::TearDown();
        QLocale::setDefault(Saved);
    }
    QLocale Saved;
};

TEST_F(CommaOutputTest, NumbersCarryTheLocalesSeparator) {
    TForm1& f = Form1();
    ASSERT_EQ(f.DecimalSeparator(), ',');
    SelectBlock(1, 0, 2, 1);
    CopyFromContextMenu(1, 0);
    EXPECT_EQ(ClipboardText(), "0,21\t0,23291751145758\n0,79\t0,76708248854242\n");
    Click(f.SpeedButton4);
    EXPECT_TRUE(ClipboardText().startsWith("28,850334\n")) << ClipboardText().toStdString();
    EXPECT_FALSE(ClipboardText().contains('.'));
}

TEST_F(OutputTest, ReportIsWrittenThroughTheSaveDialog) {
    TForm1& f = Form1();
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1000);
    QString suggested;
    ExpectModal([&](QWidget* dialog) {
        auto* save = qobject_cast<QFileDialog*>(dialog);
        ASSERT_TRUE(save);
        EXPECT_EQ(save->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_TRUE(save->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_FALSE(save->testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_EQ(save->nameFilters(), QStringList{"Text file (*.TXT)"});
        EXPECT_EQ(save->defaultSuffix(), "TXT");
        EXPECT_EQ(save->directory().absolutePath(), QDir(DataFolder()).absolutePath());
        suggested = save->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        AnswerSaveDialog(dialog, QStringLiteral("first")); // no extension: ".TXT" is added
    });
    ExpectNotice(std::nullopt);
    Click(f.SpeedButton5);
    const QDateTime after = QDateTime::currentDateTime();
    // The notice said where the report went.
    EXPECT_EQ(f.Form4->FileLabel->text(), QStringLiteral("first.TXT"));
    EXPECT_EQ(QDir::fromNativeSeparators(f.Form4->FileLabel->toolTip()),
              QDir(DataFolder()).absoluteFilePath(QStringLiteral("first.TXT")));

    const QRegularExpressionMatch name =
        QRegularExpression(QStringLiteral("^Keld_(\\d{14})\\.TXT$")).match(suggested);
    ASSERT_TRUE(name.hasMatch()) << suggested.toStdString();
    const QDateTime stamp =
        QDateTime::fromString(name.captured(1), QStringLiteral("yyyyMMddHHmmss"));
    EXPECT_TRUE(stamp >= before.addMSecs(-before.time().msec()) && stamp <= after)
        << suggested.toStdString();

    const std::string bytes = keld::test::ReadBytes(keld::ToFsPath(DataFolder() + "/first.TXT"));
    EXPECT_EQ(bytes, keld::ReportText(f.PropState));
    EXPECT_TRUE(bytes.starts_with("\xEF\xBB\xBF圧力  1.01325E+05[Pa]    温度  2.50000E+01[℃]\r\n"));
    EXPECT_FALSE(f.OpenReportFile);
    // Nothing else in the folder: no temporary file left over.
    EXPECT_EQ(Names(DataFolder()), (std::vector<std::string>{"config.txt", "first.TXT"}));
}

TEST_F(OutputTest, SecondReportToTheSameNameReplacesTheFirstAfterTheQuestion) {
    TForm1& f = Form1();
    WriteReport(QStringLiteral("same.TXT"));
    const std::filesystem::path path = keld::ToFsPath(DataFolder() + "/same.TXT");
    const std::string first = keld::test::ReadBytes(path);
    ASSERT_EQ(first, keld::ReportText(f.PropState));

    TypeText(f.LabeledEdit2, "150");
    ASSERT_EQ(f.CalcResult, keld::CalcOk);
    ExpectModal([](QWidget* dialog) { AnswerSaveDialog(dialog, QStringLiteral("same.TXT")); });
    ExpectReplaceQuestion();
    ExpectNotice(std::nullopt);
    Click(f.SpeedButton5);
    const std::string second = keld::test::ReadBytes(path);
    EXPECT_EQ(second, keld::ReportText(f.PropState));
    EXPECT_NE(second, first);
    EXPECT_EQ(Names(DataFolder()), (std::vector<std::string>{"config.txt", "same.TXT"}));
}

TEST_F(OutputTest, CancelWritesNothing) {
    ExpectModal([](QWidget* dialog) {
        ASSERT_TRUE(qobject_cast<QFileDialog*>(dialog));
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    Click(Form1().SpeedButton5);
    EXPECT_EQ(Names(DataFolder()), std::vector<std::string>{"config.txt"});
}

#if !defined(_WIN32)
// A report that cannot be written completely leaves the earlier file and no temporary file,
// and no notice claims it was written.
TEST_F(OutputTest, FailedWriteKeepsTheEarlierReport) {
    TForm1& f = Form1();
    const QString locked = DataFolder() + "/locked";
    ASSERT_TRUE(QDir().mkpath(locked));
    const std::string earlier = "earlier report\r\n";
    keld::test::WriteBytes(keld::ToFsPath(locked + "/earlier.TXT"), earlier);
    keld::test::WriteBytes(keld::ToFsPath(DataFolder() + "/earlier.TXT"), earlier);

    const struct {
        const char* Name;
        QString Folder;
    } cases[] = {{"folder that takes no file", locked}, {"full disk", DataFolder()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<std::string> namesBefore = Names(c.Folder);
        QString message;
        ExpectModal([&c](QWidget* dialog) {
            AnswerSaveDialog(dialog, c.Folder + QStringLiteral("/earlier.TXT"));
        });
        ExpectReplaceQuestion();
        ExpectMessage(&message);
        {
            std::optional<RUnwritableFolder> unwritable;
            std::optional<keld::test::FileSizeLimit> fullDisk;
            if (c.Folder == locked) {
                unwritable.emplace(locked);
                ASSERT_TRUE(unwritable->Holds()) << "the folder still takes new files";
            } else {
                fullDisk.emplace(100);
            }
            Click(f.SpeedButton5); // the notice would fail the test as an unexpected dialog
        }
        // The message starts with the usual line and names the file and the reason under it.
        EXPECT_TRUE(message.startsWith(WriteFailed)) << message.toStdString();
        if (c.Folder == locked) {
            EXPECT_TRUE(message.contains(QStringLiteral("earlier.TXT")) &&
                        message.contains(QStringLiteral("the folder is not writable")))
                << message.toStdString();
        }
        EXPECT_EQ(keld::test::ReadBytes(keld::ToFsPath(c.Folder + "/earlier.TXT")), earlier);
        EXPECT_EQ(Names(c.Folder), namesBefore);
    }
}

#endif

// The notice's check box holds for the run: once ticked and closed with "Close", every later
// report opens in the editor until it is closed unticked with "Close"; Esc changes nothing.
TEST_F(OutputTest, OpenChoiceIsKeptForTheRun) {
    TForm1& f = Form1();
    RUrlRecorder editor;
    const QString folder = DataFolder();

    WriteReport(QStringLiteral("one.TXT"));
    EXPECT_TRUE(editor.Opened.isEmpty());

    bool checked = true;
    WriteReport(QStringLiteral("two.TXT"), true, true, &checked);
    EXPECT_FALSE(checked) << "unticked at start";
    ASSERT_EQ(editor.Opened.size(), 1);
    EXPECT_EQ(editor.Opened[0], QUrl::fromLocalFile(folder + "/two.TXT"));

    // A name that a shell would run commands from reaches the desktop as the file's URL.
    const QString odd = QStringLiteral("Keld $(touch shell-ran) `touch shell-ran2`.TXT");
    WriteReport(odd, std::nullopt, true, &checked);
    EXPECT_TRUE(checked) << "the box keeps its state";
    ASSERT_EQ(editor.Opened.size(), 2);
    EXPECT_EQ(editor.Opened[1].toLocalFile(), folder + "/" + odd);
    EXPECT_EQ(keld::test::ReadBytes(keld::ToFsPath(folder + "/" + odd)),
              keld::ReportText(f.PropState));

    // Unticked but closed with Esc: the choice stays, the file opens.
    WriteReport(QStringLiteral("four.TXT"), false, false);
    ASSERT_EQ(editor.Opened.size(), 3);
    EXPECT_TRUE(f.OpenReportFile);

    // Unticked and closed with "Close": no more editor.
    WriteReport(QStringLiteral("five.TXT"), false, true, &checked);
    EXPECT_FALSE(checked) << "as Esc left it";
    EXPECT_EQ(editor.Opened.size(), 3);
    EXPECT_FALSE(f.OpenReportFile);
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"Keld $(touch shell-ran) `touch "
                                                       "shell-ran2`.TXT",
                                                       "config.txt", "five.TXT", "four.TXT",
                                                       "one.TXT", "two.TXT"}));
    EXPECT_FALSE(QFile::exists(QStringLiteral("shell-ran")));
}

// The offscreen desktop opens no documents: the editor's failure is reported, the report is
// complete all the same.
TEST_F(OutputTest, EditorThatCannotStartIsReported) {
    TForm1& f = Form1();
    QString message;
    ExpectModal([](QWidget* dialog) { AnswerSaveDialog(dialog, QStringLiteral("open.TXT")); });
    ExpectNotice(true);
    ExpectMessage(&message);
    Click(f.SpeedButton5);
    // The usual line, then which file no program could open.
    EXPECT_EQ(message.section(u'\n', 0, 0), NoEditor);
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(DataFolder() + "/open.TXT")))
        << message.toStdString();
    EXPECT_EQ(keld::test::ReadBytes(keld::ToFsPath(DataFolder() + "/open.TXT")),
              keld::ReportText(f.PropState));
}

} // namespace

#include "OutputTest.moc"
