// SPDX-License-Identifier: GPL-3.0-or-later
// The shared fixture of the window tests: the application's windows built and shown offscreen
// with the home and XDG folders (and QSettings' user folder) pointed at a temporary folder, a watch
// that fails the test on a modal dialog nobody expected, and helpers that drive the widgets with
// key and mouse events.
#pragma once

#include "main/AppWindows.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

//! Shows a QString as its text in test failures.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    //! Runs before the windows are built, with the temporary home folder in place: a test puts
    //! its files (settings, history) there.
    virtual void PrepareHome(const QString& home) { (void)home; }
    //! The language the windows are built in; a fixture for another language than Japanese
    //! installs its translator before SetUp.
    virtual keld::Language WindowLanguage() const { return keld::Language::Japanese; }
    //! Ends the windows as the program ends and starts them again on the same home folder.
    void Restart();
    //! The temporary home folder.
    QString HomePath() const { return Home.path(); }
    //! Makes locale the default for the windows built after it (call it in PrepareHome); the
    //! earlier default comes back when the test ends.
    void UseLocale(const QLocale& locale);

    TForm1& Form1() { return Windows->Form1; }
    TForm2& Form2() { return Windows->Form2; }

    //! Expects one more modal dialog; handler gets it once it is the active modal widget.
    void ExpectModal(std::function<void(QWidget*)> handler);
    //! Expects a message box and accepts it with its OK button, keeping its text in *text.
    void ExpectMessage(QString* text);

    //! Replaces the text of a line edit as a user does: click, select all, type.
    static void TypeText(QLineEdit* edit, const QString& text);
    //! Chooses item index of a unit list with the arrow keys.
    static void ChooseUnit(QWidget* comboBox, int from, int to);
    //! Clicks the amount cell of a species; returns the cell editor that has the focus.
    QLineEdit* ClickAmount(int species);
    //! Clicks a button of the main window or a dialog.
    static void Click(QWidget* button);
    //! Whether text fits label: on its one line, or wrapped within its height.
    static bool Fits(const QLabel* label, const QString& text);
    //! Answers a save dialog: types name into its file name field and presses "Save". A
    //! completion list that typing opened is closed first, as a user's Esc does.
    static void AnswerSaveDialog(QWidget* dialog, const QString& name);
    //! Amounts of (species, amount), every other species 0, then one run of the driver, which
    //! must succeed.
    void SetComposition(std::initializer_list<std::pair<int, const char*>> amounts);

    QString Status() const;
    QString GridText(int species, int column) const;
    QString MixText(int k) const;
    bool ResultCommandsEnabled() const;
    bool ResultCommandsDisabled() const;
    bool GridRowsEmpty() const;

private:
    void WatchModal();
    void StartWindows();

    QTemporaryDir Home;
    std::optional<QLocale> SavedLocale;
    std::unique_ptr<RAppWindows> Windows;
    QTimer ModalWatch;
    std::deque<std::function<void(QWidget*)>> Expected;
    struct OpenDialog {
        QPointer<QWidget> Dialog;
        QElapsedTimer Since;
    };
    std::vector<OpenDialog> Handled; //!< dialogs shown and handed to their handler
};
