// SPDX-License-Identifier: GPL-3.0-or-later
// The composition editor and the total adjustment driven through their widgets: the key filter,
// the commit check, "Clear", the adjustment dialog and what it writes.
#include "GuiFixture.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

const QString Editing = QStringLiteral("組成の入力が完了していません");
const QString NoGas = QStringLiteral("ガスがありません");
const QString Failed = QStringLiteral("計算中にエラーが起こりました");

TEST_F(GuiTest, TypingAnAmountHoldsTheResultsUntilEnter) {
    TForm1& f = Form1();
    QLineEdit* editor = ClickAmount(0);
    ASSERT_TRUE(editor);

    QTest::keyClick(editor, Qt::Key_1);
    EXPECT_EQ(f.CalcResult, keld::CalcEditing);
    EXPECT_EQ(Status(), Editing);
    EXPECT_TRUE(ResultCommandsDisabled());
    for (int k = 0; k < keld::MixPropCount; ++k)
        EXPECT_TRUE(MixText(k).isEmpty()) << k;
    EXPECT_EQ(GridText(1, 0), "0.21"); // the grid keeps the last results
    EXPECT_EQ(f.Panel1->text(), "100");

    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(f.CalcResult, keld::CalcOk);
    EXPECT_EQ(Status(), "");
    EXPECT_TRUE(ResultCommandsEnabled());
    EXPECT_EQ(f.AmountText(0), "1");
    EXPECT_EQ(f.Panel1->text(), "101");
    EXPECT_EQ(GridText(0, 0), "0.00990099");
    EXPECT_FALSE(MixText(9).isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), editor); // the editor stays open
}

TEST_F(GuiTest, OverflowingAmountShowsItsTotalAndFailsTheRun) {
    TForm1& f = Form1();
    QLineEdit* editor = ClickAmount(0);
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, "1e308");
    QString message;
    ExpectMessage(&message);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(message.startsWith("浮動小数点")) << message.toStdString();
    EXPECT_EQ(f.AmountText(0), "1e308");
    EXPECT_EQ(f.Panel1->text(), "1e+308");
    EXPECT_EQ(f.CalcResult, keld::CalcFailed);
    EXPECT_EQ(Status(), Failed);
    EXPECT_TRUE(ResultCommandsDisabled());
    EXPECT_TRUE(GridRowsEmpty());

    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "1");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(f.Panel1->text(), "101");
    EXPECT_EQ(f.CalcResult, keld::CalcOk);
    EXPECT_TRUE(ResultCommandsEnabled());
}

TEST_F(GuiTest, CellEditorOpensWhereverTheEditorIsEntered) {
    TForm1& f = Form1();
    // By keyboard: Tab from the last control above the editor opens the first amount.
    f.Button1->setFocus();
    QTest::keyClick(f.Button1, Qt::Key_Tab);
    QCoreApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor && editor->parentWidget() == f.ValueListEditor1->viewport());
    EXPECT_EQ(f.ValueListEditor1->currentRow(), 1);
    QTest::keyClicks(editor, "5");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(f.AmountText(0), "5");

    // A click on a key moves to the amount of its row.
    const QRect key = f.ValueListEditor1->visualItemRect(f.ValueListEditor1->item(3, 0));
    QTest::mouseClick(f.ValueListEditor1->viewport(), Qt::LeftButton, {}, key.center());
    EXPECT_EQ(f.ValueListEditor1->currentColumn(), 1);
    EXPECT_EQ(f.ValueListEditor1->currentRow(), 3);

    // Back from another control to the cell that is still current.
    ClickAmount(0);
    QTest::mouseClick(f.LabeledEdit1, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(f.LabeledEdit1));
    ClickAmount(0);
}

TEST_F(GuiTest, RefusedCharactersDoNothing) {
    TForm1& f = Form1();
    QLineEdit* editor = ClickAmount(1);
    ASSERT_TRUE(editor);
    QTest::keyClick(editor, Qt::Key_End);
    // The comma, not this locale's decimal separator, is refused visibly (DecimalKeyTest).
    QTest::keyClicks(editor, " !\"#$%&'()/:;<=>?@[\\]^`{|}~");
    EXPECT_EQ(editor->text(), "21");
    EXPECT_EQ(f.AmountText(1), "21");
    EXPECT_EQ(f.CalcResult, keld::CalcOk);
    EXPECT_EQ(Status(), "");
    EXPECT_TRUE(ResultCommandsEnabled());
}

