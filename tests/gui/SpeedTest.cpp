// SPDX-License-Identifier: GPL-3.0-or-later
// How long one run of the driver takes with every widget update, offscreen: the pressure edit
// changed as by a keystroke, the run, and the texts moved into the widgets. The same for one
// recalculation of each tool window, and for a keystroke with a property chart open.
//
// The times are the processor time of the window's thread (offscreen, it paints too), which other
// processes on the machine stretch far less than the time on the clock. Each figure is printed
// with the time of the core's part of a keystroke measured beside it, run for run
// (RunCalculation with its display texts on the main window's inputs, no widget), and the test
// fails when their ratio is above its limit: a few times the ratio measured at rest, so that a
// machine kept busy by other work passes and a window that does a lot more work per key does
// not.
#include "GuiFixture.h"

#include "driver/CalcDriver.h"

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
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

//! Processor time of this thread [ms].
double ThreadMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

double MsSince(double start) {
    return ThreadMs() - start;
}

// The runs of one measurement: at most MaxRuns, and no more than MinRuns once Budget has passed
// on the clock, so that a busy machine does not keep a tool window open for long.
constexpr int MaxRuns = 2000, MinRuns = 200;
constexpr auto Budget = std::chrono::milliseconds(2500);

double Median(std::vector<double> ms) {
    std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
    return ms[ms.size() / 2];
}

// The limits of the ratios to the core's part of a keystroke: about three times the largest
// ratio measured, at a load average of 22 on two cores (4.3 for a run, 36 and 54 with a chart).
constexpr double RunRatioLimit = 15;    // a run of the main window or a tool window
constexpr double ChartRatioLimit = 150; // a keystroke with a chart of 1000 or 100,000 points

//! A figure and the core's part of a keystroke measured beside it, as medians [ms].
struct RTimes {
    double Ms = -1;
    double CoreMs = -1;
    double Ratio() const { return Ms / CoreMs; }
};

class GuiPerf : public GuiTest {
protected:
    //! The core's part of a keystroke on the main window's inputs as they stand: their texts
    //! read into RunCalculation's input (not timed), then the run with its display texts [ms].
    double CoreRunMs() {
        TForm1& f = Form1();
        const QByteArray pressure = f.LabeledEdit1->text().toUtf8();
        const QByteArray temperature = f.LabeledEdit2->text().toUtf8();
        std::array<QByteArray, keld::SpeciesCount> amount;
        keld::CalcInput input;
        input.PressureText = std::string_view(pressure.constData(), pressure.size());
        input.PressureUnit = f.ComboBox1->currentIndex();
        input.TemperatureText = std::string_view(temperature.constData(), temperature.size());
        input.TemperatureUnit = f.ComboBox2->currentIndex();
        for (int i = 0; i < keld::SpeciesCount; ++i) {
            amount[i] = f.AmountText(i).toUtf8();
            input.AmountText[i] = std::string_view(amount[i].constData(), amount[i].size());
        }
        input.DecimalSeparator = f.DecimalSeparator();
        input.TextLanguage = f.Session.TextLanguage;
        const double start = ThreadMs();
        keld::RunCalculation(CoreState, f.Config, input, &CoreTexts, CoreOutcome);
        const double ms = MsSince(start);
        EXPECT_EQ(CoreOutcome.Code, keld::CalcOk);
        return ms;
    }

    //! Median times of runs that alternate the text of edit between a and b, each followed by
    //! the core's part of a keystroke.
    RTimes MedianRunMs(QLineEdit* edit, const QString& a, const QString& b) {
        std::vector<double> ms, coreMs;
        ms.reserve(MaxRuns);
        coreMs.reserve(MaxRuns);
        const auto began = Clock::now();
        for (int run = 0; run < MaxRuns && (run < MinRuns || Clock::now() - began < Budget);
             ++run) {
            const QString& text = run % 2 == 0 ? a : b;
            const double start = ThreadMs();
            edit->setText(text);
            ms.push_back(MsSince(start));
            coreMs.push_back(CoreRunMs());
            QCoreApplication::processEvents(); // the repaint, not timed
        }
        return {Median(ms), Median(coreMs)};
    }

    //! Median times of the recalculations of a tool window opened by opener, its edit
    //! alternating between a and b; expects the results to show afterwards.
    RTimes MedianToolRunMs(QDialog* dialog, const std::function<void()>& opener, QLineEdit* edit,
                           QLineEdit* result, const QString& a, const QString& b) {
        RTimes times;
        ExpectModal([&](QWidget* modal) {
            EXPECT_EQ(modal, dialog);
            times = MedianRunMs(edit, a, b);
            EXPECT_FALSE(result->text().isEmpty());
            dialog->reject();
        });
        opener();
        return times;
    }

