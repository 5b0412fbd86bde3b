// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window shows of a state beyond its correlations' checked ranges: the marked grid
// cells and mixture fields with the core's tooltips, the impossible values of species without an
// amount, and the status line with the run's own status.
#include "GuiFixture.h"

#include "driver/CalcDriver.h"
#include "platform/QtText.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPalette>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>

namespace {

//! The texts the driver gives for air (21 O2, 79 N2) at temperatureK [K] with the window's
//! settings.
keld::CalcTexts AirTexts(const TForm1& f, const char* temperatureK) {
    keld::PropertyState state;
    keld::CalcInput input;
    input.PressureText = "101325";
    input.TemperatureText = temperatureK;
    input.TemperatureUnit = 1;
    for (int i = 0; i < keld::SpeciesCount; ++i)
        input.AmountText[i] = i == 1 ? "21" : i == 2 ? "79" : "0";
    keld::CalcTexts texts;
    keld::RunCalculation(state, f.Config, input, &texts);
    return texts;
}

//! The background a grid cell shows: its own, or none (the grid's).
QColor CellBackground(const QTableWidgetItem* item) {
    const QVariant background = item->data(Qt::BackgroundRole);
    return background.isValid() ? background.value<QBrush>().color() : QColor();
}

class MarksTest : public GuiTest {
protected:
    //! Air at temperatureK [K], typed and chosen as the user does.
    void AirAt(const char* temperatureK) {
        TForm1& f = Form1();
        if (f.ComboBox2->currentIndex() != 1)
            ChooseUnit(f.ComboBox2, f.ComboBox2->currentIndex(), 1);
        TypeText(f.LabeledEdit2, QString::fromLatin1(temperatureK));
        ASSERT_EQ(f.CalcResult, keld::CalcOk) << Status().toStdString();
    }

    //! Every grid cell and mixture field shows the marks of expected, and no other.
    void ExpectMarks(const keld::CalcTexts& expected) {
        TForm1& f = Form1();
        ASSERT_TRUE(expected.Marks.has_value());
        for (int i = 0; i < keld::SpeciesCount; ++i) {
            for (int c = 0; c < keld::GridColumnCount; ++c) {
                SCOPED_TRACE(testing::Message() << "species " << i << ", column " << c);
                const QTableWidgetItem* item = f.StringGrid1->item(i + 1, c);
                const std::string& tip = expected.Marks->Grid[i][c];
                EXPECT_EQ(item->toolTip(), QString::fromStdString(tip));
                if (tip.empty()) {
                    EXPECT_FALSE(CellBackground(item).isValid());
                } else {
                    const bool impossible = item->text().endsWith(u'!');
                    EXPECT_EQ(CellBackground(item).rgb(),
                              impossible ? TForm1::ImpossibleMarkColour : TForm1::RangeMarkColour);
                }
            }
        }
        for (int k = 0; k < keld::MixPropCount; ++k) {
            SCOPED_TRACE(testing::Message() << "mixture value " << k);
            const std::string& tip = expected.Marks->Mix[k];
            EXPECT_EQ(f.MixEdit[k]->toolTip(), QString::fromStdString(tip));
            const QRgb base = f.MixEdit[k]->palette().color(QPalette::Base).rgb();
            if (tip.empty())
                EXPECT_NE(base, TForm1::RangeMarkColour);
            else
                EXPECT_EQ(base, TForm1::RangeMarkColour);
        }
    }

    //! The tooltip that shows when the pointer rests on a grid cell.
    QString HoverTip(int species, int column) {
        QTableWidget* grid = Form1().StringGrid1;
        QWidget* viewport = grid->viewport();
        const QPoint at = grid->visualItemRect(grid->item(species + 1, column)).center();
        QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &help);
        const QString text = QToolTip::text();
        QToolTip::hideText();
        return text;
    }
};

constexpr int O2 = 1;
constexpr int CH3OH = 6;
constexpr int CpColumn = static_cast<int>(keld::GridColumn::Cp);
constexpr int CpValue = static_cast<int>(keld::MixValueId::Cp);

TEST_F(MarksTest, AirAt1500KelvinMarksTheCellsAndFieldsOutOfRange) {
    TForm1& f = Form1();
    AirAt("1500");
    const keld::CalcTexts expected = AirTexts(f, "1500");
    // O2's cubic Cp is checked up to 1185 K: its cell and the mixture's Cp carry the warning.
    ASSERT_FALSE(expected.Marks->Grid[O2][CpColumn].empty());
    ASSERT_FALSE(expected.Marks->Mix[CpValue].empty());
    ExpectMarks(expected);
    EXPECT_EQ(Status(), QStringLiteral("相関式の範囲外の温度です"));
    EXPECT_EQ(Status().toStdString(), expected.Status);
    EXPECT_LE(f.StatusPanel[0]->fontMetrics().horizontalAdvance(Status()),
              f.StatusPanel[0]->width());
    EXPECT_EQ(HoverTip(O2, CpColumn).toStdString(), expected.Marks->Grid[O2][CpColumn]);
    EXPECT_TRUE(ResultCommandsEnabled());

    // Back within every range: no mark is left behind.
    AirAt("300");
    ExpectMarks(AirTexts(f, "300"));
    EXPECT_EQ(Status(), "");
    for (int k = 0; k < keld::MixPropCount; ++k)
        EXPECT_TRUE(f.MixEdit[k]->toolTip().isEmpty()) << k;

    // A run that fails takes the marks away with the values.
    AirAt("1500");
    TypeText(f.LabeledEdit2, "x");
    EXPECT_TRUE(f.StringGrid1->item(O2 + 1, CpColumn)->toolTip().isEmpty());
    EXPECT_FALSE(CellBackground(f.StringGrid1->item(O2 + 1, CpColumn)).isValid());
    EXPECT_TRUE(f.MixEdit[CpValue]->toolTip().isEmpty());
    EXPECT_NE(f.MixEdit[CpValue]->palette().color(QPalette::Base).rgb(), TForm1::RangeMarkColour);
}

TEST_F(MarksTest, ImpossibleValuesOfAbsentSpeciesHaveAColourOfTheirOwn) {
    TForm1& f = Form1();
    AirAt("150");
    const keld::CalcTexts expected = AirTexts(f, "150");
    const int conductivity = static_cast<int>(keld::GridColumn::Conductivity);
    // Methanol's conductivity correlation is negative at 150 K; methanol has no amount.
    ASSERT_TRUE(GridText(CH3OH, conductivity).endsWith(u'!'));
    ExpectMarks(expected);
    EXPECT_EQ(CellBackground(f.StringGrid1->item(CH3OH + 1, conductivity)).rgb(),
              TForm1::ImpossibleMarkColour);
    EXPECT_EQ(HoverTip(CH3OH, conductivity),
              QStringLiteral("物理的にありえない値です（この化学種は混合気に含まれていません）"));
}

} // namespace
