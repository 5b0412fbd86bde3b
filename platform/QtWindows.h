// SPDX-License-Identifier: GPL-3.0-or-later
// What every window of the program uses of the window toolkit: the plain message box, the error
// box, Qt's own save-file dialog, the set-up of a dialog, the placing of a control and the
// writing of a field. Windows of
// every folder include this, none its own copy.
#pragma once

#include <QString>
#include <QStringList>

class QDialog;
class QLineEdit;
class QWidget;

namespace keld {

//! A plain message box with an OK button and the application's name as its caption.
void ShowMessage(QWidget* parent, const QString& text);

//! The error message box over the active window, with the message of an exception (empty for
//! one that is not a std::exception) as FaultText gives it.
void ShowErrorBox(const QString& message);

//! The message of an exception in the windows' language: the core's arithmetic faults, which it
//! words in English ("Floating point overflow or invalid operation in the heat flow"), through
//! the translator, with the part of the calculation where it knows it; any other message as it
//! is.
QString FaultText(const QString& message);

//! Asks for the name of a file to save in Qt's own dialog (the same on every desktop, so that
//! the window tests answer it too), named name, opened in folder on the name suggested. filters
//! are name filters as "PNG image (*.png)"; the chosen one's extension is added to a name
//! typed without one. Returns the name, or an empty text when the user cancelled.
QString AskSaveFileName(QWidget* parent, const char* name, const QStringList& filters,
                        const QString& folder, const QString& suggested);

//! A dialog's set-up: its object name and caption, the font of the window it opens over (its
//! parent), a fixed client size width x height [px], modal.
void SetUpDialog(QDialog* dialog, const char* name, const QString& caption, int width, int height);

//! Names widget and puts it at left, top with the size width x height [px].
template <class W> W* Place(W* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

//! Writes text only when it differs: setText also resets the cursor and the undo history, and an
//! unchanged field then needs no repaint.
void SetFieldText(QLineEdit* edit, const QString& text);

//! Writes a result into a read-only field as SetFieldText does, and shows what matters of it:
//! a result that fits once its leading blanks are scrolled away is shown to its end, a wider one
//! (a wide display format) from its start.
void SetResultText(QLineEdit* edit, const QString& text);

} // namespace keld
