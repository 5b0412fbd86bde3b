// SPDX-License-Identifier: GPL-3.0-or-later
// The preferences dialog driven through its widgets: filling from the settings, applying with
// and without saving, the refusals that leave everything as it was, and Cancel.
#include "GuiFixture.h"

#include "platform/DataFolder.h"
#include "platform/QtText.h"
#include "settings/ConfigFile.h"
#include "settings/Preferences.h"
#include "settings/PreferencesDialog.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

const QString AirOdd = QStringLiteral("空気の組成がおかしい");
const QString AirEmpty = QStringLiteral("空気の成分がない");
const QString CannotCreate = QStringLiteral("config.txtが作成できません");

constexpr int AirPage = 0;
constexpr int MethodPage = 1;
constexpr int FormatPage = 2;
constexpr int SizeUnitPage = 3;

class PreferencesTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        ASSERT_TRUE(Folder.isValid());
        ConfigPath = keld::ToFsPath(Folder.filePath(QStringLiteral("config.txt")));
        // Every showing must set the result that the main window then stores.
        Form1().PreferenceResult = -1;
    }

    keld::ConfigData& Config() { return Form1().Config; }
    //! How the last showing ended, as the main window stored it.
    int Result() { return Form1().PreferenceResult; }

    //! Opens the dialog from the main window with ConfigPath as the config.txt path, runs steps
    //! in it and returns when the main window has stored the dialog's outcome.
    void RunDialog(const std::function<void(TForm10&)>& steps) {
        Form1().Session.Paths.ConfigFile = ConfigPath;
        ExpectModal([this, steps](QWidget* dialog) {
            EXPECT_EQ(dialog, Form1().Form10);
            steps(*Form1().Form10);
        });
        Form1().Preference1Click();
    }

    //! Clicks the tab of a page, as the user does before touching its controls.
    static void ShowPage(TForm10& d, int page) {
        QTabBar* tabs = d.PageControl1->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
        ASSERT_EQ(d.PageControl1->currentIndex(), page);
    }

    //! Types the twelve air amounts on the air page.
    static void TypeAir(TForm10& d, const std::array<const char*, keld::SpeciesCount>& amounts) {
        ShowPage(d, AirPage);
        for (int k = 0; k < keld::SpeciesCount; ++k)
            TypeText(d.AirEdit[k], QString::fromUtf8(amounts[k]));
    }

    //! Types characters that have no key of their own, as an input method delivers them.
    static void TypeWide(QLineEdit* edit, const QString& text) {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    bool ConfigFileWritten() const { return std::filesystem::exists(ConfigPath); }

    QTemporaryDir Folder;
    std::filesystem::path ConfigPath;
};

constexpr std::array<const char*, keld::SpeciesCount> Air2179 = {"0", "21", "79", "0", "0", "0",
                                                                 "0", "0",  "0",  "0", "0", "0"};

