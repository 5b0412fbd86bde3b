// How long one run of the driver takes with every widget update, offscreen: the pressure edit
// changed as by a keystroke, the run, and the texts moved into the widgets.
#include "GuiFixture.h"

#include <QCoreApplication>
#include <QLineEdit>

#include <algorithm>
#include <chrono>
#include <cstdio>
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

} // namespace
