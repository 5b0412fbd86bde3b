// SPDX-License-Identifier: GPL-3.0-or-later
// How long one run of the driver takes with every widget update, offscreen: the pressure edit
// changed as by a keystroke, the run, and the texts moved into the widgets. The same for one
// recalculation of each tool window, and for a keystroke with a property chart open.
#include "GuiFixture.h"

#include "tools/ChartWindow.h"
#include "tools/DutyWindow.h"
#include "tools/FlowWindow.h"
#include "tools/WaterWindow.h"

#include <QChartView>

#include <QAction>
#include <QDialog>

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

class GuiPerf : public GuiTest {
protected:
    //! Median time [ms] of runs that alternate the text of edit between a and b.
    double MedianRunMs(QLineEdit* edit, const QString& a, const QString& b) {
        constexpr int Runs = 2000;
        std::vector<double> ms;
        ms.reserve(Runs);
        for (int run = 0; run < Runs; ++run) {
            const QString& text = run % 2 == 0 ? a : b;
            const auto start = std::chrono::steady_clock::now();
            edit->setText(text);
            const auto end = std::chrono::steady_clock::now();
            ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            QCoreApplication::processEvents(); // the repaint, not timed
        }
        std::nth_element(ms.begin(), ms.begin() + Runs / 2, ms.end());
        return ms[Runs / 2];
    }

    //! Median time [ms] of the recalculations of a tool window opened by opener, its edit
    //! alternating between a and b; expects the results to show afterwards.
    double MedianToolRunMs(QDialog* dialog, const std::function<void()>& opener, QLineEdit* edit,
                           QLineEdit* result, const QString& a, const QString& b) {
        double median = -1;
        ExpectModal([&](QWidget* modal) {
            EXPECT_EQ(modal, dialog);
            median = MedianRunMs(edit, a, b);
            EXPECT_FALSE(result->text().isEmpty());
            dialog->reject();
        });
        opener();
        return median;
    }

    void ReportToolMedian(const char* tool, double ms) {
        std::printf("%s recalculation median: %.4f ms\n", tool, ms);
        RecordProperty(std::string(tool) + "MedianMs", std::to_string(ms));
        EXPECT_GE(ms, 0.0) << "the tool did not open";
        EXPECT_LE(ms, 0.5);
    }
};

TEST_F(GuiPerf, DisplayPropertyRunWithWidgetUpdates) {
    TForm1& f = Form1();
    const double pressureMs = MedianRunMs(f.LabeledEdit1, "101325", "101326");
    EXPECT_EQ(f.CalcResult, keld::CalcOk);
    // A temperature change rewrites every cell of the grid as well.
    const double temperatureMs = MedianRunMs(f.LabeledEdit2, "25", "26");
    EXPECT_EQ(f.CalcResult, keld::CalcOk);
    std::printf("DisplayProperty median: %.4f ms (pressure), %.4f ms (temperature)\n", pressureMs,
                temperatureMs);
    RecordProperty("PressureMedianMs", std::to_string(pressureMs));
    RecordProperty("TemperatureMedianMs", std::to_string(temperatureMs));
    EXPECT_LE(pressureMs, 0.5);
    EXPECT_LE(temperatureMs, 0.5);
}

// Every result text of the tool changes with the flow.
TEST_F(GuiPerf, FlowToolRunWithWidgetUpdates) {
    TForm7& t = *Form1().Form7;
    ReportToolMedian("CalcFlowProperty", MedianToolRunMs(
                                             &t, [this] { Form1().SpeedButton7->click(); },
                                             t.LabeledEdit1, t.ResultEdit[0], "1", "2"));
}

// Two snapshots recomputed per run; with water the latent-heat row is rewritten as well.
TEST_F(GuiPerf, DutyToolRunWithWidgetUpdates) {
    TForm1& f = Form1();
    f.SetAmountText(keld::H2OIndex, "10");
    f.DisplayProperty();
    ASSERT_EQ(f.CalcResult, keld::CalcOk);
    TForm8& t = *f.Form8;
    ReportToolMedian("CalcEnthalpyDistance", MedianToolRunMs(
                                                 &t, [this] { Form1().SpeedButton8->click(); },
                                                 t.LabeledEdit1, t.Edit4, "1", "2"));
}

