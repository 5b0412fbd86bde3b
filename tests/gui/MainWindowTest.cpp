// SPDX-License-Identifier: GPL-3.0-or-later
// The main window driven through its widgets: start state, the inputs and their result codes,
// arithmetic faults, the units and their lists, the saturation mark and hint, the mixture
// failure, the layout and Exit.
#include "GuiFixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

namespace {

const QString NotNumber = QStringLiteral("圧力あるいは温度が数値になっていません");
const QString NotPositive = QStringLiteral("圧力あるいは絶対温度が負の値です");
const QString Failed = QStringLiteral("計算中にエラーが起こりました");

TEST_F(GuiTest, StartsWithTheDefaultConditionsCalculated) {
    TForm1& f = Form1();
    EXPECT_EQ(f.LabeledEdit1->text(), "101325");
    EXPECT_EQ(f.ComboBox1->currentText(), "Pa");
    EXPECT_EQ(f.LabeledEdit2->text(), "25");
    EXPECT_EQ(f.ComboBox2->currentText(), QStringLiteral("℃"));
    EXPECT_EQ(f.ValueListEditor1->item(0, 0)->text(), QStringLiteral("化学種（分子量）"));
    EXPECT_EQ(f.ValueListEditor1->item(1, 0)->text(), "H2      (2.01588)");
    EXPECT_EQ(f.ValueListEditor1->item(6, 0)->text(), "H2O     (18.0153)");
    for (int i = 0; i < keld::SpeciesCount; ++i)
        EXPECT_EQ(f.AmountText(i), i == 1 ? "21" : i == 2 ? "79" : "0") << i;

    EXPECT_EQ(f.CalcResult, keld::CalcOk);
    EXPECT_EQ(Status(), "");
    EXPECT_TRUE(ResultCommandsEnabled());
    EXPECT_FALSE(f.SpeedButton3->isEnabled());
    EXPECT_FALSE(f.SpeedButton6->isEnabled());
    EXPECT_EQ(f.Panel1->text(), "100");
    EXPECT_EQ(f.StringGrid1->item(0, 0)->text(), QStringLiteral("モル分率[-]"));
    EXPECT_EQ(GridText(1, 0), "0.21");
    EXPECT_EQ(GridText(2, 1), "0.767082");
    EXPECT_EQ(MixText(0), "  2.885E+01");
    for (int k = 0; k < keld::MixPropCount; ++k)
        EXPECT_FALSE(MixText(k).isEmpty()) << k;
    EXPECT_TRUE(f.StringGrid1->toolTip().isEmpty());

    EXPECT_TRUE(f.StatusPanel[1]->text().contains(QRegularExpression("^\\d{4}/\\d{2}/\\d{2}$")))
        << f.StatusPanel[1]->text().toStdString();
    EXPECT_TRUE(f.StatusPanel[2]->text().contains(QRegularExpression("^\\d{2}:\\d{2}$")))
        << f.StatusPanel[2]->text().toStdString();
}

struct InputCase {
    const char* Name;
    bool Pressure; // which edit is typed into
    const char* Text;
    int Code;
    const QString* Status;
    double StoredPressure;    // Pa, after the run
    double StoredTemperature; // K, after the run
};

void PrintTo(const InputCase& c, std::ostream* os) {
    *os << c.Name;
}

class InputTextTest : public GuiTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(InputTextTest, RejectsTheRunAndRecoversWithAValidText) {
    const InputCase& c = GetParam();
    TForm1& f = Form1();
    QLineEdit* edit = c.Pressure ? f.LabeledEdit1 : f.LabeledEdit2;
    const QString valid = edit->text();