    //! Prints the figure and checks its ratio to the core's part of a keystroke.
    void Report(const std::string& what, const RTimes& times, double limit) {
        std::printf("%s: median %.4f ms; the core's part of a keystroke %.4f ms; ratio %.1f "
                    "(limit %.0f); processor time of the window's thread\n",
                    what.c_str(), times.Ms, times.CoreMs, times.Ratio(), limit);
        RecordProperty(what + " median ms", std::to_string(times.Ms));
        RecordProperty(what + " ratio", std::to_string(times.Ratio()));
        EXPECT_GE(times.Ms, 0.0) << what << " was not measured";
        EXPECT_LE(times.Ratio(), limit) << what;
    }

    keld::PropertyState CoreState;
    keld::CalcTexts CoreTexts;
    keld::CalcOutcome CoreOutcome;
};

TEST_F(GuiPerf, DisplayPropertyRunWithWidgetUpdates) {
    TForm1& f = Form1();
    const RTimes pressure = MedianRunMs(f.LabeledEdit1, "101325", "101326");
    EXPECT_EQ(f.CalcResult, keld::CalcOk);
    // A temperature change rewrites every cell of the grid as well.
    const RTimes temperature = MedianRunMs(f.LabeledEdit2, "25", "26");
    EXPECT_EQ(f.CalcResult, keld::CalcOk);
    Report("DisplayProperty (pressure)", pressure, RunRatioLimit);
    Report("DisplayProperty (temperature)", temperature, RunRatioLimit);
}

// Every result text of the tool changes with the flow.
TEST_F(GuiPerf, FlowToolRunWithWidgetUpdates) {
    TForm7& t = *Form1().Form7;
    Report("CalcFlowProperty recalculation",
           MedianToolRunMs(
               &t, [this] { Form1().SpeedButton7->click(); }, t.LabeledEdit1, t.ResultEdit[0], "1",
               "2"),
           RunRatioLimit);
}

// Two snapshots recomputed per run; with water the latent-heat row is rewritten as well.
TEST_F(GuiPerf, DutyToolRunWithWidgetUpdates) {
    TForm1& f = Form1();
    f.SetAmountText(keld::H2OIndex, "10");
    f.DisplayProperty();
    ASSERT_EQ(f.CalcResult, keld::CalcOk);
    TForm8& t = *f.Form8;
    Report("CalcEnthalpyDistance recalculation",
           MedianToolRunMs(
               &t, [this] { Form1().SpeedButton8->click(); }, t.LabeledEdit1, t.Edit4, "1", "2"),
           RunRatioLimit);
}

TEST_F(GuiPerf, WaterToolRunWithWidgetUpdates) {
    TForm9& t = *Form1().Form9;
    Report("CalcWaterEnthalpy recalculation",
           MedianToolRunMs(
               &t, [this] { Form1().EnthalpyofWater1->trigger(); }, t.Edit3, t.Edit1, "100", "101"),
           RunRatioLimit);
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
    std::vector<double> ms, coreMs;
    for (int run = 0; run < Runs; ++run) {
        const double start = ThreadMs();
        f.LabeledEdit1->setText(run % 2 == 0 ? "101325" : "101326");
        chart.Chart1->viewport()->repaint();
        ms.push_back(MsSince(start));
        coreMs.push_back(CoreRunMs());
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(QTest::qWaitFor([&chart] { return !chart.Sweeping(); }, 60'000));
    EXPECT_EQ(chart.Sweep().Row(999).Code, keld::CalcOk);
    EXPECT_EQ(chart.Sweep().Row(999).PressurePa, 101326.0);
    Report("Keystroke with a chart of 1000 points", {Median(ms), Median(coreMs)}, ChartRatioLimit);
}

// Typing in the main window at about ten keys a second with a chart of 100,000 points open: each
// keystroke (the run, the start of the sweep, the chart painted) is held to the same ratio as
// with a small chart, and the sweeps that end between keys are drawn; the longest pass of the
// window's event loop between keys is printed.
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
    std::vector<double> keyMs, coreMs;
    double longestEventMs = 0; // the longest single pass of the event loop between keys
    int drawn = 0;
    QObject::connect(chart.Table1->model(), &QAbstractItemModel::modelReset, &chart,
                     [&drawn] { ++drawn; });
    for (int key = 0; key < Keys; ++key) {
        const double start = ThreadMs();
        f.LabeledEdit1->setText(key % 2 == 0 ? "101325" : "101326");
        chart.Chart1->viewport()->repaint();
        keyMs.push_back(MsSince(start));
        coreMs.push_back(CoreRunMs());
        const auto end = Clock::now();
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
    const double worst = *std::max_element(keyMs.begin(), keyMs.end());
    std::printf("Keystroke with a chart of 100000 points: longest %.3f ms; longest event-loop "
                "pass %.1f ms; %d sweeps drawn of %d keys\n",
                worst, longestEventMs, drawn, Keys);
    RecordProperty("Keystroke100kLongestMs", std::to_string(worst));
    RecordProperty("EventLoopPass100kLongestMs", std::to_string(longestEventMs));
    Report("Keystroke with a chart of 100000 points", {Median(keyMs), Median(coreMs)},
           ChartRatioLimit);
    EXPECT_GE(drawn, 1);
}

} // namespace
