// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's keys and size: Ctrl+C in the grid, Esc in an amount cell, the undo of
// "Clear" and of the total adjustment, the command buttons' mnemonics, the tools in the Tool
// menu, the arrow keys of the adjustment dialog, the position of the remembered conditions on
// screen, and a window that grows.
#include "GuiFixture.h"

#include "output/ClipboardText.h"
#include "platform/QtText.h"
#include "tools/DutyWindow.h"
#include "tools/FlowWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>

#include <vector>

namespace {

QString ClipboardText() {
    return QGuiApplication::clipboard()->text();
}

TEST_F(GuiTest, CtrlCInTheGridCopiesTheBlockAsCopyDoes) {
    TForm1& f = Form1();
    QTableWidget* grid = f.StringGrid1;
    // O2 and N2, mole and mass fractions, selected with the keyboard.
    grid->setFocus();
    grid->setCurrentCell(2, 0);
    QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ClipboardText(), "0.21\t0.23291751145758\n0.79\t0.76708248854242\n");
    EXPECT_EQ(ClipboardText().toStdString(), keld::GridBlockText(f.PropState, {0, 1, 1, 2}, '.'));

    // While "Copy" cannot work, neither does the key.
    QGuiApplication::clipboard()->setText(QStringLiteral("earlier"));
    TypeText(f.LabeledEdit1, "x");
    ASSERT_FALSE(f.Copy1->isEnabled());
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ClipboardText(), "earlier");
    EXPECT_EQ(f.Copy1->shortcut(), QKeySequence(QKeySequence::Copy)) << "shown in its menu";
}

TEST_F(GuiTest, EscInAnAmountCellBringsBackItsValue) {
    TForm1& f = Form1();
    QLineEdit* editor = ClickAmount(1);
    ASSERT_TRUE(editor);
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, "05");
    ASSERT_EQ(f.CalcResult, keld::CalcEditing);
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(editor->text(), "21");
    EXPECT_EQ(f.AmountText(1), "21");
    EXPECT_EQ(f.CalcResult, keld::CalcOk);
    EXPECT_EQ(f.Panel1->text(), "100");
    EXPECT_FALSE(MixText(0).isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), editor) << "the cell stays open";

    // After Enter the committed value is the one Esc brings back; Esc with nothing typed keeps
    // it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "30");
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(f.AmountText(1), "30");
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_EQ(f.AmountText(1), "");
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(f.AmountText(1), "30");
    EXPECT_EQ(f.Panel1->text(), "109");
}

TEST_F(GuiTest, UndoTakesBackClearAndTheAdjustmentOnce) {
    TForm1& f = Form1();
    auto amounts = [&f] {
        QStringList list;
        for (int i = 0; i < keld::SpeciesCount; ++i)
            list << f.AmountText(i);
        return list.join(u' ');
    };
    const QString air = amounts();
    EXPECT_FALSE(f.Undo1->isEnabled());

    Click(f.SpeedButton2); // Clear
    ASSERT_EQ(f.CalcResult, keld::CalcNoGas);
    EXPECT_TRUE(f.Undo1->isEnabled());
    f.StringGrid1->setFocus();
    QTest::keyClick(f.StringGrid1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(amounts(), air);
    EXPECT_EQ(f.CalcResult, keld::CalcOk);
    EXPECT_EQ(f.Panel1->text(), "100");
    EXPECT_FALSE(f.Undo1->isEnabled()) << "one step";

    // The adjustment: a new total of 200, taken back from the Edit menu.
    ExpectModal([this](QWidget*) {
        Form2().RadioButton2->setChecked(true);
        TypeText(Form2().Edit1, "200");
        Click(Form2().Button1);
    });
    Click(f.SpeedButton1);
    ASSERT_EQ(f.Panel1->text(), "200");
    f.Undo1->trigger();
    EXPECT_EQ(amounts(), air);
    EXPECT_EQ(f.Panel1->text(), "100");

    // An amount typed after the "Clear" is the change to take back now, and the only one.
    f.activateWindow(); // back from the dialog
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    Click(f.SpeedButton2);
    QLineEdit* editor = ClickAmount(2);
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, "5");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(f.Undo1->isEnabled());
    f.Undo1->trigger();
    EXPECT_EQ(f.AmountText(2), "0");
    EXPECT_FALSE(f.Undo1->isEnabled()) << "one step";
    EXPECT_EQ(f.CalcResult, keld::CalcNoGas);

    // In a text field Ctrl+Z is the field's own.
    Click(f.SpeedButton2);
    TypeText(f.LabeledEdit2, "30");
    QTest::keyClick(f.LabeledEdit2, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.LabeledEdit2->text(), "25");
    EXPECT_EQ(f.AmountText(2), "0");
    EXPECT_TRUE(f.Undo1->isEnabled());
}

