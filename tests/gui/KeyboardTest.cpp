// SPDX-License-Identifier: GPL-3.0-or-later
// The main window from the keyboard alone: Tab through the composition editor and out of it,
// the flat command buttons, the menus by their mnemonics and by F10.
#include "GuiFixture.h"

#include "settings/PreferencesDialog.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

QWidget* Focus() {
    return QApplication::focusWidget();
}

//! Presses a key where the keyboard is: on an open menu, else on the widget with the focus; then
//! lets a deferred opening of the cell editor run.
void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* popup = QApplication::activePopupWidget();
    QTest::keyClick(popup ? popup : Focus(), Qt::Key(key), modifiers);
    QCoreApplication::processEvents();
}

void Tab() {
    Press(Qt::Key_Tab);
}

void Backtab() {
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
}

//! Editor row (1 for species 0) whose open amount cell has the focus; 0 when the focus is not in
//! an amount cell.
int FocusedAmountRow(const TForm1& f) {
    QWidget* focus = Focus();
    if (!focus || focus->parentWidget() != f.ValueListEditor1->viewport())
        return 0;
    const QRect cell = f.ValueListEditor1->visualRect(f.ValueListEditor1->currentIndex());
    return focus->geometry() == cell ? f.ValueListEditor1->currentRow() : -1;
}

TEST_F(GuiTest, TabGoesThroughTheAmountsAndLeavesTheEditorBothWays) {
    TForm1& f = Form1();
    f.Button1->setFocus(Qt::TabFocusReason);
    for (int row = 1; row <= keld::SpeciesCount; ++row) {
        Tab();
        ASSERT_EQ(FocusedAmountRow(f), row);
        if (row == 4)
            QTest::keyClicks(Focus(), "5"); // CO, committed by the Tab that leaves it
    }
    EXPECT_EQ(f.AmountText(3), "5");
    EXPECT_EQ(f.Panel1->text(), "105");
    EXPECT_EQ(f.CalcResult, keld::CalcOk);

    // Out of the last amount, committing it, to the next control in the tab order.
    QTest::keyClicks(Focus(), "1");
    ASSERT_EQ(f.CalcResult, keld::CalcEditing);
    Tab();
    ASSERT_EQ(Focus(), static_cast<QWidget*>(f.SpeedButton2));
    EXPECT_EQ(f.AmountText(11), "1");
    EXPECT_EQ(f.Panel1->text(), "106");
    EXPECT_EQ(f.CalcResult, keld::CalcOk);

    // Shift+Tab comes back in at the last amount, goes up through them all and out at the top.
    for (int row = keld::SpeciesCount; row >= 1; --row) {
        Backtab();
        ASSERT_EQ(FocusedAmountRow(f), row);
    }
    Backtab();
    EXPECT_EQ(Focus(), static_cast<QWidget*>(f.Button1));
    EXPECT_EQ(f.CalcResult, keld::CalcOk);
}

//! Contrast ratio of two colours by their relative luminance: 1 for the same, 21 for black on
//! white.
double Contrast(const QColor& a, const QColor& b) {
    auto luminance = [](const QColor& c) {
        auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

//! True when after differs from before near each of the four edges with the contrast asked of a
//! focus indicator (3:1): a frame round the widget that is seen at a glance, not a faint tint.
bool FrameAdded(const QImage& before, const QImage& after) {
    constexpr int Band = 4; // px from the edge
    if (before.size() != after.size())
        return false;
    bool side[4] = {};
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (Contrast(before.pixelColor(x, y), after.pixelColor(x, y)) < 3.0)
                continue;
            side[0] |= x < Band;
            side[1] |= x >= before.width() - Band;
            side[2] |= y < Band;
            side[3] |= y >= before.height() - Band;
        }
    }
    return side[0] && side[1] && side[2] && side[3];
}

