// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers in the user's language: the window under a comma-decimal locale (the template settings
// file and a history written with decimal points read without a message, the results show the
// locale's separator), and numbers committed by a Japanese input method in full-width forms.
#include "GuiFixture.h"

#include "main/AdjustTotalDialog.h"
#include "settings/History.h"

#include <QApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QLocale>
#include <QTest>

namespace {

class CommaLocaleTest : public GuiTest {
protected:
    void PrepareHome(const QString& home) override {
        Saved = QLocale();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString data = home + QStringLiteral("/Documents/KELD-2");
        QDir().mkpath(data);
        keld::RHistory entry;
        entry.Remembered = 1;
        entry.PressureText = "1.5";
        entry.PressureUnit = 1;
        entry.TemperatureText = "26.85";
        entry.Amount = {"0", "0.5", "1.5", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
        entry.Time = {2026, 12, 1, 10, 0, 0};
        keld::SaveHistory((data + QStringLiteral("/history.txt")).toStdString(), {entry}, {});
        // No config.txt: the first start copies the template, which is written with points.
    }
    void TearDown() override {
        GuiTest::TearDown();
        QLocale::setDefault(Saved);
    }
    QLocale Saved;
};

TEST_F(CommaLocaleTest, PointFilesReadWithoutMessageAndCalculate) {
    // An unexpected message box would fail the test through the fixture.
    EXPECT_EQ(Form1().DecimalSeparator(), ',');
    EXPECT_EQ(Form1().Config, keld::ConfigData{}) << "every section of the template was read";
    EXPECT_EQ(Form1().LabeledEdit1->text(), "1,5");
    EXPECT_EQ(Form1().LabeledEdit2->text(), "26,85");
    EXPECT_EQ(Form1().AmountText(1), "0,5");
    EXPECT_EQ(Form1().AmountText(2), "1,5");
    EXPECT_EQ(Form1().CalcResult, keld::CalcOk);
    EXPECT_EQ(Status(), "");
    EXPECT_EQ(Form1().Panel1->text(), "2");
    EXPECT_EQ(GridText(1, 0), "0,25");
    EXPECT_EQ(MixText(0), "  2,901E+01");
    EXPECT_DOUBLE_EQ(Form1().PropState.Pressure, 1.5 * 101325.0);
}

//! Replaces the text of a line edit as an input method does: the composed text committed.
void CommitText(QLineEdit* edit, const QString& text) {
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(edit, &commit);
}

TEST_F(GuiTest, FullWidthNumbersFromAnInputMethodCalculate) {
    CommitText(Form1().LabeledEdit1, QStringLiteral("１０１３２５"));
    CommitText(Form1().LabeledEdit2, QStringLiteral("－５"));
    EXPECT_EQ(Form1().CalcResult, keld::CalcOk) << Status().toStdString();
    EXPECT_EQ(Form1().PropState.Pressure, 101325.0);
    EXPECT_EQ(Form1().PropState.Temperature, 268.15);

    QLineEdit* cell = ClickAmount(3);
    ASSERT_NE(cell, nullptr);
    CommitText(cell, QStringLiteral("１．５ｅ１"));
    QTest::keyClick(cell, Qt::Key_Return);
    EXPECT_EQ(Form1().AmountText(3), QStringLiteral("１．５ｅ１")) << "kept as typed";
    EXPECT_EQ(Form1().CalcResult, keld::CalcOk) << Status().toStdString();
    EXPECT_EQ(Form1().Panel1->text(), "115");
    EXPECT_EQ(GridText(3, 0), "0.130435");

    // The adjustment's quantity: a total of ２００ mol.
    ExpectModal([this](QWidget*) {
        TForm2& form = Form2();
        form.RadioButton2->setChecked(true);
        CommitText(form.Edit1, QStringLiteral("２００"));
        Click(form.Button1);
    });
    Click(Form1().SpeedButton1);
    EXPECT_EQ(Form1().Panel1->text(), "200");
}

} // namespace
