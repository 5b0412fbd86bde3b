// The application object: the top-level error display for exceptions that end an event, and
// the plain message box that commands use to tell the user something.
#pragma once

#include <QApplication>
#include <QString>
#include <QStringList>

class QWidget;

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);

    //! Delivers every event; an exception that escapes a handler is shown by ShowException and
    //! the event counts as not handled. The application goes on.
    bool notify(QObject* receiver, QEvent* event) override;

    //! The error message box with the message of an exception (empty for one that is not a
    //! std::exception).
    static void ShowException(const QString& message);
};

//! A plain message box with an OK button and the application's name as its caption.
void ShowMessage(QWidget* parent, const QString& text);

//! Asks for the name of a file to save in Qt's own dialog (the same on every desktop, so that
//! the window tests answer it too), named name, opened in folder on the name suggested. filters
//! are name filters as "PNG image (*.png)"; the chosen one's extension is added to a name
//! typed without one. Returns the name, or an empty text when the user cancelled.
QString AskSaveFileName(QWidget* parent, const char* name, const QStringList& filters,
                        const QString& folder, const QString& suggested);