    TypeText(edit, QString::fromUtf8(c.Text));
    EXPECT_EQ(f.CalcResult, c.Code);
    EXPECT_EQ(Status(), *c.Status);
    EXPECT_TRUE(GridRowsEmpty());
    for (int k = 0; k < keld::MixPropCount; ++k)
        EXPECT_TRUE(MixText(k).isEmpty()) << k;
    EXPECT_TRUE(ResultCommandsDisabled());
    EXPECT_DOUBLE_EQ(f.PropState.Pressure, c.StoredPressure);
    EXPECT_NEAR(f.PropState.Temperature, c.StoredTemperature, 1e-9);
    EXPECT_EQ(f.Panel1->text(), "100");

    TypeText(edit, valid);
    EXPECT_EQ(f.CalcResult, keld::CalcOk);
    EXPECT_EQ(Status(), "");
    EXPECT_EQ(GridText(1, 0), "0.21");
    EXPECT_EQ(MixText(0), "  2.885E+01");
    EXPECT_TRUE(ResultCommandsEnabled());
}

// A text that is not a number keeps the last converted values; the last keystroke before it
// ("1" of "1,5", "-273.1" of "-273.15") was converted.
const InputCase InputCases[] = {
    {"EmptyPressure", true, "", keld::CalcNotNumber, &NotNumber, 101325, 298.15},
    {"CommaNumber", true, "1,5", keld::CalcNotNumber, &NotNumber, 1, 298.15},
    {"ZeroPressure", true, "0", keld::CalcNotPositive, &NotPositive, 0, 298.15},
    {"AbsoluteZero", false, "-273.15", keld::CalcNotPositive, &NotPositive, 101325, 0},
};
INSTANTIATE_TEST_SUITE_P(Inputs, InputTextTest, ::testing::ValuesIn(InputCases),
                         [](const auto& info) { return std::string(info.param.Name); });

struct FaultCase {
    const char* Name;
    bool Pressure; // which edit is typed into
    const char* Text;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.Name;
}

class ArithmeticFaultTest : public GuiTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ArithmeticFaultTest, IsShownAndFailsTheRunUntilAValidText) {
    const FaultCase& c = GetParam();
    TForm1& f = Form1();
    QLineEdit* edit = c.Pressure ? f.LabeledEdit1 : f.LabeledEdit2;
    const QString valid = edit->text();

    QString message;
    ExpectMessage(&message);
    TypeText(edit, QString::fromUtf8(c.Text));
    EXPECT_TRUE(message.startsWith("浮動小数点")) << message.toStdString();
    EXPECT_EQ(f.CalcResult, keld::CalcFailed);
    EXPECT_EQ(Status(), Failed);
    EXPECT_TRUE(ResultCommandsDisabled());
    EXPECT_TRUE(GridRowsEmpty());
    for (int k = 0; k < keld::MixPropCount; ++k)
        EXPECT_TRUE(MixText(k).isEmpty()) << k;

    TypeText(edit, valid);
    EXPECT_EQ(f.CalcResult, keld::CalcOk);
    EXPECT_EQ(Status(), "");
    EXPECT_TRUE(ResultCommandsEnabled());
}

