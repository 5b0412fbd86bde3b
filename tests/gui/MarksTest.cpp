// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window shows of a state beyond its correlations' checked ranges: the marked grid
// cells and mixture fields with the core's tooltips, the impossible values of species without an
// amount, and the status line with the run's own status.
#include "GuiFixture.h"

#include "driver/CalcDriver.h"
#include "platform/QtText.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QTextDocumentFragment>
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
    // O2's cubic Cp is checked up to 1195 K: its cell and the mixture's Cp carry the warning.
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

// A gas with an amount whose conductivity comes out negative fails the mixture; its cell is
// marked impossible as well, never tinted as a value merely out of range.
TEST_F(MarksTest, ImpossibleValuesOfAPresentGasAreMarkedAsTheFailure) {
    TForm1& f = Form1();
    AirAt("300");
    SetComposition({{O2, "21"}, {2, "79"}, {CH3OH, "1"}});
    // At once, as a paste: no 1 K or 15 K on the way.
    f.LabeledEdit2->setText(QStringLiteral("150"));
    ASSERT_EQ(f.CalcResult, keld::CalcMixFailed);
    const int conductivity = static_cast<int>(keld::GridColumn::Conductivity);
    const QTableWidgetItem* item = f.StringGrid1->item(CH3OH + 1, conductivity);
    EXPECT_TRUE(item->text().endsWith(u'!')) << item->text().toStdString();
    EXPECT_EQ(CellBackground(item).rgb(), TForm1::ImpossibleMarkColour);
    EXPECT_EQ(item->toolTip(), QStringLiteral("物理的にありえない値です（混合計算ができません）"));
}

// A marked cell whose text is wider than its column still shows its '!': the text gives way in
// the middle.
TEST_F(MarksTest, ImpossibleMarkShowsInACutText) {
    TForm1& f = Form1();
    AirAt("150");
    const int conductivity = static_cast<int>(keld::GridColumn::Conductivity);
    QTableWidget* grid = f.StringGrid1;
    const QString text = GridText(CH3OH, conductivity);
    ASSERT_TRUE(text.endsWith(u'!'));
    // The text's room in its cell, as the style draws it.
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    const int room = grid->columnWidth(conductivity) - 2 * margin;
    const QFontMetrics metrics(grid->font());
    ASSERT_GT(metrics.horizontalAdvance(text), room) << "the text is cut at this width";
    const QString shown = metrics.elidedText(text, grid->textElideMode(), room);
    EXPECT_TRUE(shown.endsWith(u'!')) << shown.toStdString();
}

// Air at 25 ℃ tints cells of gases that are not in it: a line below the grid says what the
// colours mean and that those rows take no part in the mixture; a state without marks has none.
TEST_F(MarksTest, TintedCellsOfTheStartAreExplained) {
    TForm1& f = Form1();
    bool tinted = false;
    for (int i = 0; i < keld::SpeciesCount; ++i)
        for (int c = 0; c < keld::GridColumnCount; ++c)
            tinted = tinted || CellBackground(f.StringGrid1->item(i + 1, c)).isValid();
    ASSERT_TRUE(tinted) << "the start shows tinted cells";
    ASSERT_TRUE(f.MarkLegend->isVisible());
    const QString legend = f.MarkLegend->text();
    EXPECT_TRUE(legend.contains(QStringLiteral("相関式の範囲外"))) << legend.toStdString();
    EXPECT_TRUE(legend.contains(QStringLiteral("含まれないガス"))) << legend.toStdString();
    EXPECT_TRUE(Fits(f.MarkLegend, QTextDocumentFragment::fromHtml(legend).toPlainText()));
    EXPECT_LE(f.MarkLegend->geometry().bottom(), f.GroupBox1->geometry().top());

    // The mixture enthalpy says what it counts from, beside its field.
    ASSERT_TRUE(f.EnthalpyBase->isVisible());
    EXPECT_EQ(f.EnthalpyBase->text(), QStringLiteral("25 ℃基準"));
    EXPECT_TRUE(Fits(f.EnthalpyBase, f.EnthalpyBase->text()));

    // Without marks, no legend.
    SetComposition({{2, "1"}});
    TypeText(f.LabeledEdit2, "x");
    EXPECT_FALSE(f.MarkLegend->isVisible());
}

} // namespace