TEST_F(GuiTest, CommitCheckTurnsNegativeAndNonNumbersIntoZero) {
    const struct {
        const char* Typed;
        bool ByEnter; // otherwise by moving to another cell
        const char* Committed;
        const char* Total;
    } cases[] = {
        {"-5", true, "0", "100"},     {"abc", false, "0", "100"}, {"2.5", true, "2.5", "102.5"},
        {"1e1", false, "1e1", "110"}, {"", false, "0", "100"},
    };
    TForm1& f = Form1();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        ClickAmount(3); // come back to H2 as a user does: the cell opens with its text selected
        QLineEdit* editor = ClickAmount(0);
        ASSERT_TRUE(editor);
        if (*c.Typed)
            QTest::keyClicks(editor, c.Typed);
        else
            QTest::keyClick(editor, Qt::Key_Backspace);
        EXPECT_EQ(f.CalcResult, keld::CalcEditing);
        if (c.ByEnter)
            QTest::keyClick(editor, Qt::Key_Return);
        else
            ClickAmount(3);
        EXPECT_EQ(f.AmountText(0), c.Committed);
        EXPECT_EQ(f.Panel1->text(), c.Total);
        EXPECT_EQ(f.CalcResult, keld::CalcOk);
        EXPECT_EQ(Status(), "");
    }
}

TEST_F(GuiTest, ClearEmptiesTheComposition) {
    TForm1& f = Form1();
    Click(f.SpeedButton2);
    for (int i = 0; i < keld::SpeciesCount; ++i)
        EXPECT_EQ(f.AmountText(i), "0") << i;
    EXPECT_EQ(f.CalcResult, keld::CalcNoGas);
    EXPECT_EQ(Status(), NoGas);
    EXPECT_EQ(f.Panel1->text(), "0");
    EXPECT_TRUE(GridRowsEmpty());
    EXPECT_TRUE(MixText(0).isEmpty());
    EXPECT_TRUE(ResultCommandsDisabled());
    EXPECT_TRUE(f.CalcReady);
}

struct AdjustCase {
    const char* Name;
    bool AddAir; // "空気追加", otherwise "合計値入力"
    const char* Quantity;
    const char* O2;
    const char* N2;
    const char* Total;
    int Code;
};

void PrintTo(const AdjustCase& c, std::ostream* os) {
    *os << c.Name;
}

class AdjustDialogTest : public GuiTest {
protected:
    void Adjust(bool addAir, const QString& quantity) {
        ExpectModal([this, addAir, quantity](QWidget* dialog) {
            TForm2& d = Form2();
            ASSERT_EQ(dialog, &d);
            Click(addAir ? d.RadioButton1 : d.RadioButton2);
            TypeText(d.Edit1, quantity);
            Click(d.Button1);
        });
        Click(Form1().SpeedButton1);
    }
};

class AdjustTest : public AdjustDialogTest, public ::testing::WithParamInterface<AdjustCase> {};

TEST_P(AdjustTest, WritesTheNewAmounts) {
    const AdjustCase& c = GetParam();
    TForm1& f = Form1();
    Adjust(c.AddAir, QString::fromUtf8(c.Quantity));
    EXPECT_EQ(f.AdjustChoice, c.AddAir ? 1 : 2);
    EXPECT_EQ(f.AmountText(1), c.O2);
    EXPECT_EQ(f.AmountText(2), c.N2);
    for (int i : {0, 3, 4, 5, 6, 7, 8, 9, 10, 11})
        EXPECT_EQ(f.AmountText(i), "0") << i;
    EXPECT_EQ(f.Panel1->text(), c.Total);
    EXPECT_EQ(f.CalcResult, c.Code);
    EXPECT_TRUE(f.CalcReady);
}

