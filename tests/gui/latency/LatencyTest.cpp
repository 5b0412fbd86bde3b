// SPDX-License-Identifier: GPL-3.0-or-later
// Latency of a keystroke in the pressure and temperature edits on a real X server (Xvfb): from
// the key event to the repainted window, synchronised with the server, over 1000 keys. Each key
// alternates with one in a plain Qt window of the same size whose key rewrites every cell of a
// table as large as the main window's grid: the same painting and the same trips to the server,
// without the calculation. The figures are printed; the test fails when the main window's median
// is more than LatencyRatioLimit times the plain window's, measured in the same run, or when a
// key is not repainted within a second.
#include "main/AppWindows.h"
#include "main/Application.h"

#include <QLineEdit>
#include <QLocale>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

bool ServerRunning = false;

// At a load average of 22 on two cores the ratios of the medians were 0.03 (pressure) and 1.5
// (temperature).
constexpr double LatencyRatioLimit = 4.0;

//! Path of an executable found on PATH, or empty.
std::string FindOnPath(const char* name) {
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "";
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string dir = rest.substr(0, colon);
        rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
        const std::string candidate = dir + "/" + name;
        if (!dir.empty() && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

//! A private Xvfb server that picks a free display itself and reports it through a pipe.
class RXvfb {
public:
    bool Start(const std::string& program) {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        // The server writes its display number into the write end, inherited as it is.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args = {program, "-displayfd",   fd,          "-screen",
                                         "0",     "2560x1024x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const int spawned =
            posix_spawn(&Pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            close(fds[0]);
            Pid = -1;
            return false;
        }
        std::string display;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            display += c;
        close(fds[0]);
        if (display.empty())
            return false;
        Display = ":" + display;
        return true;
    }

    ~RXvfb() {
        if (Pid > 0) {
            kill(Pid, SIGTERM);
            waitpid(Pid, nullptr, 0);
        }
    }

    std::string Display;

private:
    pid_t Pid = -1;
};

//! Notes every paint of a widget of one window.
class RPaintWatch : public QObject {
public:
    explicit RPaintWatch(QWidget* window)
        : Window(window) {}
    bool Painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == Window)
            Painted = true;
        return false;
    }

private:
    QWidget* Window;
};

//! A window of Qt's own widgets as large as the main window: a line edit above a table with the
//! rows and columns of the main window's grid, every cell of which each text change rewrites.
class RPlainWindow : public QWidget {
public:
    explicit RPlainWindow(const TForm1& form) {
        auto* layout = new QVBoxLayout(this);
        Edit = new QLineEdit(QStringLiteral("101325"), this);
        Table =
            new QTableWidget(form.StringGrid1->rowCount(), form.StringGrid1->columnCount(), this);
        layout->addWidget(Edit);
        layout->addWidget(Table);
        Rewrite();
        QObject::connect(Edit, &QLineEdit::textChanged, this, [this] { Rewrite(); });
        resize(form.size());
    }

    QLineEdit* Edit = nullptr;

private:
    void Rewrite() {
        ++Run;
        for (int row = 0; row < Table->rowCount(); ++row)
            for (int column = 0; column < Table->columnCount(); ++column) {
                const QString text = QString::number((Run + row * 31 + column) * 1.0001, 'g', 8);
                if (QTableWidgetItem* item = Table->item(row, column))
                    item->setText(text);
                else
                    Table->setItem(row, column, new QTableWidgetItem(text));
            }
    }

    QTableWidget* Table = nullptr;
    int Run = 0;
};

struct RLatency {
    double Median = 0; //!< ms
    double P95 = 0;    //!< ms
    double Max = 0;    //!< ms
};

//! Median, 95th percentile and maximum of ms.
RLatency Summary(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[ms.size() * 95 / 100 - 1], ms.back()};
}