TEST_F(GuiTest, FlatButtonsAreReachedByTabShowTheFocusAndPressWithSpace) {
    TForm1& f = Form1();
    // Three remembered conditions with the middle one shown: "Prev." and "Next" both work.
    for (const char* pressure : {"1", "2", "3"}) {
        TypeText(f.LabeledEdit1, pressure);
        Click(f.Button1);
    }
    Click(f.SpeedButton3);
    ASSERT_TRUE(f.SpeedButton3->isEnabled() && f.SpeedButton6->isEnabled());
    ASSERT_TRUE(ResultCommandsEnabled());

    // Once round the window with Tab.
    QTest::mouseClick(f.LabeledEdit1, Qt::LeftButton);
    QSet<QWidget*> reached;
    QImage focusedClear;
    for (int k = 0; k < 100; ++k) {
        Tab();
        if (Focus() == f.SpeedButton2)
            focusedClear = f.SpeedButton2->grab().toImage();
        if (Focus() == f.LabeledEdit1)
            break;
        reached.insert(Focus());
    }
    EXPECT_EQ(Focus(), static_cast<QWidget*>(f.LabeledEdit1)) << "Tab did not come round";
    const std::vector<QToolButton*> flat = {f.SpeedButton3, f.SpeedButton6, f.SpeedButton2,
                                            f.SpeedButton1, f.SpeedButton4, f.SpeedButton5,
                                            f.SpeedButton7, f.SpeedButton8};
    for (QToolButton* button : flat)
        EXPECT_TRUE(reached.contains(button)) << button->text().toStdString();

    ASSERT_FALSE(focusedClear.isNull());
    EXPECT_TRUE(FrameAdded(f.SpeedButton2->grab().toImage(), focusedClear))
        << "no focus frame on the focused button";

    // Space presses the focused button: "Clear".
    f.SpeedButton1->setFocus(Qt::TabFocusReason);
    Backtab();
    ASSERT_EQ(Focus(), static_cast<QWidget*>(f.SpeedButton2));
    Press(Qt::Key_Space);
    for (int i = 0; i < keld::SpeciesCount; ++i)
        EXPECT_EQ(f.AmountText(i), "0") << i;
    EXPECT_EQ(f.CalcResult, keld::CalcNoGas);
}

TEST_F(GuiTest, MenusHaveMnemonicsAndKeepTheirCaptions) {
    const struct {
        const char* Title;
        std::vector<const char*> Entries;
    } menus[] = {
        {"File", {"Preference...", "Exit"}},
        {"編集(E)", {"元に戻す(U)"}},
        {"Tool",
         {"Enthalpy of Water ...", "Tsat ...", "流れの物性(F) ...", "加熱量(D) ...",
          "Property chart ...", "燃焼(C) ..."}},
        {"Help", {"How to Use ...", "Technical Report ...", "Version"}},
    };
    auto shown = [](QString text) { return text.remove(u'&').toStdString(); };
    const QList<QAction*> titles = Form1().menuBar()->actions();
    ASSERT_EQ(titles.size(), std::size(menus));
    QSet<QKeySequence> titleKeys;
    for (std::size_t m = 0; m < std::size(menus); ++m) {
        QAction* title = titles[m];
        EXPECT_EQ(shown(title->text()), menus[m].Title);
        titleKeys.insert(QKeySequence::mnemonic(title->text()));
        QList<QAction*> entries = title->menu()->actions();
        entries.removeIf([](const QAction* a) { return a->isSeparator(); });
        ASSERT_EQ(entries.size(), menus[m].Entries.size()) << menus[m].Title;
        QSet<QKeySequence> entryKeys;
        for (qsizetype k = 0; k < entries.size(); ++k) {
            EXPECT_EQ(shown(entries[k]->text()), menus[m].Entries[k]);
            entryKeys.insert(QKeySequence::mnemonic(entries[k]->text()));
        }
        EXPECT_EQ(entryKeys.size(), entries.size()) << menus[m].Title << ": entry without mnemonic";
        EXPECT_FALSE(entryKeys.contains(QKeySequence()));
    }
    EXPECT_EQ(titleKeys.size(), titles.size());
    EXPECT_FALSE(titleKeys.contains(QKeySequence()));
}

TEST_F(GuiTest, AltLetterAndF10OpenTheMenusWhateverHasTheFocus) {
    TForm1& f = Form1();
    const struct {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        const char* Menu;
    } cases[] = {
        {Qt::Key_F, Qt::AltModifier, "File1"},
        {Qt::Key_T, Qt::AltModifier, "Tool1"},
        {Qt::Key_H, Qt::AltModifier, "Help1"},
        {Qt::Key_F10, Qt::NoModifier, "File1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.Key | c.Modifiers).toString().toStdString());
        QTest::mouseClick(f.LabeledEdit1, Qt::LeftButton);
        Press(c.Key, c.Modifiers);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no menu opened";
        EXPECT_EQ(menu->objectName(), c.Menu);
        EXPECT_EQ(f.LabeledEdit1->text(), "101325");

        // Esc closes the menu, a second one leaves the menu bar: the focus is back where it was.
        Press(Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        Press(Qt::Key_Escape);
        EXPECT_EQ(Focus(), static_cast<QWidget*>(f.LabeledEdit1));
    }

    // An entry's mnemonic runs it: Alt+F, P opens the preferences.
    bool opened = false;
    ExpectModal([&opened](QWidget* dialog) {
        auto* form = qobject_cast<TForm10*>(dialog);
        opened = form != nullptr;
        if (form)
            Click(form->Button3);
    });
    Press(Qt::Key_F, Qt::AltModifier);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    Press(Qt::Key_P);
    EXPECT_TRUE(opened);
}

} // namespace