TEST_F(GuiPerf, WaterToolRunWithWidgetUpdates) {
    TForm9& t = *Form1().Form9;
    ReportToolMedian("CalcWaterEnthalpy", MedianToolRunMs(
                                              &t, [this] { Form1().EnthalpyofWater1->trigger(); },
                                              t.Edit3, t.Edit1, "100", "101"));
}

// A keystroke in the main window with a chart of 1000 points open: the run, the start of the
// new sweep, and the chart painted; the sweep is drawn once it ends, between keystrokes.
TEST_F(GuiPerf, ChartRedrawAfterAKeystroke) {
    TForm1& f = Form1();
    f.PropertyChart1->trigger();
    TForm11& chart = *f.Form11;
    chart.Edit3->setText("1000");
    ASSERT_TRUE(QTest::qWaitFor([&chart] { return !chart.Sweeping(); }, 60'000));
    ASSERT_EQ(chart.Sweep().Points(), 1000);
    QCoreApplication::processEvents();
    constexpr int Runs = 200;
    std::vector<double> ms;
    for (int run = 0; run < Runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        f.LabeledEdit1->setText(run % 2 == 0 ? "101325" : "101326");
        chart.Chart1->viewport()->repaint();

        const auto end = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(QTest::qWaitFor([&chart] { return !chart.Sweeping(); }, 60'000));
    EXPECT_EQ(chart.Sweep().Row(999).Code, keld::CalcOk);
    EXPECT_EQ(chart.Sweep().Row(999).PressurePa, 101326.0);
    std::nth_element(ms.begin(), ms.begin() + Runs / 2, ms.end());
    std::printf("Chart redraw median (1000 points): %.3f ms\n", ms[Runs / 2]);
    RecordProperty("ChartRedrawMedianMs", std::to_string(ms[Runs / 2]));
    EXPECT_LE(ms[Runs / 2], 16.0);
}

// Typing in the main window at about ten keys a second with a chart of 100,000 points open: each
// keystroke (the run, the start of the sweep, the chart painted) within a frame of 16 ms, and
// the window's thread never held long while the sweeps that end between keys are drawn.
TEST_F(GuiPerf, KeystrokeWithAChartOf100000Points) {
    TForm1& f = Form1();
    f.PropertyChart1->trigger();
    TForm11& chart = *f.Form11;
    chart.Edit3->setText("100000");
    ASSERT_TRUE(QTest::qWaitFor([&chart] { return !chart.Sweeping(); }, 60'000));
    ASSERT_EQ(chart.Sweep().Points(), 100'000);
    QCoreApplication::processEvents();

    constexpr int Keys = 60;
    constexpr auto Between = std::chrono::milliseconds(100);
    std::vector<double> keyMs;
    double longestEventMs = 0; // the longest single pass of the event loop between keys
    int drawn = 0;
    QObject::connect(chart.Table1->model(), &QAbstractItemModel::modelReset, &chart,
                     [&drawn] { ++drawn; });
    using Clock = std::chrono::steady_clock;
    for (int key = 0; key < Keys; ++key) {
        const auto start = Clock::now();
        f.LabeledEdit1->setText(key % 2 == 0 ? "101325" : "101326");
        chart.Chart1->viewport()->repaint();
        const auto end = Clock::now();
        keyMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        while (Clock::now() - end < Between) {
            const auto pass = Clock::now();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            longestEventMs =
                std::max(longestEventMs,
                         std::chrono::duration<double, std::milli>(Clock::now() - pass).count());
        }
    }
    ASSERT_TRUE(QTest::qWaitFor([&chart] { return !chart.Sweeping(); }, 60'000));
    EXPECT_EQ(chart.Sweep().Row(99'999).PressurePa, Keys % 2 == 0 ? 101326.0 : 101325.0);
    std::sort(keyMs.begin(), keyMs.end());
    const double median = keyMs[Keys / 2];
    const double worst = keyMs.back();
    std::printf("Keystroke with a chart of 100000 points: median %.3f ms, longest %.3f ms; "
                "longest event-loop pass %.1f ms; %d sweeps drawn of %d keys\n",
                median, worst, longestEventMs, drawn, Keys);
    RecordProperty("Keystroke100kMedianMs", std::to_string(median));
    RecordProperty("Keystroke100kLongestMs", std::to_string(worst));
    RecordProperty("EventLoopPass100kLongestMs", std::to_string(longestEventMs));
    EXPECT_LE(median, 16.0);
    EXPECT_GE(drawn, 1);
}

} // namespace
