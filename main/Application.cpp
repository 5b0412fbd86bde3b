// SPDX-License-Identifier: GPL-3.0-or-later
#include "main/Application.h"

#include "main/AppIcon.h"
#include "platform/QtWindows.h"
#include "platform/Version.h"

#include <exception>
#include <new>

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("KELD-2"));
    // Lets the desktop match the windows with the installed menu entry and its icon.
    setDesktopFileName(QString::fromLatin1(keld::KeldDesktopId()));
    setWindowIcon(KeldIcon());
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        // No memory to show a message with: every event loop ends, and main ends the program
        // with the error.
        MemoryRanOut = true;
        exit(1);
    } catch (const std::exception& e) {
        ShowException(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowException(QString());
    }
    return false;
}

void TApplication::ShowException(const QString& message) {
    keld::ShowErrorBox(message);
}
