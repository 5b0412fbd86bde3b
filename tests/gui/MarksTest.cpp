// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window shows of a state beyond its correlations' checked ranges: the marked grid
// cells and mixture fields, each with its tooltip, the impossible values of species without an
// amount, and the status line with the run's own status.
#include "GuiFixture.h"

#include "driver/CalcDriver.h"
#include "engine/SpeciesTable.h"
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

#include <set>
#include <utility>
#include <vector>

namespace {

//! Where a state of air shows marks: the grid cells (species, column) with the out-of-range mark,
//! those with the mark of an impossible value, and the mixture values marked out of range.
struct ExpectedMarks {
    std::set<std::pair<int, int>> Range;
    std::set<std::pair<int, int>> Impossible;
    std::set<int> Mix;
};

using G = keld::GridColumn;
using M = keld::MixValueId;

constexpr int Cell(G column) {
    return static_cast<int>(column);
}
constexpr int Value(M value) {
    return static_cast<int>(value);
}

//! Air (21 O2, 79 N2) at 1500 K: the correlations each species' row uses beyond their checked
//! ranges or where no reference checks them (heat capacity, conductivity, viscosity, enthalpy,
//! and the Prandtl number of the first three); the mixture carries only O2's and N2's heat
//! capacity beyond its tolerance (N2's viscosity, out of range too, moves the mixture's less).
ExpectedMarks AirAt1500Kelvin() {
    const G cp = G::Cp, k = G::Conductivity, mu = G::Viscosity, pr = G::Prandtl, h = G::Enthalpy;
    const std::vector<std::vector<G>> columns = {
        {cp, k, mu, pr},    // H2
        {cp, pr},           // O2
        {cp, mu, pr},       // N2
        {cp, k, mu, pr},    // CO
        {cp, k, mu, pr},    // CO2
        {k, mu, pr},        // H2O
        {cp, k, mu, pr, h}, // CH3OH
        {k, mu, pr},        // CH4
        {cp, k, mu, pr, h}, // C2H6
        {cp, k, mu, pr, h}, // C3H8
        {cp, k, mu, pr, h}, // n-C4H10
        {cp, k, mu, pr, h}, // i-C4H10
    };
    ExpectedMarks marks;
    for (int i = 0; i < keld::SpeciesCount; ++i)
        for (const G column : columns[static_cast<std::size_t>(i)])
            marks.Range.insert({i, Cell(column)});
    marks.Mix = {Value(M::Cp), Value(M::Prandtl), Value(M::PrandtlEucken)};
    return marks;
}

//! Air at 300 K: only the rows of CO2's enthalpy (checked from 315 K) and of CO's conductivity
//! and viscosity (no reference checks them), species without an amount.
ExpectedMarks AirAt300Kelvin() {
    ExpectedMarks marks;
    marks.Range = {{3, Cell(G::Conductivity)},
                   {3, Cell(G::Viscosity)},
                   {3, Cell(G::Prandtl)},
                   {4, Cell(G::Enthalpy)}};
    return marks;
}

//! Air at 150 K: below every correlation's range; methanol's and ethane's conductivity (and so
//! their Prandtl numbers) are not positive there, and they have no amount.
ExpectedMarks AirAt150Kelvin() {
    ExpectedMarks marks;
    marks.Impossible = {{6, Cell(G::Conductivity)},
                        {6, Cell(G::Prandtl)},
                        {8, Cell(G::Conductivity)},
                        {8, Cell(G::Prandtl)}};
    for (int i = 0; i < keld::SpeciesCount; ++i)
        for (const G column : {G::Cp, G::Conductivity, G::Viscosity, G::Prandtl, G::Enthalpy})
            if (!marks.Impossible.contains({i, Cell(column)}))
                marks.Range.insert({i, Cell(column)});
    marks.Mix = {Value(M::Cp),        Value(M::Conductivity),
                 Value(M::Viscosity), Value(M::KinematicViscosity),
                 Value(M::Prandtl),   Value(M::PrandtlEucken),
                 Value(M::Enthalpy)};
    return marks;
}

const QString O2CpTip =
    QStringLiteral("O2 定圧比熱：相関式の確認範囲 200～1185 K の外です"
                   "（もう一方の計算方法では範囲内です）（もう一方の物性データでは範囲内です）");
const QString N2CpTip =
    QStringLiteral("N2 定圧比熱：相関式の確認範囲 200～1250 K の外です"
                   "（もう一方の計算方法では範囲内です）（もう一方の物性データでは範囲内です）");
const QString ImpossibleTip =
    QStringLiteral("物理的にありえない値です（この化学種は混合気に含まれていません）");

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
    void ExpectMarks(const ExpectedMarks& expected) {
        TForm1& f = Form1();
        for (int i = 0; i < keld::SpeciesCount; ++i) {
            for (int c = 0; c < keld::GridColumnCount; ++c) {
                SCOPED_TRACE(testing::Message() << "species " << i << ", column " << c);
                const QTableWidgetItem* item = f.StringGrid1->item(i + 1, c);
                if (expected.Impossible.contains({i, c})) {
                    EXPECT_TRUE(item->text().endsWith(u'!')) << item->text().toStdString();
                    EXPECT_EQ(item->toolTip(), ImpossibleTip);
                    EXPECT_EQ(CellBackground(item).rgb(), TForm1::ImpossibleMarkColour);
                } else if (expected.Range.contains({i, c})) {
                    EXPECT_TRUE(item->toolTip().startsWith(ShortName(i) + u' '))
                        << item->toolTip().toStdString();
                    EXPECT_EQ(CellBackground(item).rgb(), TForm1::RangeMarkColour);
                } else {
                    EXPECT_EQ(item->toolTip(), QString()) << item->toolTip().toStdString();
                    EXPECT_FALSE(CellBackground(item).isValid());
                }
            }
        }
        for (int k = 0; k < keld::MixPropCount; ++k) {
            SCOPED_TRACE(testing::Message() << "mixture value " << k);
            const QRgb base = f.MixEdit[k]->palette().color(QPalette::Base).rgb();
            if (expected.Mix.contains(k)) {
                EXPECT_FALSE(f.MixEdit[k]->toolTip().isEmpty());
                EXPECT_EQ(base, TForm1::RangeMarkColour);
            } else {
                EXPECT_EQ(f.MixEdit[k]->toolTip(), QString());
                EXPECT_NE(base, TForm1::RangeMarkColour);
            }
        }
    }