const FaultCase FaultCases[] = {
    {"TinyPressure", true, "1e-320"},
    {"HugeTemperature", false, "1e308"},
};
INSTANTIATE_TEST_SUITE_P(Faults, ArithmeticFaultTest, ::testing::ValuesIn(FaultCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(GuiTest, UnitChoiceAloneRecalculates) {
    TForm1& f = Form1();
    TypeText(f.LabeledEdit1, "1");
    EXPECT_DOUBLE_EQ(f.PropState.Pressure, 1.0);
    const QString densityAtOnePa = MixText(1);

    ChooseUnit(f.ComboBox1, 0, 1);
    EXPECT_EQ(f.ComboBox1->currentText(), "atm");
    EXPECT_DOUBLE_EQ(f.PropState.Pressure, 101325.0);
    EXPECT_EQ(MixText(1), "  1.179E+00");
    ChooseUnit(f.ComboBox1, 1, 2);
    EXPECT_EQ(f.ComboBox1->currentText(), "kgf/cm2");
    EXPECT_DOUBLE_EQ(f.PropState.Pressure, 98066.5);
    EXPECT_NE(MixText(1), densityAtOnePa);

    TypeText(f.LabeledEdit2, "300");
    ChooseUnit(f.ComboBox2, 0, 1);
    EXPECT_EQ(f.ComboBox2->currentText(), "K");
    EXPECT_DOUBLE_EQ(f.PropState.Temperature, 300.0);
    EXPECT_EQ(f.CalcResult, keld::CalcOk);
}

TEST_F(GuiTest, UnitListsShowEveryItemWhole) {
    TForm1& f = Form1();
    for (QComboBox* list : {f.ComboBox1, f.ComboBox2}) {
        ASSERT_EQ(list->size(), QSize(66, 21));
        for (int k = 0; k < list->count(); ++k) {
            QStyleOptionComboBox option;
            option.initFrom(list);
            option.editable = false;
            option.frame = true;
            option.currentText = list->itemText(k);
            const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                              QStyle::SC_ComboBoxEditField, list);
            // The style draws the text one pixel in from either side of the field.
            EXPECT_LE(list->fontMetrics().horizontalAdvance(option.currentText), field.width() - 2)
                << option.currentText.toStdString();
        }
    }
}

//! One notch of the mouse wheel over a unit list, delivered as the window system delivers it.
void TurnWheel(QComboBox* list) {
    const QPointF at = list->rect().center();
    QWheelEvent wheel(at, list->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(list, &wheel);
}

TEST_F(GuiTest, WheelTurnsOnlyAUnitListThatHasTheFocus) {
    TForm1& f = Form1();
    QTest::mouseClick(f.LabeledEdit1, Qt::LeftButton);
    for (QComboBox* list : {f.ComboBox1, f.ComboBox2}) {
        TurnWheel(list);
        EXPECT_EQ(list->currentIndex(), 0) << list->objectName().toStdString();
    }
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(f.LabeledEdit1));
    EXPECT_EQ(f.PropState.Pressure, 101325.0);
    EXPECT_EQ(f.PropState.Temperature, 298.15);

    QTest::keyClick(f.LabeledEdit1, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(f.ComboBox1));
    TurnWheel(f.ComboBox1);
    EXPECT_EQ(f.ComboBox1->currentText(), "atm");
    EXPECT_DOUBLE_EQ(f.PropState.Pressure, 101325.0 * 101325.0);
    EXPECT_EQ(f.CalcResult, keld::CalcOk);
}

TEST_F(GuiTest, WaterAboveSaturationIsMarkedWithAHint) {
    TForm1& f = Form1();
    Click(f.SpeedButton2);
    auto setAmount = [this](int species, const char* text) {
        QLineEdit* editor = ClickAmount(species);
        ASSERT_TRUE(editor);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    };

    setAmount(5, "3");
    setAmount(2, "97");
    EXPECT_EQ(GridText(5, 0), "0.03");
    EXPECT_TRUE(f.StringGrid1->toolTip().isEmpty());

    setAmount(5, "4");
    setAmount(2, "96");
    EXPECT_EQ(GridText(5, 0), "0.04*");
    EXPECT_EQ(f.StringGrid1->toolTip(),
              QStringLiteral("H2Oの分圧が飽和蒸気圧(0.00317[MPa])を超えています"));
    EXPECT_EQ(f.CalcResult, keld::CalcOk);
    // The status line says it too, for a user who does not rest the pointer on the grid.
    EXPECT_EQ(Status(), f.StringGrid1->toolTip());

    // The hint shows when the pointer rests on the grid.
    QWidget* viewport = f.StringGrid1->viewport();
    const QPoint at = f.StringGrid1->visualItemRect(f.StringGrid1->item(6, 0)).center();
    QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &help);
    EXPECT_EQ(QToolTip::text(), f.StringGrid1->toolTip());
    QToolTip::hideText();

    setAmount(5, "3");
    EXPECT_EQ(GridText(5, 0), "0.030303");
    EXPECT_TRUE(f.StringGrid1->toolTip().isEmpty());
    EXPECT_FALSE(Status().contains(QStringLiteral("飽和蒸気圧"))) << Status().toStdString();
}

