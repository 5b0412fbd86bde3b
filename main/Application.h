// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: the top-level error display for exceptions that end an event, and
// the application's name and icon.
#pragma once

#include <QApplication>
#include <QString>

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);

    //! Delivers every event; an exception that escapes a handler is shown by ShowException and
    //! the event counts as not handled. The application goes on.
    //! Memory that ran out in a handler is not shown: the event loops end, RanOutOfMemory
    //! tells, and the program ends with status 1.
    bool notify(QObject* receiver, QEvent* event) override;
    //! Whether an event ended because memory ran out.
    bool RanOutOfMemory() const { return MemoryRanOut; }

    //! The error message box with the message of an exception (empty for one that is not a
    //! std::exception).
    static void ShowException(const QString& message);

private:
    bool MemoryRanOut = false;
};
