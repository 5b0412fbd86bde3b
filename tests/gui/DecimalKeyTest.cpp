// SPDX-License-Identifier: GPL-3.0-or-later
// Decimal amounts typed into the composition editor: the user's decimal separator is taken, the
// other one refused with a hint that names the right one, under a comma and a point locale.
#include "GuiFixture.h"

#include <QLocale>
#include <QTest>
#include <QToolTip>

namespace {

struct SeparatorCase {
    const char* Name;
    QLocale::Language Language;
    QLocale::Territory Territory;
    const char* Local;      // the amount typed with the user's separator
    const char* Foreign;    // the same typed with the other one
    const char* Refused;    // what the other one leaves in the cell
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

TEST_P(DecimalKeyTest, TheUsersSeparatorIsTakenAndTheOtherRefusedWithAHint) {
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

    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, c.Foreign);
    EXPECT_EQ(editor->text(), c.Refused);
    const QString hint = QToolTip::text();
    EXPECT_TRUE(hint.contains(QChar(f.DecimalSeparator()))) << hint.toStdString();
    EXPECT_TRUE(hint.contains(QStringLiteral("小数点"))) << hint.toStdString();
    // The next key takes the hint away.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 1000));
}

const SeparatorCase SeparatorCases[] = {
    {"Comma", QLocale::German, QLocale::Germany, "0,5", "0.5", "05", "100,5"},
    {"Point", QLocale::English, QLocale::UnitedStates, "0.5", "0,5", "05", "100.5"},
};
INSTANTIATE_TEST_SUITE_P(Locales, DecimalKeyTest, ::testing::ValuesIn(SeparatorCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
