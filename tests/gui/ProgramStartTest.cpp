// SPDX-License-Identifier: GPL-3.0-or-later
// keld-2 itself, started as a child process offscreen with its home, XDG and runtime folders in
// a temporary folder: what its command line refuses, and a start that must reach its window
// whatever sits at the language settings file. A child still running at its deadline is killed.
#include "settings/History.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/stat.h>

namespace {

//! Long enough for a start on a busy machine; a child that blocks is killed after it.
constexpr int DeadlineMs = 20000;

struct ChildRun {
    bool Finished = false; //!< ended by itself before the deadline
    int ExitCode = -1;
    QString Errors;     //!< its standard error
    bool Shown = false; //!< its main window was shown: the data folder got its config.txt
};

class ProgramStart : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Home.isValid());
        // The runtime folder holds the single-instance lock: one of this test's own, private
        // as the system's is, so that no other KELD-2 shares it.
        const QString runtime = Home.filePath(QStringLiteral("run"));
        ASSERT_TRUE(QDir().mkpath(runtime));
        ASSERT_TRUE(
            QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    QString ConfigFolder() const { return Home.filePath(QStringLiteral("config")); }
    QString DataFolder() const { return Home.filePath(QStringLiteral("Documents/KELD-2")); }

    //! The environment of a child: its folders in the temporary one, offscreen.
    QProcessEnvironment ChildEnvironment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), Home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), ConfigFolder());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), Home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"),
                           Home.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_STATE_HOME"),
                           Home.filePath(QStringLiteral("state")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Home.filePath(QStringLiteral("run")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return environment;
    }

    //! Runs keld-2 with arguments until it ends or shows its window, or the deadline passes.
    ChildRun Run(const QStringList& arguments) const {
        QProcess child;
        child.setProcessEnvironment(ChildEnvironment());
        child.start(QStringLiteral(KELD_GUI_PROGRAM), arguments);
        ChildRun run;
        if (!child.waitForStarted(DeadlineMs)) {
            ADD_FAILURE() << "keld-2 did not start: " << child.errorString().toStdString();
            return run;
        }
        QElapsedTimer since;
        since.start();
        const QString shownMark = DataFolder() + QStringLiteral("/config.txt");
        while (since.elapsed() < DeadlineMs) {
            if (child.waitForFinished(50)) {
                run.Finished = true;
                break;
            }
            if (QFileInfo::exists(shownMark)) {
                run.Shown = true;
                break;
            }
        }
        if (!run.Finished) {
            child.kill();
            child.waitForFinished(DeadlineMs);
        } else {
            run.ExitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
        }
        run.Shown = run.Shown || QFileInfo::exists(shownMark);
        run.Errors = QString::fromLocal8Bit(child.readAllStandardError());
        return run;
    }

    QTemporaryDir Home;
};

// What the application object does not take as its own is a usage error: status 2, the argument
// named on the standard error, and no window (no data folder made).
TEST_F(ProgramStart, UnknownOptionsAndArgumentsAreUsageErrors) {
    const struct {
        QStringList Arguments;
        const char* Named;
    } cases[] = {
        {{"--no-such-option"}, "--no-such-option"},
        {{"-x"}, "-x"},
        {{"stray"}, "stray"},
        // Qt's own options are the application object's; what follows them is still refused.
        {{"-style", "Fusion", "--no-such-option"}, "--no-such-option"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arguments.join(u' ').toStdString());
        const ChildRun run = Run(c.Arguments);
        EXPECT_TRUE(run.Finished);
        EXPECT_EQ(run.ExitCode, 2);
        EXPECT_TRUE(run.Errors.contains(
            QStringLiteral("unknown option or argument '%1'").arg(QLatin1String(c.Named))))
            << run.Errors.toStdString();
        EXPECT_FALSE(run.Shown);
        EXPECT_FALSE(QFileInfo::exists(DataFolder()));
    }
}

// A pipe at the language settings file, which nothing writes into: the program does not wait
// for a writer; it starts and shows its window.
TEST_F(ProgramStart, PipeAtTheLanguageSettingsFileDoesNotStopTheStart) {
    const QString folder = ConfigFolder() + QStringLiteral("/KELD-2");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QByteArray pipe = QFile::encodeName(folder + QStringLiteral("/KELD-2.conf"));
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    const ChildRun run = Run({});
    EXPECT_TRUE(run.Shown) << "no window within " << DeadlineMs << " ms";
    EXPECT_FALSE(run.Finished) << "ended with " << run.ExitCode << ": " << run.Errors.toStdString();
    struct stat status {};
    ASSERT_EQ(::lstat(pipe.constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

// A kill (SIGTERM) or a logout (SIGHUP) ends keld-2 as closing does: the conditions on screen
// are remembered and history.txt is written before it ends.
TEST_F(ProgramStart, KillAndLogoutWriteTheHistoryFirst) {
    const QString history = DataFolder() + QStringLiteral("/history.txt");
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        // A first start each time: the data folder gets its config.txt when the window shows.
        ASSERT_TRUE(QDir(DataFolder()).removeRecursively());
        QProcess child;
        child.setProcessEnvironment(ChildEnvironment());
        child.start(QStringLiteral(KELD_GUI_PROGRAM), {});
        ASSERT_TRUE(child.waitForStarted(DeadlineMs)) << child.errorString().toStdString();
        QElapsedTimer since;
        since.start();
        while (!QFileInfo::exists(DataFolder() + QStringLiteral("/config.txt")) &&
               since.elapsed() < DeadlineMs && !child.waitForFinished(50)) {
        }
        ASSERT_EQ(child.state(), QProcess::Running) << "no window within " << DeadlineMs << " ms";
        ASSERT_EQ(::kill(static_cast<pid_t>(child.processId()), signal), 0);
        const bool ended = child.waitForFinished(DeadlineMs);
        if (!ended) {
            child.kill();
            child.waitForFinished(DeadlineMs);
        }
        EXPECT_TRUE(ended);
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0);
        const keld::RHistoryList saved = keld::LoadHistory(history.toStdString(), {});
        ASSERT_EQ(saved.size(), 1u)
            << "history.txt " << (QFileInfo::exists(history) ? "" : "not ") << "written";
        EXPECT_EQ(saved[0].PressureText, "101325");
        EXPECT_EQ(saved[0].Remembered, 0);
    }
}

} // namespace
