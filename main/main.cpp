// SPDX-License-Identifier: GPL-3.0-or-later
// Program entry of KELD-2: one running instance, the application object, the windows, the
// message loop.
#include "main/AppWindows.h"
#include "main/Application.h"
#include "main/CommandLine.h"
#include "main/UiLanguage.h"
#include "platform/ProcessSignals.h"
#include "platform/SingleInstance.h"

#include <exception>
#include <optional>

int main(int argc, char* argv[]) {
    keld::IgnoreFileSizeSignal();
    // Answered in the terminal, without a display: a manual page is made from --help.
    if (const std::optional<int> status = keld::AnswerCommandLine(argc, argv))
        return *status;
    TApplication app(argc, argv);
    // What the application object left of the command line is not an option of this program.
    if (const std::optional<int> status = keld::RefuseUnknownArguments(argc, argv))
        return *status;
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
        windows.Form1.show();
        TApplication::exec();
    } catch (const std::exception& e) {
        TApplication::ShowException(QString::fromUtf8(e.what()));
    } catch (...) {
        TApplication::ShowException(QString());
    }
    return 0;
}