// C3H8 typed, air added, then Ctrl+Z in the amount cell that kept the focus: the adjustment is
// taken back, not the cell's own typing. The cell's own undo works only while its text is being
// changed; a typed amount, once committed, is the change Ctrl+Z takes back.
TEST_F(GuiTest, CtrlZInAnAmountCellTakesBackTheLastCompositionChange) {
    TForm1& f = Form1();
    constexpr int C3H8 = 9;
    QLineEdit* editor = ClickAmount(C3H8);
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, "2");
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_EQ(f.Panel1->text(), "102");
    ExpectModal([this](QWidget*) {
        Form2().RadioButton1->setChecked(true);
        TypeText(Form2().Edit1, "10");
        Click(Form2().Button1);
    });
    Click(f.SpeedButton1);
    ASSERT_EQ(f.Panel1->text(), "112");
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    ASSERT_EQ(QApplication::focusWidget(), editor) << "the cell keeps the focus";

    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.AmountText(C3H8), "2");
    EXPECT_EQ(f.AmountText(1), "21");
    EXPECT_EQ(f.AmountText(2), "79");
    EXPECT_EQ(f.Panel1->text(), "102");
    EXPECT_EQ(f.CalcResult, keld::CalcOk);
    EXPECT_EQ(editor->text(), "2");
    EXPECT_FALSE(f.Undo1->isEnabled());
    // Nothing more to take back: the cell keeps its amount.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.AmountText(C3H8), "2");
    EXPECT_EQ(f.CalcResult, keld::CalcOk);

    // While the text is being changed, Ctrl+Z is the cell's own.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "5");
    ASSERT_EQ(f.CalcResult, keld::CalcEditing);
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), "2");
    EXPECT_EQ(f.CalcResult, keld::CalcEditing);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(f.CalcResult, keld::CalcOk);
    EXPECT_FALSE(f.Undo1->isEnabled()) << "the same amount committed is no change";

    // A typed amount, committed, is taken back by Ctrl+Z in its cell.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "5");
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_EQ(f.Panel1->text(), "105");
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.AmountText(C3H8), "2");
    EXPECT_EQ(f.Panel1->text(), "102");
    EXPECT_EQ(f.CalcResult, keld::CalcOk);
}

TEST_F(GuiTest, CommandButtonsHaveMnemonicsOfTheirOwn) {
    TForm1& f = Form1();
    const struct {
        QAbstractButton* Button;
        Qt::Key Key;
    } buttons[] = {
        {f.SpeedButton2, Qt::Key_C}, {f.SpeedButton1, Qt::Key_A}, {f.SpeedButton4, Qt::Key_B},
        {f.SpeedButton5, Qt::Key_X}, {f.SpeedButton7, Qt::Key_W}, {f.SpeedButton8, Qt::Key_N},
        {f.Button1, Qt::Key_R},
    };
    QSet<QKeySequence> keys;
    for (const QAction* title : f.menuBar()->actions())
        keys.insert(QKeySequence::mnemonic(title->text()));
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.Button->objectName().toStdString());
        const QKeySequence key = QKeySequence::mnemonic(b.Button->text());
        EXPECT_EQ(key, QKeySequence(Qt::AltModifier | b.Key));
        EXPECT_FALSE(keys.contains(key)) << "taken by a menu or another button";
        keys.insert(key);
    }

    // Alt+R remembers, Alt+C clears, whatever has the focus; a button pressed by its mnemonic
    // shows itself pressed for a moment before it acts.
    QTest::mouseClick(f.LabeledEdit2, Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&f] { return f.HistoryList.size() == 1; }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&f] { return f.AmountText(1) == "0"; }));
    EXPECT_EQ(f.CalcResult, keld::CalcNoGas);
}

TEST_F(GuiTest, ToolMenuOpensTheFlowAndDutyToolsAsTheirButtons) {
    TForm1& f = Form1();
    for (QAction* entry : {f.FlowProperty1, f.HeatingDuty1}) {
        SCOPED_TRACE(entry->objectName().toStdString());
        EXPECT_TRUE(f.Tool1->actions().contains(entry));
        ASSERT_TRUE(entry->isEnabled());
        QWidget* opened = nullptr;
        ExpectModal([&opened](QWidget* dialog) {
            opened = dialog;
            static_cast<QDialog*>(dialog)->reject();
        });
        entry->trigger();
        EXPECT_EQ(opened, entry == f.FlowProperty1 ? static_cast<QWidget*>(f.Form7)
                                                   : static_cast<QWidget*>(f.Form8));
    }
    TypeText(f.LabeledEdit1, "x");
    EXPECT_FALSE(f.FlowProperty1->isEnabled());
    EXPECT_FALSE(f.HeatingDuty1->isEnabled());
    EXPECT_EQ(f.FlowProperty1->isEnabled(), f.SpeedButton7->isEnabled());
}