TEST_F(PreferencesTest, ShowingFillsTheControlsFromTheSettings) {
    keld::ConfigData& c = Config();
    c.AirComposition = {1.0 / 3, 0, 2.0 / 3, 0, 0, 0, 0, 0, 0, 0, 0, 1e-6};
    c.SpecHeatMethod[0] = 0;
    c.SpecHeatMethod[2] = 5;
    c.EnthalpyMethod[1] = 1;
    c.EnthalpyMethod[3] = -2;
    c.EachPropFormat[1] = " %8.3f ";
    c.MixPropFormat[9] = "%g J";
    c.SizeUnit = 7;
    const keld::ConfigData before = c;

    RunDialog([&](TForm10& d) {
        EXPECT_EQ(d.Outcome().Result, 0);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("環境設定"));
        EXPECT_EQ(d.size(), QSize(480, 407));
        EXPECT_EQ(d.minimumSize(), d.maximumSize());
        EXPECT_LE((d.geometry().center() - Form1().geometry().center()).manhattanLength(), 2);
        const QStringList pages = {QStringLiteral("空気の組成"),
                                   QStringLiteral("定圧比熱／エンタルピ計算手法"),
                                   QStringLiteral("値の表示形式"), QStringLiteral("管サイズの単位"),
                                   QStringLiteral("表示言語")};
        ASSERT_EQ(d.PageControl1->count(), pages.size());
        for (int i = 0; i < pages.size(); ++i)
            EXPECT_EQ(d.PageControl1->tabText(i), pages[i]);
        EXPECT_LE(d.PageControl1->tabBar()->sizeHint().width(), d.PageControl1->width())
            << "every page caption shows without scrolling the tabs";
        EXPECT_EQ(QApplication::focusWidget(), d.Button2);
        EXPECT_TRUE(d.Button2->isDefault());

        EXPECT_EQ(d.AirEdit[0]->text(), "0.333333333333333");
        EXPECT_EQ(d.AirEdit[1]->text(), "0");
        EXPECT_EQ(d.AirEdit[2]->text(), "0.666666666666667");
        EXPECT_EQ(d.AirEdit[11]->text(), "1E-6");
        EXPECT_EQ(d.SpecHeatList[0]->currentIndex(), 0);
        EXPECT_EQ(d.SpecHeatList[1]->currentIndex(), 1);
        EXPECT_EQ(d.SpecHeatList[2]->currentIndex(), -1);
        EXPECT_EQ(d.EnthalpyList[1]->currentIndex(), 1);
        EXPECT_EQ(d.EnthalpyList[3]->currentIndex(), -1);
        EXPECT_EQ(d.SpecHeatList[0]->itemText(0), QStringLiteral("エンタルピの微分"));
        EXPECT_EQ(d.EnthalpyList[0]->itemText(1), QStringLiteral("比熱の積分"));
        // CH3OH, C2H6, C3H8, n-C4H10, i-C4H10 have no enthalpy correlation.
        for (int k = 0; k < keld::SpeciesCount; ++k) {
            const bool fixed = k == 6 || k >= 8;
            EXPECT_EQ(d.SpecHeatList[k]->isEnabled(), !fixed) << k;
            EXPECT_EQ(d.EnthalpyList[k]->isEnabled(), !fixed) << k;
        }
        for (int i = 0; i < keld::FormatCount; ++i) {
            EXPECT_EQ(d.EachFormatEdit[i]->text().toStdString(), c.EachPropFormat[i]) << i;
            EXPECT_EQ(d.MixFormatEdit[i]->text().toStdString(), c.MixPropFormat[i]) << i;
        }
        EXPECT_FALSE(d.RadioButton1->isChecked());
        EXPECT_FALSE(d.RadioButton2->isChecked());
        EXPECT_TRUE(d.RadioButton3->isChecked());
        Click(d.Button3);
    });
    EXPECT_EQ(Result(), 0);
    EXPECT_EQ(Config(), before);
}

TEST_F(PreferencesTest, SizeUnitShowsAndAppliesAsOneOfThreeUnits) {
    const struct {
        std::int32_t Held;
        int Checked; // 0 "[m]", 1 "[cm]", 2 "[mm]"
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {7, 2}, {-1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Held);
        Config().SizeUnit = c.Held;
        RunDialog([&](TForm10& d) {
            const std::array<QRadioButton*, 3> radios = {d.RadioButton1, d.RadioButton2,
                                                         d.RadioButton3};
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(radios[i]->isChecked(), i == c.Checked) << i;
            Click(d.Button1);
        });
        EXPECT_EQ(Result(), 1);
        EXPECT_EQ(Config().SizeUnit, c.Checked);
    }
}

