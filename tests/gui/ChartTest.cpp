// SPDX-License-Identifier: GPL-3.0-or-later
// The property chart driven through its widgets: opened from the "Tool" menu beside the main
// window, its curves and table holding the sweep's points and following the main window (the
// sweeps run away from the window's thread: a test waits for them as a user does), gaps at
// failed points, stretches outside the checked ranges, the two-unit rule, inputs that make no
// sweep, its texts, axes and columns, and Copy, Save CSV and Save image writing real files.
#include "GuiFixture.h"

#include "engine/NumberText.h"
#include "settings/History.h"
#include "tools/ChartRunner.h"
#include "tools/ChartWindow.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLineSeries>
#include <QListWidget>
#include <QMap>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QRegularExpression>
#include <QStyle>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QValueAxis>
#include <QXmlStreamReader>

#include <cmath>
#include <optional>

namespace {

class ChartTest : public GuiTest {
protected:
    TForm11& OpenChart() {
        Form1().PropertyChart1->trigger();
        TForm11& chart = *Form1().Form11;
        EXPECT_TRUE(chart.isVisible());
        return chart;
    }

    //! Every point of value v's curve, piece by piece; the point where a dashed stretch joins
    //! its neighbour once.
    static std::vector<QPointF> CurvePoints(const TForm11& chart, int v) {
        std::vector<QPointF> points;
        for (QLineSeries* piece : chart.Curve(v)) {
            const QList<QPointF> more = piece->points();
            for (qsizetype k = 0; k < more.size(); ++k)
                if (k > 0 || points.empty() || points.back() != more[k])
                    points.push_back(more[k]);
        }
        return points;
    }

    static int NonEmptyPieces(const TForm11& chart, int v) {
        int pieces = 0;
        for (QLineSeries* piece : chart.Curve(v))
            pieces += piece->count() > 0;
        return pieces;
    }

    //! The runs of value v's curve between gaps: stretches that join (a dashed one shares its
    //! end points with its neighbours) make one run.
    static int Runs(const TForm11& chart, int v) {
        int runs = 0;
        std::optional<QPointF> end;
        for (QLineSeries* piece : chart.Curve(v)) {
            if (piece->count() == 0)
                continue;
            runs += !end || *end != piece->at(0);
            end = piece->at(piece->count() - 1);
        }
        return runs;
    }

    static QString Cell(const TForm11& chart, int row, int column) {
        return chart.Table1->model()->index(row, column).data().toString();
    }

