// SPDX-License-Identifier: GPL-3.0-or-later
// keld-2 --files: the user manual it names is the one of the language the windows start in, as
// Help opens it; the list itself, for a program folder with and without the documents.
#include "main/CommandLine.h"
#include "platform/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

//! The line of --files' text that starts with what.
QString Line(const QString& text, const QString& what) {
    for (const QString& line : text.split(u'\n')) {
        if (line.startsWith(what))
            return line;
    }
    return {};
}

TEST(ProgramFiles, TheUserManualIsTheOneOfTheWindowsLanguage) {
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    const std::filesystem::path folder = keld::ToFsPath(program.path());
    const struct {
        keld::Language Language;
        const char* Manual;
        const char* Report;
    } cases[] = {{keld::Language::Japanese, "KELD_Manual.PDF", "物性値.PDF"},
                 {keld::Language::English, "KELD_Manual_en.PDF", "KELD_Report_en.PDF"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Manual);
        EXPECT_EQ(Line(keld::ProgramFilesText(QString(), folder, c.Language),
                       QStringLiteral("User manual:")),
                  QStringLiteral("User manual:       not found (%1)").arg(c.Manual));
    }
    for (const char* name :
         {"KELD_Manual.PDF", "KELD_Manual_en.PDF", "物性値.PDF", "KELD_Report_en.PDF"}) {
        QFile file(program.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Manual);
        const QString text = keld::ProgramFilesText(QString(), folder, c.Language);
        EXPECT_EQ(Line(text, QStringLiteral("User manual:")),
                  QStringLiteral("User manual:       %1/%2").arg(program.path(), c.Manual));
        EXPECT_EQ(Line(text, QStringLiteral("Technical report:")),
                  QStringLiteral("Technical report:  %1/%2")
                      .arg(program.path(), QString::fromUtf8(c.Report)));
        EXPECT_EQ(Line(text, QStringLiteral("Settings:")),
                  QStringLiteral("Settings:          no documents folder"));
    }
}

//! keld-2 --files in a home of its own, with the given locale and stored language choice
//! (none when empty).
QString FilesOfTheProgram(const QString& locale, const QString& storedChoice) {
    QTemporaryDir home;
    EXPECT_TRUE(home.isValid());
    if (!storedChoice.isEmpty()) {
        const QString folder = home.filePath(QStringLiteral("config/KELD-2"));
        QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("/KELD-2.conf"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[General]\nLanguage=" + storedChoice.toLatin1() + "\n");
    }
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("LANG"), locale);
    environment.insert(QStringLiteral("LC_ALL"), locale);
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral(KELD_GUI_PROGRAM), {QStringLiteral("--files")});
    EXPECT_TRUE(child.waitForFinished(20000));
    EXPECT_EQ(child.exitCode(), 0);
    return Line(QString::fromUtf8(child.readAllStandardOutput()), QStringLiteral("User manual:"));
}

TEST(ProgramFiles, FilesNamesTheManualOfTheLanguageTheWindowsStartIn) {
    const struct {
        const char* Locale;
        const char* Stored; // 0 automatic, 1 Japanese, 2 English
        const char* Manual;
    } cases[] = {
        {"C.UTF-8", "", "KELD_Manual_en.PDF"},
        {"ja_JP.UTF-8", "", "KELD_Manual.PDF"},
        {"ja_JP.UTF-8", "2", "KELD_Manual_en.PDF"},
        {"C.UTF-8", "1", "KELD_Manual.PDF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Locale) + " stored " + c.Stored);
        const QString line =
            FilesOfTheProgram(QString::fromLatin1(c.Locale), QString::fromLatin1(c.Stored));
        EXPECT_TRUE(line.endsWith(QStringLiteral("/%1").arg(c.Manual)) ||
                    line.endsWith(QStringLiteral("(%1)").arg(c.Manual)))
            << line.toStdString();
    }
}

} // namespace
