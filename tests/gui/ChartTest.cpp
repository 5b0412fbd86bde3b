// The property chart driven through its widgets: opened from the "Tool" menu beside the main
// window, its curves and table holding the sweep's points and following the main window, gaps
// at failed points, the two-unit rule, inputs that make no sweep, and Copy, Save CSV and Save
// image writing real files.
#include "GuiFixture.h"

#include "engine/NumberText.h"
#include "settings/History.h"
#include "tools/Unit11.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineSeries>
#include <QListWidget>
#include <QMap>
#include <QMouseEvent>
#include <QSvgRenderer>
#include <QTableView>
#include <QValueAxis>
#include <QXmlStreamReader>

#include <cmath>

namespace {

class ChartTest : public GuiTest {
protected:
    TForm11& OpenChart() {
        Form1().PropertyChart1->trigger();
        TForm11& chart = *Form1().Form11;
        EXPECT_TRUE(chart.isVisible());
        return chart;
    }

    //! Every point of value v's curve, piece by piece.
    static std::vector<QPointF> CurvePoints(const TForm11& chart, int v) {
        std::vector<QPointF> points;
        for (QLineSeries* piece : chart.Curve(v))
            for (const QPointF& point : piece->points())
                points.push_back(point);
        return points;
    }

    static int NonEmptyPieces(const TForm11& chart, int v) {
        int pieces = 0;
        for (QLineSeries* piece : chart.Curve(v))
            pieces += piece->count() > 0;
        return pieces;
    }

    static QString Cell(const TForm11& chart, int row, int column) {
        return chart.Table1->model()->index(row, column).data().toString();
    }

    //! Sets the range inputs as a user types them.
    static void SetRange(TForm11& chart, const QString& from, const QString& to,
                         const QString& points) {
        TypeText(chart.Edit1, from);
        TypeText(chart.Edit2, to);
        TypeText(chart.Edit3, points);
    }
};

// The default chart: cp on the left axis and λ on the right, 121 points from 300 to 1500 K, each
// equal to the main window's run at that temperature; a new composition redraws it.
TEST_F(ChartTest, CurvesAndTableHoldTheMainWindowsCalculation) {
    TForm1& f = Form1();
    TForm11& chart = OpenChart();
    EXPECT_FALSE(chart.isModal());
    EXPECT_EQ(chart.windowTitle(), "Property chart");
    ASSERT_EQ(chart.Sweep().Points(), 121);
    EXPECT_EQ(chart.Table1->model()->rowCount(), 121);
    EXPECT_EQ(chart.Table1->model()->headerData(3, Qt::Horizontal).toString(), "定圧比熱 [J/kg/K]");
    EXPECT_EQ(chart.XAxis()->titleText(), "Temperature [K]");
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
              "Temperature [K] = 500   定圧比熱 [J/kg/K] = " + f.MixEdit[2]->text().trimmed() +
                  "   熱伝導率 [W/m/K] = " + f.MixEdit[3]->text().trimmed());

    // Methane instead of air: the chart follows the main window's composition.
    const double airCp = CurvePoints(chart, 0)[20].y();
    SetComposition({{7, "1"}});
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
        EXPECT_EQ(NonEmptyPieces(chart, v), 1);
    }

    // Descending and logarithmic: the same kind of rows, the curve now first.
    TypeText(chart.Edit1, "1000");
    TypeText(chart.Edit2, "10");
    TypeText(chart.Edit3, "5");
    chart.CheckBox1->click();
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
    EXPECT_FALSE(chart.YAxis(1)->isVisible());
    viscosity->setCheckState(Qt::Checked);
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
    EXPECT_EQ(lines[0], "Temperature [K]\tCode\tH2O > sat.\t定圧比熱 [J/kg/K]\t熱伝導率 [W/m/K]");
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
    EXPECT_GE(elements.value("polyline"), 2);          // the curves
    EXPECT_TRUE(svgBytes.contains("Temperature [K]")); // the axis title, as text
    EXPECT_TRUE(QSvgRenderer(svgBytes).isValid());
}

} // namespace