TEST_F(GuiTest, MixingRuleFailureShowsThreeMixtureFields) {
    TForm1& f = Form1();
    TypeText(f.LabeledEdit2, "30");
    ChooseUnit(f.ComboBox2, 0, 1);
    EXPECT_EQ(f.CalcResult, keld::CalcMixFailed);
    EXPECT_EQ(Status(), QStringLiteral("混合計算でエラーが起こります"));
    EXPECT_FALSE(GridRowsEmpty());
    for (int k = 0; k < keld::MixPropCount; ++k)
        EXPECT_EQ(MixText(k).isEmpty(), k >= 3) << k;
    EXPECT_TRUE(ResultCommandsDisabled());
}

TEST_F(GuiTest, ControlsSitWhereTheLayoutPutsThem) {
    TForm1& f = Form1();
    QWidget* client = f.centralWidget();
    EXPECT_EQ(client->geometry().top(), f.menuBar()->geometry().bottom() + 1);
    EXPECT_EQ(client->width(), 774);
    EXPECT_EQ(f.statusBar()->geometry(), QRect(0, client->y() + 528, 774, 20));
    // The window opens at its smallest size; it may grow (ResizeTest).
    EXPECT_EQ(f.minimumSize(), f.size());
    EXPECT_EQ(f.size(), f.DefaultSize);
    EXPECT_EQ(f.windowTitle(), "KELD-2");

    const struct {
        QWidget* Widget;
        QRect Place; // in its parent: the client area, or the mixture frame
    } cases[] = {
        {f.LabeledEdit1, {72, 16, 89, 21}},   {f.ComboBox1, {167, 16, 66, 21}},
        {f.LabeledEdit2, {280, 16, 89, 21}},  {f.ComboBox2, {375, 16, 66, 21}},
        {f.SpeedButton3, {472, 16, 57, 25}},  {f.SpeedButton6, {544, 16, 57, 25}},
        {f.Button1, {632, 16, 89, 25}},       {f.ValueListEditor1, {8, 56, 234, 265}},
        {f.StringGrid1, {248, 56, 513, 289}}, {f.SpeedButton2, {8, 327, 57, 25}},
        {f.SpeedButton1, {88, 327, 66, 25}},  {f.Panel1, {160, 327, 82, 24}},
        {f.GroupBox1, {8, 367, 649, 155}},    {f.SpeedButton4, {544, 40, 73, 25}},
        {f.SpeedButton5, {544, 104, 73, 25}}, {f.SpeedButton7, {680, 407, 73, 25}},
        {f.SpeedButton8, {680, 471, 73, 25}}, {f.MixEdit[0], {24, 40, 73, 21}},
        {f.MixEdit[1], {24, 104, 73, 21}},    {f.MixEdit[8], {432, 40, 73, 21}},
        {f.MixEdit[9], {432, 104, 73, 21}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.Widget->geometry(), c.Place) << c.Widget->objectName().toStdString();
        EXPECT_TRUE(c.Widget->isVisible()) << c.Widget->objectName().toStdString();
    }
    EXPECT_EQ(f.StringGrid1->rowHeight(3), 18);
    EXPECT_EQ(f.StringGrid1->columnWidth(8), 80);
    EXPECT_EQ(f.ValueListEditor1->columnWidth(0), 150);
    EXPECT_EQ(f.ValueListEditor1->columnWidth(1), 78);
}

TEST_F(GuiTest, CtrlQClosesTheWindow) {
    QTest::keyClick(&Form1(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(Form1().isVisible());
}

} // namespace
