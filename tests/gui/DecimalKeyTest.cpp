// SPDX-License-Identifier: GPL-3.0-or-later
// Decimal amounts typed into the composition editor: the user's decimal separator is taken; the
// other one stays in the cell, which is refused (red, the reason in the status and its tooltip,
// not committed) until corrected, under a comma and a point locale.
#include "GuiFixture.h"
#include "main/CompositionEditor.h"

#include <QLocale>
#include <QPalette>
#include <QTest>
#include <QToolTip>

namespace {

struct SeparatorCase {
    const char* Name;
    QLocale::Language Language;
    QLocale::Territory Territory;
    const char* Local;      // the amount typed with the user's separator
    const char* Foreign;    // an amount typed with the other one
    const char* LocalTotal; // the composition total after the first
};

void PrintTo(const SeparatorCase& c, std::ostream* os) {
    *os << c.Name;
}

class DecimalKeyTest : public GuiTest, public ::testing::WithParamInterface<SeparatorCase> {
protected:
    void PrepareHome(const QString&) override {
        UseLocale(QLocale(GetParam().Language, GetParam().Territory));
    }
};

//! The cell editor that has the focus.
QLineEdit* FocusedCell(TForm1& f) {
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return editor && editor->parentWidget() == f.ValueListEditor1->viewport() ? editor : nullptr;
}

TEST_P(DecimalKeyTest, TheUsersSeparatorIsTakenAndTheOtherRefusedUntilCorrected) {
    const SeparatorCase& c = GetParam();
    TForm1& f = Form1();
    QLineEdit* editor = ClickAmount(0);
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, c.Local);
    EXPECT_EQ(editor->text(), c.Local);
    EXPECT_TRUE(QToolTip::text().isEmpty()) << QToolTip::text().toStdString();
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(f.AmountText(0), c.Local);
    EXPECT_EQ(f.Panel1->text(), c.LocalTotal);
    EXPECT_EQ(f.CalcResult, keld::CalcOk);

    // Never dropped: "2.5" does not become 25. The cell says why it is not taken.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, c.Foreign);
    EXPECT_EQ(editor->text(), c.Foreign);
    EXPECT_EQ(f.AmountText(0), c.Foreign);
    const QString hint =
        QStringLiteral("小数点は「%1」で入力します").arg(QChar(f.DecimalSeparator()));
    auto refusedShown = [&f, &hint](QLineEdit* cell) {
        EXPECT_EQ(cell->palette().color(QPalette::Base).rgb(), RCompositionEditor::RefusedColour);
        EXPECT_EQ(cell->toolTip(), hint);
        EXPECT_EQ(f.StatusPanel[0]->text(), hint);
        EXPECT_EQ(f.CalcResult, keld::CalcEditing);
        EXPECT_FALSE(f.Button1->isEnabled());
    };
    refusedShown(editor);

    // Neither Enter nor Tab takes it, and it is not made "0".
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(f.AmountText(0), c.Foreign);
    EXPECT_EQ(f.ValueListEditor1->currentRow(), 1);
    EXPECT_EQ(QApplication::focusWidget(), editor);
    refusedShown(editor);

    // A click elsewhere comes back to the cell, still refused.
    QTest::mouseClick(f.LabeledEdit1, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&f] { return FocusedCell(f) != nullptr; }, 2000));
    editor = FocusedCell(f);
    EXPECT_EQ(f.ValueListEditor1->currentRow(), 1);
    EXPECT_EQ(editor->text(), c.Foreign);
    refusedShown(editor);
    EXPECT_EQ(f.LabeledEdit1->text(), "101325");

    // Corrected, it is taken as typed and the mark goes.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, c.Local);
    EXPECT_NE(editor->palette().color(QPalette::Base).rgb(), RCompositionEditor::RefusedColour);
    EXPECT_EQ(editor->toolTip(), "");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(f.AmountText(0), c.Local);
    EXPECT_EQ(f.Panel1->text(), c.LocalTotal);
    EXPECT_EQ(f.CalcResult, keld::CalcOk);
    EXPECT_EQ(Status(), "");
}

const SeparatorCase SeparatorCases[] = {
    {"Comma", QLocale::German, QLocale::Germany, "0,5", "2.5", "100,5"},
    {"Point", QLocale::English, QLocale::UnitedStates, "0.5", "2,5", "100.5"},
};
INSTANTIATE_TEST_SUITE_P(Locales, DecimalKeyTest, ::testing::ValuesIn(SeparatorCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