TEST_F(GuiTest, ArrowKeysChooseInTheAdjustmentDialog) {
    TForm1& f = Form1();
    ExpectModal([this](QWidget*) {
        TForm2& d = Form2();
        ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(d.Edit1));
        ASSERT_TRUE(d.RadioButton1->isChecked());
        QTest::keyClick(d.Edit1, Qt::Key_Down);
        EXPECT_TRUE(d.RadioButton2->isChecked());
        QTest::keyClick(d.Edit1, Qt::Key_Up);
        EXPECT_TRUE(d.RadioButton1->isChecked());
        QTest::keyClick(d.Edit1, Qt::Key_Down);
        QTest::keyClicks(d.Edit1, "300");
        EXPECT_EQ(d.Edit1->text(), "300");
        QTest::keyClick(d.Edit1, Qt::Key_Return);
    });
    Click(f.SpeedButton1);
    EXPECT_EQ(f.AdjustChoice, 2);
    EXPECT_EQ(f.Panel1->text(), "300");
}

TEST_F(GuiTest, TheRememberedConditionsOnScreenAreNamed) {
    TForm1& f = Form1();
    EXPECT_EQ(f.HistoryLabel->text(), "");
    for (const char* pressure : {"1", "2", "3"}) {
        TypeText(f.LabeledEdit1, pressure);
        Click(f.Button1);
    }
    auto named = [&f](int index) {
        const keld::RDateTime& t = f.HistoryList[index].Time;
        return QStringLiteral("%1/3  %2/%3/%4 %5:%6")
            .arg(index + 1)
            .arg(t.Year, 4, 10, QChar(u'0'))
            .arg(t.Month, 2, 10, QChar(u'0'))
            .arg(t.Day, 2, 10, QChar(u'0'))
            .arg(t.Hour, 2, 10, QChar(u'0'))
            .arg(t.Minute, 2, 10, QChar(u'0'));
    };
    EXPECT_EQ(f.HistoryLabel->text(), named(2));
    Click(f.SpeedButton3);
    EXPECT_EQ(f.LabeledEdit1->text(), "2");
    EXPECT_EQ(f.HistoryLabel->text(), named(1));
    Click(f.SpeedButton3);
    EXPECT_EQ(f.HistoryLabel->text(), named(0));
    Click(f.SpeedButton6);
    EXPECT_EQ(f.HistoryLabel->text(), named(1));
    EXPECT_TRUE(f.HistoryLabel->isVisible());
    EXPECT_LE(f.HistoryLabel->fontMetrics().horizontalAdvance(f.HistoryLabel->text()),
              f.HistoryLabel->width());
}

// The grid and the mixture panel share the extra room: the width goes to both, the height in
// proportion to their default heights; the fields of the panel spread out with it. The history
// controls with their date and time stay where they are.
TEST_F(GuiTest, TheWindowGrowsAndTheGridAndMixturePanelShareTheRoom) {
    TForm1& f = Form1();
    QTableWidget* grid = f.StringGrid1;
    const int last = keld::GridColumnCount - 1; // the critical temperature
    auto lastColumnShows = [grid, last] {
        return grid->columnViewportPosition(last) >= 0 &&
               grid->columnViewportPosition(last) + grid->columnWidth(last) <=
                   grid->viewport()->width();
    };
    ASSERT_FALSE(lastColumnShows());
    const QRect frame = f.GroupBox1->geometry();
    const QRect flow = f.SpeedButton7->geometry();
    const QRect history = f.HistoryLabel->geometry();
    const QRect remember = f.Button1->geometry();
    const QRect enthalpy = f.MixEdit[9]->geometry();

    f.resize(f.DefaultSize + QSize(400, 120));
    QApplication::processEvents();
    EXPECT_EQ(f.size(), f.DefaultSize + QSize(400, 120));
    // 120 px shared as 289 : 155.
    EXPECT_EQ(grid->geometry(), QRect(248, 56, 913, 289 + 78));
    EXPECT_TRUE(lastColumnShows());
    EXPECT_EQ(f.GroupBox1->geometry(), QRect(8, 367 + 78, 649 + 400, 155 + 42));
    // The last field has moved right by four fifths of the panel's extra width for its fields,
    // and down by two thirds of its extra height.
    EXPECT_EQ(f.MixEdit[9]->geometry(), enthalpy.translated(4 * (400 / 6), 2 * (42 / 3)));
    EXPECT_EQ(f.SpeedButton7->geometry(), flow.translated(400, 78 + 42 / 3));
    EXPECT_EQ(f.ValueListEditor1->geometry(), QRect(8, 56, 234, 265)) << "the editor stays";
    EXPECT_EQ(f.HistoryLabel->geometry(), history);
    EXPECT_EQ(f.Button1->geometry(), remember);

    // Never smaller than the default.
    f.resize(400, 300);
    QApplication::processEvents();
    EXPECT_EQ(f.size(), f.DefaultSize);
    EXPECT_EQ(grid->geometry(), QRect(248, 56, 513, 289));
    EXPECT_EQ(f.GroupBox1->geometry(), frame);
    EXPECT_EQ(f.MixEdit[9]->geometry(), enthalpy);
    EXPECT_EQ(f.SpeedButton7->geometry(), flow);
}

} // namespace
