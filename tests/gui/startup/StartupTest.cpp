// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up cost of the program as the user meets it: a process that starts as the program does
// (single instance, application object, all windows, first show with a settings file and a
// history of 100 entries) and ends at the first paint of the calculated window. It reports the
// time since the process was created and the peak memory of the whole process, and fails above
// 200 ms or 60 MB.
#include "main/AppWindows.h"
#include "main/Application.h"
#include "platform/SingleInstance.h"
#include "settings/ConfigFile.h"
#include "settings/History.h"

#include <QDir>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr double LimitMs = 200;
constexpr double LimitMb = 60;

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

class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !Seen) {
            Seen = true;
            ElapsedMs = SinceProcessStart();
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }
    bool Seen = false;
    double ElapsedMs = 0;
};

} // namespace

int main(int argc, char* argv[]) {
    // The home folder of the measured run is prepared by a first run of this program, so that
    // the measured process does only what the program does.
    if (argc == 1) {
        QTemporaryDir home;
        PrepareHome(home.path());
        const std::string command = "HOME='" + home.path().toStdString() + "' XDG_CONFIG_HOME='" +
                                    home.path().toStdString() + "/.config' '" + argv[0] +
                                    "' measure";
        return std::system(command.c_str()) == 0 ? 0 : 1;
    }

    TApplication app(argc, argv);
    RSingleInstance instance(QStringLiteral("KELD-2-startup-test-%1").arg(getpid()));
    if (!instance.IsFirst())
        return 1;
    RAppWindows windows;
    FirstPaint paint;
    windows.Form1.StringGrid1->viewport()->installEventFilter(&paint);
    windows.Form1.show();
    TApplication::exec();

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    const bool calculated = windows.Form1.CalcResult == keld::CalcOk &&
                            windows.Form1.HistoryList.size() == 100 &&
                            windows.Form1.LabeledEdit1->text() == "100099";
    std::printf("start-up to the first painted window: %.0f ms (limit %.0f), peak memory %.1f MB "
                "(limit %.0f)%s\n",
                paint.ElapsedMs, LimitMs, peakMb, LimitMb,
                calculated ? "" : "; the window did not show the newest entry calculated");
    return paint.Seen && calculated && paint.ElapsedMs <= LimitMs && peakMb <= LimitMb ? 0 : 1;
}