    static QString ShortName(int species) {
        const std::string_view name = keld::SpeciesTable::ShortName(species);
        return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    }

    QString GridTip(int species, int column) {
        return Form1().StringGrid1->item(species + 1, column)->toolTip();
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
    ExpectMarks(AirAt1500Kelvin());
    EXPECT_EQ(GridTip(O2, CpColumn), O2CpTip);
    EXPECT_EQ(f.MixEdit[CpValue]->toolTip(), O2CpTip + u'\n' + N2CpTip);
    EXPECT_EQ(Status(), QStringLiteral("相関式の範囲外の温度です"));
    EXPECT_LE(f.StatusPanel[0]->fontMetrics().horizontalAdvance(Status()),
              f.StatusPanel[0]->width());
    EXPECT_EQ(HoverTip(O2, CpColumn), O2CpTip);
    EXPECT_TRUE(ResultCommandsEnabled());

    // Back within the ranges of the species present: no mark is left behind.
    AirAt("300");
    ExpectMarks(AirAt300Kelvin());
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
    AirAt("150");
    const int conductivity = static_cast<int>(keld::GridColumn::Conductivity);
    // Methanol's conductivity correlation is negative at 150 K; methanol has no amount.
    ASSERT_TRUE(GridText(CH3OH, conductivity).endsWith(u'!'));
    ExpectMarks(AirAt150Kelvin());
    EXPECT_EQ(HoverTip(CH3OH, conductivity), ImpossibleTip);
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
