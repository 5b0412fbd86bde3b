// SPDX-License-Identifier: GPL-3.0-or-later
// Texts the windows show that are not their own: Qt's dialogs under Japanese with Qt's own
// translation loaded as the program loads it, and the core's arithmetic faults in the error box
// in either language.
#include "GuiFixture.h"

#include "main/UiLanguage.h"
#include "platform/QtWindows.h"
#include "tools/ChartWindow.h"
#include "tools/DutyWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QRegularExpression>
#include <QTranslator>

#include <memory>

namespace {

//! Whether text holds kana or kanji.
bool HasJapanese(const QString& text) {
    return text.contains(
        QRegularExpression(QStringLiteral("[\\x{3040}-\\x{30ff}\\x{4e00}-\\x{9fff}]")));
}

class JapaneseQtTextsTest : public GuiTest {
protected:
    void SetUp() override {
        Translator = keld::InstallTranslator(keld::Language::Japanese);
        ASSERT_NE(Translator, nullptr)
            << "Qt's Japanese translation (qtbase_ja.qm, Debian's qt6-translations-l10n) is not "
               "installed";
        GuiTest::SetUp();
    }
    void TearDown() override {
        GuiTest::TearDown();
        Translator.reset(); // uninstalls itself
    }

    std::unique_ptr<QTranslator> Translator;
};

// The chart's save dialog is Qt's own: its captions and buttons follow the windows' language.
TEST_F(JapaneseQtTextsTest, SaveDialogIsInJapanese) {
    Form1().PropertyChart1->trigger();
    TForm11& chart = *Form1().Form11;
    QStringList english;
    QStringList japanese;
    ExpectModal([&](QWidget* dialog) {
        for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
            auto* label = dialog->findChild<QLabel*>(QLatin1String(name));
            ASSERT_NE(label, nullptr) << name;
            (HasJapanese(label->text()) ? japanese : english) << label->text();
        }
        dialog->close();
    });
    Click(chart.Button2);
    EXPECT_EQ(english, QStringList());
    EXPECT_EQ(japanese.size(), 3) << japanese.join(u'|').toStdString();
    chart.close();
}

// The heating duty's overflow reaches the error box in Japanese, with the part of the
// calculation that overflowed.
TEST_F(GuiTest, ArithmeticFaultsShowInJapanese) {
    const struct {
        const char* Message;
        const char* Shown;
    } cases[] = {
        {"Floating point overflow or invalid operation in the heat flow",
         "浮動小数点のオーバーフローまたは無効な演算：熱流量"},
        {"Floating point overflow or invalid operation in the species properties",
         "浮動小数点のオーバーフローまたは無効な演算：各化学種の物性値"},
        {"Floating point division by zero in the viscosity ratio",
         "浮動小数点のゼロ除算：粘性係数の比"},
        {"Floating point overflow in the pressure conversion",
         "浮動小数点のオーバーフロー：圧力の換算"},
        {"Floating point overflow in the amount adjustment",
         "浮動小数点のオーバーフロー：総量の調整"},
        // A part the window does not know keeps its words; another message is left as it is.
        {"Floating point overflow in the future", "浮動小数点のオーバーフロー：the future"},
        {"config.txt: line 3", "config.txt: line 3"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keld::FaultText(QString::fromUtf8(c.Message)), QString::fromUtf8(c.Shown));

    TForm8& duty = *Form1().Form8;
    QString message;
    ExpectModal([&](QWidget* dialog) {
        EXPECT_EQ(dialog, &duty);
        TypeText(duty.Edit2, "100");
        ExpectMessage(&message);
        TypeText(duty.LabeledEdit1, "1e308"); // 1e308 kg/s times 75 kJ/kg overflows
        duty.reject();
    });
    Click(Form1().SpeedButton8);
    EXPECT_EQ(message, "浮動小数点のオーバーフローまたは無効な演算：熱流量");
}

} // namespace