TEST_F(PreferencesTest, ApplyWithoutSavingStoresNormalisedAirAndTheListPositions) {
    keld::ConfigData& c = Config();
    c.AirComposition = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    c.SpecHeatMethod[4] = 5; // from a hand-edited file
    RunDialog([&](TForm10& d) {
        TypeAir(d, Air2179);
        ShowPage(d, MethodPage);
        ChooseUnit(d.EnthalpyList[0], 0, 1);
        ChooseUnit(d.SpecHeatList[7], 1, 0);
        ShowPage(d, SizeUnitPage);
        Click(d.RadioButton2);
        Click(d.Button1);
    });
    EXPECT_EQ(Result(), 1);
    EXPECT_FALSE(Form1().Form10->isVisible());
    EXPECT_EQ(c.AirComposition,
              (keld::PerSpecies<double>{0, 0.21, 0.79, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(c.EnthalpyMethod[0], 1);
    EXPECT_EQ(c.SpecHeatMethod[7], 0);
    EXPECT_EQ(c.SpecHeatMethod[4], -1);
    EXPECT_EQ(c.EnthalpyMethod[6], 1); // a fixed list keeps its value
    EXPECT_EQ(c.SizeUnit, 1);
    EXPECT_FALSE(ConfigFileWritten());

    // The next showing starts again from the settings.
    RunDialog([&](TForm10& d) {
        EXPECT_EQ(d.Outcome().Result, 0);
        EXPECT_EQ(d.AirEdit[1]->text(), "0.21");
        EXPECT_EQ(d.AirEdit[2]->text(), "0.79");
        EXPECT_EQ(d.EnthalpyList[0]->currentIndex(), 1);
        EXPECT_TRUE(d.RadioButton2->isChecked());
        Click(d.Button3);
    });
    EXPECT_EQ(Result(), 0);
}

TEST_F(PreferencesTest, BlankFormatKeepsThePreviousOneAndBlanksAroundAFormatStay) {
    keld::ConfigData& c = Config();
    const keld::ConfigData before = c;
    RunDialog([&](TForm10& d) {
        ShowPage(d, FormatPage);
        TypeText(d.EachFormatEdit[0], "   ");
        TypeText(d.EachFormatEdit[3], "");
        TypeText(d.MixFormatEdit[0], " %9.2f");
        TypeText(d.MixFormatEdit[9], "%.1E J ");
        Click(d.Button1);
    });
    EXPECT_EQ(Result(), 1);
    EXPECT_EQ(c.EachPropFormat[0], before.EachPropFormat[0]);
    EXPECT_EQ(c.EachPropFormat[3], before.EachPropFormat[3]);
    EXPECT_EQ(c.MixPropFormat[0], " %9.2f");
    EXPECT_EQ(c.MixPropFormat[9], "%.1E J ");
}

struct RefusalCase {
    const char* Name;
    std::array<const char*, keld::SpeciesCount> Air;
    int FormatGroup; // -1 none, 0 "化学種ごとの物性値", 1 "混合ガスの物性値"
    int FormatEntry;
    const char* Format;
    const char* Message;
};

const RefusalCase RefusalCases[] = {
    {"EmptyAirEntry",
     {"0", "21", "79", "", "0", "0", "0", "0", "0", "0", "0", "0"},
     -1,
     0,
     "",
     "空気の組成がおかしい"},
    {"AirEntryNotANumber",
     {"0", "21", "79x", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
     -1,
     0,
     "",
     "空気の組成がおかしい"},
    {"TwelveZeros",
     {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
     -1,
     0,
     "",
     "空気の成分がない"},
    {"NegativeSum",
     {"0", "-21", "20", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
     -1,
     0,
     "",
     "空気の成分がない"},
    // The sum is positive, the fractions are beyond the largest number.
    {"FractionsOverflow",
     {"1e308", "-1e308", "1e-300", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
     -1,
     0,
     "",
     "空気の組成がおかしい"},
    {"StringConversionFormat", Air2179, 1, 1, "%s",
     "値の表示形式が正しくありません：混合ガスの物性値 / 密度"},
    {"TwoConversionsFormat", Air2179, 0, 3, "%g %g",
     "値の表示形式が正しくありません：化学種ごとの物性値 / 定圧比熱"},
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.Name;
}

class RefusalTest : public PreferencesTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, RefusedEntriesChangeNothingAndKeepTheDialogOpen) {
    const RefusalCase& r = GetParam();
    Config().AirComposition = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const keld::ConfigData before = Config();
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "保存して適用" : "保存なしで適用");
        RunDialog([&](TForm10& d) {
            TypeAir(d, r.Air);
            ShowPage(d, FormatPage);
            // A valid change beside the refused one, which must not be applied either.
            TypeText(d.MixFormatEdit[0], "%.3f");
            QLineEdit* refused = nullptr;
            if (r.FormatGroup >= 0) {
                refused = (r.FormatGroup == 0 ? d.EachFormatEdit : d.MixFormatEdit)[r.FormatEntry];
                TypeText(refused, r.Format);
            }
            ShowPage(d, SizeUnitPage);
            Click(d.RadioButton3);

            QString message;
            ExpectMessage(&message);
            Click(save ? d.Button2 : d.Button1);
            EXPECT_EQ(message, QString::fromUtf8(r.Message));
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.Outcome().Result, 0);
            EXPECT_EQ(d.Outcome().Settings, before);
            if (refused != nullptr) {
                EXPECT_EQ(d.PageControl1->currentIndex(), FormatPage);
                // The entry holds the focus of the dialog (offscreen, no window manager gives
                // the activation back to the dialog when the message box closes).
                EXPECT_EQ(d.focusWidget(), refused);
            }
            Click(d.Button3);
        });
        EXPECT_EQ(Result(), 0);
        EXPECT_EQ(Config(), before);
        EXPECT_FALSE(ConfigFileWritten());
    }
}

INSTANTIATE_TEST_SUITE_P(Preferences, RefusalTest, ::testing::ValuesIn(RefusalCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PreferencesTest, SaveWritesAConfigFileThatReadsBackToTheSameSettings) {
    keld::ConfigData& c = Config();
    c.AirComposition = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    c.SpecHeatMethod[9] = 3; // a fixed list without selection is saved as -1
    RunDialog([&](TForm10& d) {
        TypeAir(d, {"0", "21", "79", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
        ShowPage(d, MethodPage);
        ChooseUnit(d.SpecHeatList[1], 1, 0);
        ShowPage(d, FormatPage);
        TypeText(d.EachFormatEdit[4], " %10.4e");
        TypeText(d.MixFormatEdit[2], "%8.2f ");
        TypeWide(d.MixFormatEdit[2], QStringLiteral("ｋＪ"));
        ShowPage(d, SizeUnitPage);
        Click(d.RadioButton3);
        // Enter answers the default button "保存して適用".
        ShowPage(d, AirPage);
        TypeText(d.AirEdit[0], "0");
        QTest::keyClick(d.AirEdit[0], Qt::Key_Return);
    });
    EXPECT_EQ(Result(), 2);
    EXPECT_FALSE(Form1().Form10->isVisible());
    EXPECT_EQ(c.SpecHeatMethod[1], 0);
    EXPECT_EQ(c.SpecHeatMethod[9], -1);
    EXPECT_EQ(c.MixPropFormat[2], "%8.2f ｋＪ");
    EXPECT_EQ(c.SizeUnit, 2);

    ASSERT_TRUE(ConfigFileWritten());
    keld::ConfigData readBack;
    readBack.EachPropFormat.fill("%f"); // all different from what was saved
    readBack.MixPropFormat.fill("%f");
    std::vector<std::string> messages;
    ASSERT_TRUE(keld::LoadConfigFile(ConfigPath, '.', readBack,
                                     [&](const std::string& m) { messages.push_back(m); }));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(readBack, c);
}

TEST_F(PreferencesTest, ConfigFileThatCannotBeCreatedIsReportedWithTheSettingsApplied) {
    Config().AirComposition = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // The owner may set the path after building the dialog: the dialog uses it as it is then.
    ConfigPath = keld::ToFsPath(Folder.filePath(QStringLiteral("missing/config.txt")));
    RunDialog([&](TForm10& d) {
        TypeAir(d, Air2179);
        QString message;
        ExpectMessage(&message);
        Click(d.Button2);
        EXPECT_EQ(message, CannotCreate);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.Outcome().Result, 0);
        EXPECT_EQ(d.Outcome().Settings.AirComposition[1], 0.21);
        Click(d.Button3);
    });
    EXPECT_EQ(Result(), 0);
    EXPECT_EQ(Config().AirComposition[1], 0.21);
    EXPECT_EQ(Config().AirComposition[2], 0.79);
    EXPECT_FALSE(ConfigFileWritten());
}

TEST_F(PreferencesTest, FailedWriteIsShownAndKeepsTheEarlierFile) {
    const std::string earlier = "earlier settings\r\n";
    keld::test::WriteBytes(ConfigPath, earlier);
    RunDialog([&](TForm10& d) {
        QString message;
        ExpectMessage(&message);
        {
            // The file can be created, but not grow past its first bytes: a full disk.
            keld::test::FileSizeLimit limit(16);
            Click(d.Button2);
        }
        EXPECT_TRUE(message.contains(QStringLiteral("could not be written")))
            << message.toStdString();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.Outcome().Result, 0);
        Click(d.Button3);
    });
    EXPECT_EQ(Result(), 0);
    EXPECT_EQ(keld::test::ReadBytes(ConfigPath), earlier);
}

// The user keeps config.txt in a dotfiles folder and links it; someone has planted a link at the
// name earlier versions wrote first. Saving writes the linked file, keeps the link and leaves the
// planted link's target alone.
TEST_F(PreferencesTest, SaveWritesThroughTheUsersLinkAndNeverThroughAPlantedOne) {
    const std::filesystem::path folder = keld::ToFsPath(Folder.path());
    std::filesystem::create_directory(folder / "dotfiles");
    keld::test::WriteBytes(folder / "dotfiles" / "config.txt", "earlier settings\r\n");
    std::filesystem::create_symlink("dotfiles/config.txt", ConfigPath);
    keld::test::WriteBytes(folder / "victim", "precious\r\n");
    std::filesystem::create_symlink(folder / "victim", folder / "config.txt.tmp");
    RunDialog([&](TForm10& d) {
        ShowPage(d, SizeUnitPage);
        Click(d.RadioButton2);
        Click(d.Button2);
    });
    EXPECT_EQ(Result(), 2);
    EXPECT_EQ(keld::test::ReadBytes(folder / "victim"), "precious\r\n");
    EXPECT_EQ(std::filesystem::read_symlink(ConfigPath), "dotfiles/config.txt");
    EXPECT_TRUE(std::filesystem::is_regular_file(
        std::filesystem::symlink_status(folder / "dotfiles" / "config.txt")));
    EXPECT_EQ(keld::test::ReadBytes(folder / "dotfiles" / "config.txt"),
              keld::WriteConfigText(Config(), '.'));
    EXPECT_EQ(Config().SizeUnit, 1);
}

// A config.txt the user made read-only is not replaced, even by root: the save is refused as
// a file that cannot be created is, with the settings applied.
TEST_F(PreferencesTest, ReadOnlyConfigFileIsNotReplaced) {
    keld::test::WriteBytes(ConfigPath, "earlier settings\r\n");
    ASSERT_EQ(::chmod(ConfigPath.c_str(), 0444), 0);
    RunDialog([&](TForm10& d) {
        ShowPage(d, SizeUnitPage);
        Click(d.RadioButton3);
        QString message;
        ExpectMessage(&message);
        Click(d.Button2);
        EXPECT_EQ(message, CannotCreate);
        EXPECT_EQ(d.Outcome().Result, 0);
        Click(d.Button3);
    });
    EXPECT_EQ(keld::test::ReadBytes(ConfigPath), "earlier settings\r\n");
    struct stat status {};
    ASSERT_EQ(::stat(ConfigPath.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0444u);
}

TEST_F(PreferencesTest, CancelAndEscapeLeaveTheSettingsUnchanged) {
    const keld::ConfigData before = Config();
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Esc" : "Cancel");
        RunDialog([&](TForm10& d) {
            TypeAir(d, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"});
            ShowPage(d, MethodPage);
            ChooseUnit(d.SpecHeatList[0], 1, 0);
            ShowPage(d, FormatPage);
            TypeText(d.EachFormatEdit[0], "%.2f");
            ShowPage(d, SizeUnitPage);
            Click(d.RadioButton2);
            if (escape)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            else
                Click(d.Button3);
        });
        EXPECT_EQ(Result(), 0);
        EXPECT_EQ(Config(), before);
        EXPECT_FALSE(ConfigFileWritten());
    }
}

// The entries used to count as blank when their text trimmed to nothing; the core's check of the
// texts agrees for every character of the Basic Multilingual Plane (one that is not blank is no
// format either and is refused).
// Ctrl+Tab and Ctrl+PgDn go to the next page, Ctrl+Shift+Tab and Ctrl+PgUp to the previous
// one, from a field of a page, a list and the buttons below the pages alike.
TEST_F(PreferencesTest, CtrlTabAndCtrlPageDownChangePagesWhereverTheFocusIs) {
    RunDialog([](TForm10& d) {
        QTabWidget* pages = d.PageControl1;
        const int last = pages->count() - 1;
        const struct {
            int Page;
            std::function<QWidget*()> Focus;
        } places[] = {
            {AirPage, [&d] { return static_cast<QWidget*>(d.AirEdit[1]); }},
            {MethodPage, [&d] { return static_cast<QWidget*>(d.SpecHeatList[0]); }},
            {FormatPage, [&d] { return static_cast<QWidget*>(d.MixFormatEdit[0]); }},
            {AirPage, [&d] { return static_cast<QWidget*>(d.Button2); }},
            {last, [&d] { return static_cast<QWidget*>(d.Button3); }},
        };
        const struct {
            Qt::Key Key;
            Qt::KeyboardModifiers Modifiers;
            int Step;
        } keys[] = {
            {Qt::Key_Tab, Qt::ControlModifier, 1},
            {Qt::Key_PageDown, Qt::ControlModifier, 1},
            {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1},
            {Qt::Key_PageUp, Qt::ControlModifier, -1},
        };
        for (const auto& place : places) {
            for (const auto& key : keys) {
                pages->setCurrentIndex(place.Page);
                QWidget* focus = place.Focus();
                ASSERT_TRUE(focus);
                focus->setFocus();
                ASSERT_EQ(QApplication::focusWidget(), focus) << focus->objectName().toStdString();
                const QString before = focus->property("currentText").toString();
                QTest::keyClick(focus, key.Key, key.Modifiers);
                EXPECT_EQ(pages->currentIndex(), (place.Page + key.Step + last + 1) % (last + 1))
                    << focus->objectName().toStdString() << " key " << key.Key;
                EXPECT_EQ(focus->property("currentText").toString(), before)
                    << "the list keeps its choice";
            }
        }
        Click(d.Button3);
    });
}

TEST(PreferenceTexts, BlankFormatIsATextThatTrimsToNothing) {
    keld::RPreferenceTexts texts;
    texts.Air.fill("0");
    texts.Air[2] = "1";
    std::vector<char16_t> disagreeing;
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue; // surrogates: no character on their own
        const QString text(QChar(static_cast<char16_t>(c)));
        texts.MixFormat[5] = keld::ToUtf8(text);
        keld::ConfigData config;
        const bool blank = keld::ApplyPreferenceTexts(texts, '.', config) == keld::ApplyDone;
        if (blank != text.trimmed().isEmpty())
            disagreeing.push_back(static_cast<char16_t>(c));
    }
    EXPECT_TRUE(disagreeing.empty()) << disagreeing.size() << " characters, the first U+"
                                     << std::hex << static_cast<int>(disagreeing.front());
}

} // namespace