// Amounts never come out negative: what would be below zero is written as "0".
const AdjustCase AdjustCases[] = {
    {"AddAir", true, "100", "42", "158", "200", keld::CalcOk},
    {"NewTotal", false, "50", "10.5", "39.5", "50", keld::CalcOk},
    {"RemoveMoreAirThanThereIs", true, "-500", "0", "0", "0", keld::CalcNoGas},
    {"NegativeTotal", false, "-50", "0", "0", "0", keld::CalcNoGas},
};
INSTANTIATE_TEST_SUITE_P(Adjust, AdjustTest, ::testing::ValuesIn(AdjustCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AdjustDialogTest, NewTotalAfterClearRestoresTheLastFractions) {
    TForm1& f = Form1();
    Click(f.SpeedButton2);
    ASSERT_EQ(f.CalcResult, keld::CalcNoGas);
    Adjust(false, "100");
    EXPECT_EQ(f.AmountText(1), "21");
    EXPECT_EQ(f.AmountText(2), "79");
    EXPECT_EQ(f.CalcResult, keld::CalcOk);
}

TEST_F(AdjustDialogTest, DialogKeepsItsChoiceAndCancelChangesNothing) {
    TForm1& f = Form1();
    Adjust(false, "50");
    ASSERT_EQ(f.AmountText(2), "39.5");

    ExpectModal([this](QWidget*) {
        TForm2& d = Form2();
        EXPECT_TRUE(d.RadioButton2->isChecked());
        EXPECT_EQ(d.Edit1->text(), "50");
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(d.Edit1));
        Click(d.Button2);
    });
    Click(f.SpeedButton1);
    EXPECT_EQ(f.AdjustChoice, 0);
    EXPECT_EQ(f.AmountText(1), "10.5");
    EXPECT_EQ(f.AmountText(2), "39.5");
}

TEST_F(AdjustDialogTest, QuantityIsTypedStraightAwayAndEnterAccepts) {
    TForm1& f = Form1();
    // The second opening shows the last quantity selected: typing replaces it.
    for (const char* quantity : {"100", "50"}) {
        ExpectModal([this, quantity](QWidget*) {
            TForm2& d = Form2();
            ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(d.Edit1));
            QTest::keyClicks(d.Edit1, quantity);
            QTest::keyClick(d.Edit1, Qt::Key_Return);
        });
        Click(f.SpeedButton1);
    }
    EXPECT_EQ(f.AdjustChoice, 1);
    EXPECT_EQ(f.AmountText(1), "52.5");
    EXPECT_EQ(f.AmountText(2), "197.5");
    EXPECT_EQ(f.Panel1->text(), "250");
}

TEST_F(AdjustDialogTest, QuantityThatIsNotANumberIsRefused) {
    TForm1& f = Form1();
    QString message;
    bool stayedOpen = false;
    ExpectModal([this, &stayedOpen](QWidget*) {
        TForm2& d = Form2();
        TypeText(d.Edit1, "");
        Click(d.Button1); // the message box shows and is accepted here
        stayedOpen = d.isVisible();
        Click(d.Button2);
    });
    ExpectMessage(&message);
    Click(f.SpeedButton1);
    EXPECT_EQ(message, QStringLiteral("数値を入力してください"));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(f.AdjustChoice, 0);
    EXPECT_EQ(f.AmountText(1), "21");
    EXPECT_EQ(f.AmountText(2), "79");
    EXPECT_EQ(f.CalcResult, keld::CalcOk);
}

TEST_F(GuiTest, ConversionErrorIsShownAndTheProgramGoesOn) {
    TForm1& f = Form1();
    QLineEdit* editor = ClickAmount(0);
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, "abc");
    ASSERT_EQ(f.CalcResult, keld::CalcEditing);

    // A pressure keystroke runs the driver over the unfinished amount.
    QString message;
    ExpectMessage(&message);
    QTest::keyClick(f.LabeledEdit1, Qt::Key_End);
    QTest::keyClick(f.LabeledEdit1, Qt::Key_1);
    EXPECT_EQ(message, "'abc' is not a valid floating point value");
    EXPECT_TRUE(GridRowsEmpty());
    EXPECT_TRUE(MixText(0).isEmpty());
    EXPECT_EQ(Status(), Editing);
    EXPECT_TRUE(ResultCommandsDisabled());
    EXPECT_TRUE(f.CalcReady);

    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(f.AmountText(0), "0");
    EXPECT_EQ(f.CalcResult, keld::CalcOk);
    EXPECT_DOUBLE_EQ(f.PropState.Pressure, 1013251.0);
    EXPECT_EQ(GridText(1, 0), "0.21");
}

} // namespace
