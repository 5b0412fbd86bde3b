// SPDX-License-Identifier: GPL-3.0-or-later
// Program entry of KELD-2: one running instance, the application object, the windows, the
// message loop.
#include "main/AppWindows.h"
#include "main/Application.h"
#include "main/CommandLine.h"
#include "main/UiLanguage.h"
#include "platform/ProcessSignals.h"
#include "platform/SingleInstance.h"

#include <QSocketNotifier>

#include <cstdio>
#include <exception>
#include <new>
#include <optional>

namespace {

//! Ends the program when memory ran out: no message box can be made then, so the error goes to
//! the error output, and the status is 1, not an abort.
int OutOfMemory() {
    std::fputs("keld-2: out of memory\n", stderr);
    return 1;
}

int Run(int argc, char* argv[]) {
    // Answered in the terminal, without a display: a manual page is made from --help.
    if (const std::optional<int> status = keld::AnswerCommandLine(argc, argv))
        return *status;
    TApplication app(argc, argv);
    // What the application object left of the command line is not an option of this program.
    if (const std::optional<int> status = keld::RefuseUnknownArguments(argc, argv))
        return *status;
    // From here a kill or a logout ends the program as closing does, the history written first.
    const int stopSignals = keld::CatchStopSignals();
    try {
        // A second start brings the running window to the front and ends before it reads or
        // writes any file.
        RSingleInstance instance;
        if (!instance.IsFirst())
            return 0;
        const keld::Language language = keld::StartLanguage();
        const auto translator = keld::InstallTranslator(language);
        RAppWindows windows(language);
        instance.RaiseOnRequest(&windows.Form1);
        std::optional<QSocketNotifier> stopNotifier;
        if (stopSignals >= 0) {
            stopNotifier.emplace(stopSignals, QSocketNotifier::Read);
            QObject::connect(&*stopNotifier, &QSocketNotifier::activated, &windows.Form1,
                             [&windows, stopSignals] {
                                 if (keld::TakeStopSignal(stopSignals) == 0)
                                     return;
                                 // As "Exit", whatever dialog is open: the conditions
                                 // remembered and the history written, then the end.
                                 windows.Form1.close();
                                 TApplication::exit(0);
                             });
        }
        windows.Form1.show();
        TApplication::exec();
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        TApplication::ShowException(QString::fromUtf8(e.what()));
    } catch (...) {
        TApplication::ShowException(QString());
    }
    return app.RanOutOfMemory() ? OutOfMemory() : 0;
}

} // namespace

int main(int argc, char* argv[]) {
    keld::IgnoreFileSizeSignal();
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        return OutOfMemory();
    }
}