//! One key into edit, timed from its event to the repainted window and the server's answer.
double KeyToRepaint(QWidget* window, QLineEdit* edit, Qt::Key key, int k) {
    RPaintWatch watch(window);
    qApp->installEventFilter(&watch);
    const auto start = std::chrono::steady_clock::now();
    QTest::keyClick(edit, key);
    while (!watch.Painted && std::chrono::steady_clock::now() - start < std::chrono::seconds(1))
        QCoreApplication::processEvents();
    QGuiApplication::sync(); // the server has the new image
    const auto end = std::chrono::steady_clock::now();
    qApp->removeEventFilter(&watch);
    EXPECT_TRUE(watch.Painted) << "no repaint within a second after key " << k;
    return std::chrono::duration<double, std::milli>(end - start).count();
}

//! Types "1" and Backspace alternately at the end of edit, Keys times, and as many keys into the
//! plain window, one after the other, so that both meet the same machine.
std::pair<RLatency, RLatency> MeasureKeys(TForm1& form, QLineEdit* edit, RPlainWindow& plain) {
    constexpr int Warmup = 20;
    constexpr int Keys = 1000;
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(plain.Edit, Qt::Key_End);
    std::vector<double> ms, plainMs;
    for (int k = 0; k < Warmup + Keys; ++k) {
        const Qt::Key key = k % 2 == 0 ? Qt::Key_1 : Qt::Key_Backspace;
        const double formKey = KeyToRepaint(&form, edit, key, k);
        const double plainKey = KeyToRepaint(&plain, plain.Edit, key, k);
        if (k >= Warmup) {
            ms.push_back(formKey);
            plainMs.push_back(plainKey);
        }
    }
    return {Summary(ms), Summary(plainMs)};
}

class GuiLatency : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ServerRunning)
            GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(Home.isValid());
        qputenv("HOME", Home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", Home.filePath("config").toLocal8Bit());
        Windows = std::make_unique<RAppWindows>();
        Windows->Form1.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Windows->Form1));
        // Beside the main window, not over it.
        Plain = std::make_unique<RPlainWindow>(Windows->Form1);
        Plain->move(Windows->Form1.frameGeometry().right() + 1, 0);
        Plain->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Plain.get()));
    }

    void Check(const char* what, QLineEdit* edit) {
        const auto [latency, plain] = MeasureKeys(Windows->Form1, edit, *Plain);
        const double ratio = latency.Median / plain.Median;
        std::printf("%s key to repaint: median %.3f ms, p95 %.3f ms, max %.3f ms; the plain "
                    "window's: median %.3f ms, p95 %.3f ms, max %.3f ms; ratio of the medians "
                    "%.2f (limit %.1f)\n",
                    what, latency.Median, latency.P95, latency.Max, plain.Median, plain.P95,
                    plain.Max, ratio, LatencyRatioLimit);
        RecordProperty("MedianMs", std::to_string(latency.Median));
        RecordProperty("P95Ms", std::to_string(latency.P95));
        RecordProperty("MaxMs", std::to_string(latency.Max));
        RecordProperty("PlainMedianMs", std::to_string(plain.Median));
        EXPECT_EQ(Windows->Form1.CalcResult, keld::CalcOk);
        EXPECT_LE(ratio, LatencyRatioLimit);
    }

    QTemporaryDir Home;
    std::unique_ptr<RAppWindows> Windows;
    std::unique_ptr<RPlainWindow> Plain;
};

TEST_F(GuiLatency, PressureKeyToRepaintedWindow) {
    // The pressure alternates between 101325 and 1013251 Pa: the mixture panel changes.
    Check("pressure", Windows->Form1.LabeledEdit1);
    EXPECT_EQ(Windows->Form1.LabeledEdit1->text(), "101325");
}

TEST_F(GuiLatency, TemperatureKeyToRepaintedWindow) {
    // 25 and 251 C: every cell of the grid changes as well.
    Check("temperature", Windows->Form1.LabeledEdit2);
    EXPECT_EQ(Windows->Form1.LabeledEdit2->text(), "25");
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    RXvfb server;
    const std::string program = FindOnPath("Xvfb");
    if (!program.empty()) {
        ServerRunning = server.Start(program);
        if (!ServerRunning) {
            std::fprintf(stderr, "Xvfb is installed but did not start\n");
            return 1;
        }
        qputenv("DISPLAY", QByteArray::fromStdString(server.Display));
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QLocale::setDefault(QLocale::c());
    TApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