    //! Waits until the chart shows the sweep of its newest inputs.
    static void WaitForSweep(const TForm11& chart) {
        EXPECT_TRUE(QTest::qWaitFor([&chart] { return !chart.Sweeping(); }, 60'000))
            << "the sweep did not end";
    }

    //! Sets the range inputs as a user types them, and waits for their sweep.
    static void SetRange(TForm11& chart, const QString& from, const QString& to,
                         const QString& points) {
        TypeText(chart.Edit1, from);
        TypeText(chart.Edit2, to);
        TypeText(chart.Edit3, points);
        WaitForSweep(chart);
    }

    //! The texts a rendering of the chart draws, as its SVG holds them.
    static QStringList DrawnTexts(TForm11& chart) {
        QApplication::processEvents(); // the chart lays itself out on posted events
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(chart.Chart1->size());
        QPainter painter(&svg);
        chart.Chart1->render(&painter);
        painter.end();
        QStringList texts;
        QXmlStreamReader xml(bytes);
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text")
                texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        return texts;
    }
};

// The default chart: cp on the left axis and λ on the right, 121 points from 300 to 1500 K, each
// equal to the main window's run at that temperature; a new composition redraws it.
TEST_F(ChartTest, CurvesAndTableHoldTheMainWindowsCalculation) {
    TForm1& f = Form1();
    TForm11& chart = OpenChart();
    EXPECT_FALSE(chart.isModal());
    EXPECT_EQ(chart.windowTitle(), "物性値グラフ");
    ASSERT_EQ(chart.Sweep().Points(), 121);
    EXPECT_EQ(chart.Table1->model()->rowCount(), 121);
    EXPECT_EQ(chart.Table1->model()->headerData(3, Qt::Horizontal).toString(), "定圧比熱 [J/kg/K]");
    EXPECT_EQ(chart.XAxis()->titleText(), "温度 [K]");
    EXPECT_EQ(chart.YAxis(0)->titleText(), "定圧比熱 [J/kg/K]");
    EXPECT_EQ(chart.YAxis(1)->titleText(), "熱伝導率 [W/m/K]");
    EXPECT_TRUE(chart.YAxis(1)->isVisible());

    auto expectPointIsMainRun = [&](int k, double kelvin) {
        const std::vector<QPointF> cp = CurvePoints(chart, 0);
        const std::vector<QPointF> conductivity = CurvePoints(chart, 1);
        ASSERT_EQ(cp.size(), 121u);
        ASSERT_EQ(conductivity.size(), 121u);
        EXPECT_EQ(cp[k].x(), kelvin);
        ChooseUnit(f.ComboBox2, f.ComboBox2->currentIndex(), 1); // K
        TypeText(f.LabeledEdit2, QString::number(kelvin));
        ASSERT_EQ(f.CalcResult, keld::CalcOk);
        WaitForSweep(chart);
        EXPECT_EQ(cp[k].y(), f.PropState.MixCp);
        EXPECT_EQ(conductivity[k].y(), f.PropState.MixConductivity);
        EXPECT_EQ(Cell(chart, k, 3), f.MixEdit[2]->text());
    };
    expectPointIsMainRun(20, 500);

    // The mouse near 500 K on the chart: the values of that point under it.
    QLineSeries* cp = chart.Curve(0).front();
    const QPointF scene = chart.Chart()->mapToPosition(QPointF(503, cp->at(20).y()), cp);
    // Sent to the chart itself: the offscreen desktop has no pointer to move.
    QWidget* viewport = chart.Chart1->viewport();
    const QPointF at = chart.Chart1->mapFromScene(scene);
    QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    EXPECT_EQ(chart.Label1->text(),
              "温度 [K] = 500   定圧比熱 [J/kg/K] = " + f.MixEdit[2]->text().trimmed() +
                  "   熱伝導率 [W/m/K] = " + f.MixEdit[3]->text().trimmed());

    // Methane instead of air: the chart follows the main window's composition.
    const double airCp = CurvePoints(chart, 0)[20].y();
    SetComposition({{7, "1"}});
    WaitForSweep(chart);
    EXPECT_NE(CurvePoints(chart, 0)[20].y(), airCp);
    expectPointIsMainRun(20, 500);

    // Closed, it no longer sweeps; shown again, it catches up.
    chart.close();
    SetComposition({{2, "1"}});
    EXPECT_NE(f.PropState.MixCp, CurvePoints(chart, 0)[20].y());
    OpenChart();
    expectPointIsMainRun(20, 500);
}

// Flue gas from -300 to 300 ℃: below absolute zero the point fails, below the dew point the
// vapour is above saturation; both rows stay, marked, and the curves leave them out.
TEST_F(ChartTest, FailedPointsAreGapsAndMarkedRows) {
    SetComposition({{2, "73"}, {4, "9"}, {keld::H2OIndex, "16"}, {1, "2"}});
    TForm11& chart = OpenChart();
    ChooseUnit(chart.ComboBox2, chart.ComboBox2->currentIndex(), 0); // ℃
    SetRange(chart, "-300", "300", "7");
    ASSERT_EQ(chart.Table1->model()->rowCount(), 7);
    EXPECT_EQ(Cell(chart, 0, 0), "-300");
    EXPECT_EQ(Cell(chart, 0, 1), QString::number(keld::CalcNotPositive));
    EXPECT_EQ(Cell(chart, 0, 3), "");
    EXPECT_EQ(Cell(chart, 2, 2), "1");
    EXPECT_EQ(Cell(chart, 2, 3), "");
    EXPECT_TRUE(chart.Table1->model()->index(0, 3).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(chart.Table1->model()->index(6, 3).data(Qt::BackgroundRole).isValid());
    for (int v = 0; v < 2; ++v) {
        const std::vector<QPointF> points = CurvePoints(chart, v);
        ASSERT_EQ(points.size(), 3u);
        EXPECT_EQ(points.front().x(), 100);
        EXPECT_EQ(points.back().x(), 300);
        EXPECT_EQ(Runs(chart, v), 1);
    }

    // Descending and logarithmic: the same kind of rows, the curve now first.
    TypeText(chart.Edit1, "1000");
    TypeText(chart.Edit2, "10");
    TypeText(chart.Edit3, "5");
    chart.CheckBox1->click();
    WaitForSweep(chart);
    ASSERT_EQ(chart.Table1->model()->rowCount(), 5);
    EXPECT_EQ(Cell(chart, 2, 0), "100");
    EXPECT_EQ(CurvePoints(chart, 0).size(), 3u); // 1000, 316.2..., 100 ℃
    EXPECT_EQ(chart.XAxis()->type(), QAbstractAxis::AxisTypeLogValue);
}

// Two units at most: with cp and λ checked, μ cannot be; unchecking λ frees it.
TEST_F(ChartTest, ValuesOfAThirdUnitCannotBeChecked) {
    TForm11& chart = OpenChart();
    QListWidgetItem* viscosity = chart.ListBox1->item(4);
    QListWidgetItem* gasConstant = chart.ListBox1->item(6);
    QListWidgetItem* conductivity = chart.ListBox1->item(3);
    EXPECT_FALSE(viscosity->flags() & Qt::ItemIsEnabled);
    EXPECT_TRUE(gasConstant->flags() & Qt::ItemIsEnabled); // J/kg/K, as cp
    conductivity->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(viscosity->flags() & Qt::ItemIsEnabled);
    WaitForSweep(chart);
    EXPECT_FALSE(chart.YAxis(1)->isVisible());
    viscosity->setCheckState(Qt::Checked);
    WaitForSweep(chart);
    EXPECT_EQ(chart.YAxis(1)->titleText(), "粘性係数 [Pa s]");
    EXPECT_EQ(chart.Table1->model()->columnCount(), 5);
}

TEST_F(ChartTest, InputsThatMakeNoSweepEmptyTheChart) {
    TForm1& f = Form1();
    TForm11& chart = OpenChart();
    struct Case {
        const char* From;
        const char* To;
        const char* Points;
        bool Log;
        const char* Reason;
    };
    const Case cases[] = {
        {"300", "1500", "1", false, "点数は2から100000までの整数で入力して下さい"},
        {"300", "1500", "100001", false, "点数は2から100000までの整数で入力して下さい"},
        {"300", "1500", "2.5", false, "点数は2から100000までの整数で入力して下さい"},
        {"abc", "1500", "10", false, "範囲と点数を数値で入力して下さい"},
        {"-10", "1500", "10", true, "対数目盛では始めと終わりを同じ符号の0でない値にして下さい"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Reason);
        if (chart.CheckBox1->isChecked() != c.Log)
            chart.CheckBox1->click();
        SetRange(chart, c.From, c.To, c.Points);
        EXPECT_EQ(chart.Label2->text(), QString::fromUtf8(c.Reason));
        EXPECT_EQ(chart.Table1->model()->rowCount(), 0);
        EXPECT_TRUE(CurvePoints(chart, 0).empty());
        EXPECT_FALSE(chart.Button1->isEnabled());
        EXPECT_FALSE(chart.Button2->isEnabled());
    }
    chart.CheckBox1->click();
    SetRange(chart, "300", "1500", "13");
    EXPECT_EQ(chart.Label2->text(), "");
    EXPECT_EQ(chart.Table1->model()->rowCount(), 13);

    // A main window pressure that is not a number: no sweep until it is one again.
    TypeText(f.LabeledEdit1, "1o1325");
    EXPECT_EQ(chart.Label2->text(), "メイン画面の入力が数値ではありません");
    EXPECT_EQ(chart.Table1->model()->rowCount(), 0);
    TypeText(f.LabeledEdit1, "101325");
    WaitForSweep(chart);
    EXPECT_EQ(chart.Table1->model()->rowCount(), 13);
}

// A remembered temperature unit that is not in the list (a history.txt from elsewhere) leaves the
// list without a selection: the main window's run keeps the start's 298.15 K over the remembered
// "1000", and the chart sweeps that same state, not 1000 ℃.
class ChartUnitOutsideListTest : public ChartTest {
protected:
    void PrepareHome(const QString& home) override {
        const QString data = home + QStringLiteral("/Documents/KELD-2");
        QDir().mkpath(data);
        keld::RHistory entry;
        entry.Remembered = 1;
        entry.PressureText = "2";
        entry.PressureUnit = 1; // atm
        entry.TemperatureText = "1000";
        entry.TemperatureUnit = -1;
        entry.Amount = {"0", "21", "79", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
        entry.Time = {2026, 12, 1, 10, 0, 0};
        keld::SaveHistory((data + QStringLiteral("/history.txt")).toStdString(), {entry}, {});
    }
};

TEST_F(ChartUnitOutsideListTest, ChartSweepsTheStateTheMainWindowCalculated) {
    TForm1& f = Form1();
    ASSERT_EQ(f.ComboBox2->currentIndex(), -1);
    ASSERT_EQ(f.CalcResult, keld::CalcOk);
    EXPECT_EQ(f.PropState.Temperature, 298.15);

    // Pressure swept from the main window's 2 atm: its first point is the main window's run.
    TForm11& chart = OpenChart();
    ChooseUnit(chart.ComboBox1, chart.ComboBox1->currentIndex(), 1); // Pressure
    ChooseUnit(chart.ComboBox2, chart.ComboBox2->currentIndex(), 1); // atm
    SetRange(chart, "2", "3", "2");
    ASSERT_EQ(chart.Label2->text(), "");
    const std::vector<QPointF> cp = CurvePoints(chart, 0);
    const std::vector<QPointF> conductivity = CurvePoints(chart, 1);
    ASSERT_EQ(cp.size(), 2u);
    ASSERT_EQ(conductivity.size(), 2u);
    EXPECT_EQ(cp[0].x(), 2);
    EXPECT_EQ(cp[0].y(), f.PropState.MixCp);
    EXPECT_EQ(conductivity[0].y(), f.PropState.MixConductivity);
}

// Copy puts the titles and every row on the clipboard; Save CSV and Save image write real files
// through the save dialog.
TEST_F(ChartTest, CopyAndSaveWriteEveryPoint) {
    TForm11& chart = OpenChart();
    SetRange(chart, "300", "1500", "25");

    Click(chart.Button1);
    const QStringList lines = QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 26);
    EXPECT_EQ(lines[0], "温度 [K]\tコード\tH2O飽和超過\t定圧比熱 [J/kg/K]\t熱伝導率 [W/m/K]");
    const QStringList first = lines[1].split(u'\t');
    ASSERT_EQ(first.size(), 5);
    EXPECT_EQ(first[0], "300");
    EXPECT_EQ(first[3], QString::fromStdString(keld::GeneralText(chart.Sweep().Value(0, 0), '.')));

    const QString folder = HomePath();
    ExpectModal([&](QWidget* dialog) { AnswerSaveDialog(dialog, folder + "/curve"); });
    Click(chart.Button2);
    QFile csv(folder + "/curve.csv");
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString csvText = QString::fromUtf8(csv.readAll());
    EXPECT_EQ(csvText, QString::fromStdString(keld::ChartCsvText(chart.Sweep())));
    EXPECT_EQ(csvText.count(u'\n'), 26);

    ExpectModal([&](QWidget* dialog) { AnswerSaveDialog(dialog, folder + "/curve.png"); });
    Click(chart.Button3);
    const QImage png(folder + "/curve.png");
    EXPECT_FALSE(png.isNull());
    EXPECT_EQ(png.size(), chart.Chart1->size() * chart.Chart1->devicePixelRatio());

    ExpectModal([&](QWidget* dialog) { AnswerSaveDialog(dialog, folder + "/curve.svg"); });
    Click(chart.Button3);
    QFile svg(folder + "/curve.svg");
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray svgBytes = svg.readAll();
    QXmlStreamReader xml(svgBytes);
    QMap<QString, int> elements;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement)
            ++elements[xml.name().toString()];
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_GE(elements.value("polyline"), 2); // the curves
    // The axis title, as text (a run of each script a text element of its own).
    EXPECT_TRUE(svgBytes.contains(QStringLiteral("温度").toUtf8()));
    EXPECT_TRUE(QSvgRenderer(svgBytes).isValid());
}

// Air from 300 to 2000 K: cp leaves the checked range of O2's cubic after 1100 K; that stretch of
// its curve is dashed, in the curve's colour, the rows of those points are tinted and say why,
// and a line under the chart explains the dashes. The wide data set covers the whole range.
TEST_F(ChartTest, StretchesOutsideTheCheckedRangesAreDashed) {
    TForm1& f = Form1();
    SetComposition({{1, "21"}, {2, "79"}});
    TForm11& chart = OpenChart();
    SetRange(chart, "300", "2000", "18");
    ASSERT_EQ(chart.Sweep().Points(), 18);
    const std::vector<QLineSeries*>& cp = chart.Curve(0);
    ASSERT_GE(cp.size(), 2u);
    EXPECT_EQ(cp[0]->pen().style(), Qt::SolidLine);
    EXPECT_EQ(cp[0]->count(), 9); // 300 to 1100 K
    EXPECT_EQ(cp[1]->pen().style(), Qt::DashLine);
    EXPECT_EQ(cp[1]->at(0).x(), 1100);
    EXPECT_EQ(cp[1]->at(cp[1]->count() - 1).x(), 2000);
    EXPECT_EQ(cp[1]->pen().color(), cp[0]->pen().color());
    EXPECT_EQ(NonEmptyPieces(chart, 1), 1); // the conductivity within range throughout
    EXPECT_EQ(chart.Curve(1)[0]->pen().style(), Qt::SolidLine);
    EXPECT_TRUE(chart.Label3->isVisible());

    const QAbstractItemModel* table = chart.Table1->model();
    EXPECT_FALSE(table->index(8, 3).data(Qt::BackgroundRole).isValid());
    EXPECT_TRUE(table->index(8, 3).data(Qt::ToolTipRole).isNull());
    EXPECT_TRUE(table->index(9, 0).data(Qt::BackgroundRole).isValid());
    const QString tip = table->index(9, 0).data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(tip.startsWith("相関式の範囲外の温度です")) << tip.toStdString();
    EXPECT_TRUE(tip.contains("cp:O2")) << tip.toStdString();

    f.Config.PropertyData = keld::DataSet::Wide;
    f.DisplayProperty();
    WaitForSweep(chart);
    EXPECT_EQ(NonEmptyPieces(chart, 0), 1);
    EXPECT_EQ(chart.Curve(0)[0]->pen().style(), Qt::SolidLine);
    EXPECT_FALSE(table->index(9, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(chart.Label3->isVisible());
}

// Under Japanese every text of the window is Japanese, apart from names and units.
TEST_F(ChartTest, TextsAreInTheWindowsLanguage) {
    TForm11& chart = OpenChart();
    const auto buddyText = [&chart](QWidget* field) {
        for (QLabel* label : chart.findChildren<QLabel*>())
            if (label->buddy() == field)
                return label->text();
        return QString();
    };
    const QAbstractItemModel* table = chart.Table1->model();
    const struct {
        QString Shown;
        const char* Expected;
    } texts[] = {
        {chart.windowTitle(), "物性値グラフ"},
        {buddyText(chart.ComboBox1), "変数(&V)"},
        {buddyText(chart.Edit1), "始め(&F)"},
        {buddyText(chart.Edit2), "終わり(&T)"},
        {buddyText(chart.Edit3), "点数(&P)"},
        {chart.CheckBox1->text(), "対数目盛(&L)"},
        {chart.ComboBox1->itemText(0), "温度"},
        {chart.ComboBox1->itemText(1), "圧力"},
        {chart.ComboBox1->itemText(2), "H2 の量"},
        {chart.Button1->text(), "コピー(&C)"},
        {chart.Button2->text(), "CSV保存(&V)..."},
        {chart.Button3->text(), "画像保存(&I)..."},
        {chart.Button4->text(), "閉じる"},
        {table->headerData(0, Qt::Horizontal).toString(), "温度 [K]"},
        {table->headerData(1, Qt::Horizontal).toString(), "コード"},
        {table->headerData(2, Qt::Horizontal).toString(), "H2O飽和超過"},
        {chart.XAxis()->titleText(), "温度 [K]"},
    };
    for (const auto& text : texts)
        EXPECT_EQ(text.Shown, QString::fromUtf8(text.Expected));
}

// A value checked later keeps the colour and the axis of those drawn: cp stays blue on the left
// when the density, above it in the list, is checked after it; the table lists the values in the
// order they were checked.
TEST_F(ChartTest, ValuesKeepTheirColourAndAxis) {
    TForm11& chart = OpenChart();
    chart.ListBox1->item(3)->setCheckState(Qt::Unchecked); // λ
    WaitForSweep(chart);
    ASSERT_EQ(chart.Values().size(), 1u);
    const QColor cpColour = chart.Curve(0).front()->pen().color();
    EXPECT_TRUE(chart.Curve(0).front()->attachedAxes().contains(chart.YAxis(0)));

    chart.ListBox1->item(1)->setCheckState(Qt::Checked); // density, kg/m3
    WaitForSweep(chart);
    ASSERT_EQ(chart.Values().size(), 2u);
    EXPECT_EQ(chart.Values()[0].Index, static_cast<int>(keld::MixValueId::Cp));
    EXPECT_EQ(chart.Values()[1].Index, static_cast<int>(keld::MixValueId::Density));
    EXPECT_EQ(chart.Curve(0).front()->pen().color(), cpColour);
    EXPECT_TRUE(chart.Curve(0).front()->attachedAxes().contains(chart.YAxis(0)));
    EXPECT_TRUE(chart.Curve(1).front()->attachedAxes().contains(chart.YAxis(1)));
    EXPECT_NE(chart.Curve(1).front()->pen().color(), cpColour);
    EXPECT_EQ(chart.YAxis(0)->titleText(), "定圧比熱 [J/kg/K]");
    EXPECT_EQ(chart.Table1->model()->headerData(3, Qt::Horizontal).toString(), "定圧比熱 [J/kg/K]");
}

// The swept axis keeps the sweep's ends and puts its ticks on round steps.
TEST_F(ChartTest, SweptAxisTicksFallOnRoundSteps) {
    TForm11& chart = OpenChart();
    ChooseUnit(chart.ComboBox2, chart.ComboBox2->currentIndex(), 0); // ℃
    SetRange(chart, "0", "1500", "31");
    auto* axis = qobject_cast<QValueAxis*>(chart.XAxis());
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(axis->min(), 0);
    EXPECT_EQ(axis->max(), 1500);
    const QStringList texts = DrawnTexts(chart);
    for (const char* tick : {"0", "500", "1000", "1500"})
        EXPECT_TRUE(texts.contains(QLatin1String(tick)))
            << tick << ": " << texts.join('|').toStdString();
    for (const char* tick : {"375", "750", "1125"})
        EXPECT_FALSE(texts.contains(QLatin1String(tick))) << tick;
}

// 100,000 points: every cell's text fits its column, the longest swept values and the last rows
// included; the table and the chart hold every point.
TEST_F(ChartTest, ColumnsHoldTheirWidestText) {
    TForm11& chart = OpenChart();
    SetRange(chart, "300", "1500", "100000");
    ASSERT_EQ(chart.Table1->model()->rowCount(), 100'000);
    const QFontMetrics metrics(chart.Table1->font());
    const int margin = 2 * (chart.Table1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    const QAbstractItemModel* table = chart.Table1->model();
    for (int row = 0; row < 100'000; row += row < 10 || row > 99'990 ? 1 : 997) {
        for (int column = 0; column < table->columnCount(); ++column) {
            const QString text = table->index(row, column).data().toString();
            ASSERT_LE(metrics.horizontalAdvance(text) + margin, chart.Table1->columnWidth(column))
                << row << " " << column << " \"" << text.toStdString() << "\"";
        }
    }
}

// Under a comma-decimal locale the axes write their numbers as the table does.
class ChartCommaTest : public ChartTest {
protected:
    void PrepareHome(const QString&) override {
        Saved = QLocale();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void TearDown() override {
        ChartTest::TearDown();
        QLocale::setDefault(Saved);
    }
    QLocale Saved;
};

TEST_F(ChartCommaTest, AxisNumbersUseTheDecimalComma) {
    TForm11& chart = OpenChart();
    ASSERT_EQ(Cell(chart, 0, 4).contains(u','), true) << Cell(chart, 0, 4).toStdString();
    const QStringList texts = DrawnTexts(chart);
    const QRegularExpression point(QStringLiteral("^-?\\d+\\.\\d+$"));
    const QRegularExpression comma(QStringLiteral("^-?\\d+,\\d+$"));
    EXPECT_TRUE(texts.filter(point).isEmpty()) << texts.join('|').toStdString();
    EXPECT_FALSE(texts.filter(comma).isEmpty()) << texts.join('|').toStdString(); // λ's axis
    EXPECT_TRUE(texts.contains(QStringLiteral("1000"))) << texts.join('|').toStdString();
}

// Save image honours the name's extension: a .jpg is JPEG data; an extension of no image format
// the window writes is refused with a message and writes nothing.
TEST_F(ChartTest, SaveImageWritesTheFormatOfItsName) {
    TForm11& chart = OpenChart();
    const QString folder = HomePath();
    ExpectModal([&](QWidget* dialog) { AnswerSaveDialog(dialog, folder + "/curve.jpg"); });
    Click(chart.Button3);
    QFile jpeg(folder + "/curve.jpg");
    ASSERT_TRUE(jpeg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(jpeg.read(3) == QByteArray("\xff\xd8\xff", 3));
    jpeg.close();
    QImageReader reader(folder + "/curve.jpg");
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.size(), chart.Chart1->size() * chart.Chart1->devicePixelRatio());

    QString message;
    ExpectModal([&](QWidget* dialog) { AnswerSaveDialog(dialog, folder + "/curve.gif"); });
    ExpectMessage(&message);
    Click(chart.Button3);
    EXPECT_EQ(message, "画像は名前の拡張子が .png、.jpg、.svg のどれかで保存して下さい");
    EXPECT_FALSE(QFile::exists(folder + "/curve.gif"));
}

// A keystroke in the main window only starts the sweep of a chart of 100,000 points; keystrokes
// that come before it ends stop it, and only the sweep of the newest inputs is drawn.
TEST_F(ChartTest, OnlyTheNewestInputsAreSwept) {
    TForm1& f = Form1();
    TForm11& chart = OpenChart();
    SetRange(chart, "300", "1500", "100000");
    int resets = 0;
    QObject::connect(chart.Table1->model(), &QAbstractItemModel::modelReset, &chart,
                     [&resets] { ++resets; });
    TypeText(f.LabeledEdit1, "200000");
    EXPECT_TRUE(chart.Sweeping());
    WaitForSweep(chart);
    EXPECT_EQ(resets, 1);
    ASSERT_EQ(chart.Sweep().Points(), 100'000);
    EXPECT_EQ(chart.Sweep().Row(0).PressurePa, 200000.0);
    EXPECT_EQ(chart.Sweep().Row(99'999).PressurePa, 200000.0);
}

// A sweep that ended on its thread before it was cancelled, its end not yet seen by the window's
// thread, is not handed back: the window has emptied the chart for inputs that make no sweep.
TEST(ChartRunnerTest, ASweepThatEndedBeforeItsCancelIsNotHandedBack) {
    keld::ChartJob job;
    job.Request.Range = {keld::SweepVariable::Temperature, 0, 300, 1500, 3,
                         keld::SweepSpacing::Linear};
    job.Request.Values = {keld::SweepValue{false, 0, 0}};
    job.Input.Amounts[1] = 21;
    job.Input.Amounts[2] = 79;
    int handedBack = 0;
    keld::RChartRunner runner([&handedBack](keld::ChartResult&) { ++handedBack; }, nullptr);

    runner.Start(job); // not cancelled: handed back once
    QTRY_VERIFY_WITH_TIMEOUT(!runner.Busy(), 20000);
    EXPECT_EQ(handedBack, 1);

    runner.Start(job);
    QThread::msleep(300); // the three points are swept; no event is processed meanwhile
    runner.Cancel();
    QTRY_VERIFY_WITH_TIMEOUT(!runner.Busy(), 20000);
    QTest::qWait(50);
    EXPECT_EQ(handedBack, 1);
}

} // namespace
