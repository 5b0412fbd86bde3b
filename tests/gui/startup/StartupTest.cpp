// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up cost of the program as the user meets it: a process that starts as the program does
// (single instance, application object, all windows, first show with a settings file and a
// history of 100 entries) and ends at the first paint of the calculated window. Its time since
// the process was created, its processor time and the peak memory of the whole process are set
// against those of a plain Qt program started in the same run (an application object and a
// window with a table, to its first paint), in alternating rounds that each keep their best. The
// figures are printed; the test fails when the ratio of the processor times or of the memory is
// above its limit (the time on the clock, which other processes stretch, is only printed), or
// when the window did not show the newest entry calculated.
#include "main/AppWindows.h"
#include "main/Application.h"
#include "platform/SingleInstance.h"
#include "settings/ConfigFile.h"
#include "settings/History.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// At a load average of 17 on two cores the program took 2.4 times the plain program's processor
// time and 1.33 times its memory; the limits leave room for a busier machine and still catch a
// start that does several times the work or holds much more memory.
constexpr double TimeRatioLimit = 6.0;
constexpr double MemoryRatioLimit = 2.0;
constexpr int Rounds = 3;

// Milliseconds since this process was created, from the kernel's start time.
double SinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int k = 3; k <= 22; ++k)
        fields >> field; // field 22: start time in clock ticks after boot
    const double started = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return (static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9 - started) * 1000.0;
}

void PrepareHome(const QString& home) {
    const std::string data = (home + "/Documents/KELD-2").toStdString();
    QDir().mkpath(QString::fromStdString(data));
    keld::SaveConfig(data + "/config.txt", keld::ConfigData{}, '.');
    keld::RHistoryList history;
    for (int k = 0; k < 100; ++k) {
        keld::RHistory entry;
        entry.Remembered = k % 2;
        entry.PressureText = std::to_string(100000 + k);
        entry.TemperatureText = std::to_string(k);
        entry.Amount = {"0", "21", "79", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
        entry.Time = {2026, 12, 1, 10, k / 60, k % 60};
        history.push_back(entry);
    }
    keld::SaveHistory(data + "/history.txt", history, {});
}

double PeakMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

//! Processor time of the whole process so far [ms].
double ProcessorMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) * 1e-3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !Seen) {
            Seen = true;
            ElapsedMs = SinceProcessStart();
            ProcessorTimeMs = ProcessorMs();
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }
    bool Seen = false;
    double ElapsedMs = 0;
    double ProcessorTimeMs = 0;

    //! The line the measuring run reads.
    void Print() const {
        std::printf("start-up: %.3f %.3f %.3f\n", ElapsedMs, ProcessorTimeMs, PeakMb());
    }
};

struct RStart {
    double Ms = 1e300;          //!< on the clock
    double ProcessorMs = 1e300; //!< processor time
    double Mb = 1e300;
};

//! Runs command, a child that prints "start-up: MS PROCESSOR-MS MB", and keeps the best of its
//! figures in *best; false when the child failed or printed nothing.
bool RunChild(const std::string& command, RStart* best) {
    FILE* child = popen(command.c_str(), "r");
    if (!child)
        return false;
    char line[256];
    RStart start;
    bool read = false;
    while (std::fgets(line, sizeof line, child))
        if (std::sscanf(line, "start-up: %lf %lf %lf", &start.Ms, &start.ProcessorMs, &start.Mb) ==
            3)
            read = true;
    if (pclose(child) != 0 || !read)
        return false;
    best->Ms = std::min(best->Ms, start.Ms);
    best->ProcessorMs = std::min(best->ProcessorMs, start.ProcessorMs);
    best->Mb = std::min(best->Mb, start.Mb);
    return true;
}

//! The plain Qt program: an application object and a main window with a table, to its first
//! paint.
int PlainStart(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    auto* table = new QTableWidget(12, 14, &window);
    window.setCentralWidget(table);
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column)
            table->setItem(row, column, new QTableWidgetItem(QString::number(row * 1.5 + column)));
    window.resize(1000, 700);
    FirstPaint paint;
    table->viewport()->installEventFilter(&paint);
    window.show();
    QApplication::exec();
    paint.Print();
    return paint.Seen ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    // The home folder of the measured runs is prepared by a first run of this program, so that
    // the measured processes do only what the program does.
    if (argc == 1) {
        QTemporaryDir home;
        PrepareHome(home.path());
        const std::string environment = "HOME='" + home.path().toStdString() +
                                        "' XDG_CONFIG_HOME='" + home.path().toStdString() +
                                        "/.config' ";
        RStart program, plain;
        for (int round = 0; round < Rounds; ++round) {
            if (!RunChild(environment + "'" + argv[0] + "' measure", &program) ||
                !RunChild(environment + "'" + argv[0] + "' plain", &plain)) {
                std::printf("a measured start failed\n");
                return 1;
            }
        }
        const double timeRatio = program.ProcessorMs / plain.ProcessorMs;
        const double memoryRatio = program.Mb / plain.Mb;
        std::printf("start-up to the first painted window, best of %d: %.0f ms (processor time "
                    "%.0f ms), peak memory %.1f MB; a plain Qt window: %.0f ms (%.0f ms), %.1f "
                    "MB; ratios of processor time %.2f (limit %.1f) and memory %.2f (limit "
                    "%.1f)\n",
                    Rounds, program.Ms, program.ProcessorMs, program.Mb, plain.Ms,
                    plain.ProcessorMs, plain.Mb, timeRatio, TimeRatioLimit, memoryRatio,
                    MemoryRatioLimit);
        return timeRatio <= TimeRatioLimit && memoryRatio <= MemoryRatioLimit ? 0 : 1;
    }
    if (std::strcmp(argv[1], "plain") == 0)
        return PlainStart(argc, argv);

    TApplication app(argc, argv);
    RSingleInstance instance(QStringLiteral("KELD-2-startup-test-%1").arg(getpid()));
    if (!instance.IsFirst())
        return 1;
    RAppWindows windows;
    FirstPaint paint;
    windows.Form1.StringGrid1->viewport()->installEventFilter(&paint);
    windows.Form1.show();
    TApplication::exec();

    const bool calculated = windows.Form1.CalcResult == keld::CalcOk &&
                            windows.Form1.HistoryList.size() == 100 &&
                            windows.Form1.LabeledEdit1->text() == "100099";
    if (!calculated)
        std::printf("the window did not show the newest entry calculated\n");
    paint.Print();
    return paint.Seen && calculated ? 0 : 1;
}
