// SPDX-License-Identifier: GPL-3.0-or-later
#include "main/CommandLine.h"

#include "main/UiLanguage.h"
#include "platform/DataFolder.h"
#include "platform/ProgramFiles.h"
#include "platform/Version.h"
#include "settings/ConfigFile.h"
#include "settings/DataPaths.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace keld {

namespace {

// The terminal texts are in English, as keld-calc's are and as the manual pages made from them.
constexpr char Description[] =
    "Thermophysical properties of ideal-gas mixtures: type a pressure, a temperature and the\n"
    "amounts of up to twelve gases, and the window shows each gas's and the mixture's\n"
    "properties as you type. Without options it opens its window; a second start brings the\n"
    "running window to the front.\n"
    "\n"
    "The settings (config.txt, made from the template on the first start) and the remembered\n"
    "conditions (history.txt) are kept in the folder KELD-2 of the documents folder;\n"
    "keld-2 --files shows where. keld-calc gives the same calculations in a terminal.";

QString Shown(const std::filesystem::path& path) {
    return path.empty() ? QStringLiteral("not found") : FromFsPath(path.lexically_normal());
}

} // namespace

QString ProgramFilesText(const QString& documentsPath, const std::filesystem::path& programFolder,
                         Language language) {
    const auto userFile = [&](const std::filesystem::path& path) {
        return documentsPath.isEmpty() ? QStringLiteral("no documents folder") : Shown(path);
    };
    const auto document = [&](const std::filesystem::path& name) {
        const std::filesystem::path found = FindDocumentFile(programFolder, name);
        return found.empty() ? QStringLiteral("not found (%1)").arg(FromFsPath(name))
                             : Shown(found);
    };
    const RDataPaths paths = DataPathsIn(ToFsPath(documentsPath));
    const QString lines[][2] = {
        {QStringLiteral("Settings"), userFile(paths.ConfigFile)},
        {QStringLiteral("History"), userFile(paths.HistoryFile)},
        {QStringLiteral("Settings template"),
         Shown(FindProgramFile(programFolder, ConfigFileName))},
        {QStringLiteral("User manual"), document(ToFsPath(ManualFileName(language)))},
        {QStringLiteral("Technical report"), document(ToFsPath(TechnicalReportFileName(language)))},
    };
    QString text;
    for (const auto& [what, where] : lines)
        text += (what + u':').leftJustified(19) + where + u'\n';
    return text;
}

std::optional<int> RefuseUnknownArguments(int argc, char** argv) {
    if (argc < 2)
        return std::nullopt;
    std::fprintf(stderr, "keld-2: unknown option or argument '%s' (see keld-2 --help)\n", argv[1]);
    return 2;
}

std::optional<int> AnswerCommandLine(int argc, char** argv) {
    if (argc < 2)
        return std::nullopt;
    QCoreApplication::setApplicationName(QStringLiteral("keld-2"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(KeldVersion()));
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(Description));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and end."));
    parser.addOption(help);
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and end."));
    parser.addOption(version);
    const QCommandLineOption files(QStringLiteral("files"),
                                   QStringLiteral("Show where the settings, the history, the "
                                                  "settings template and the documents are, and "
                                                  "end."));
    parser.addOption(files);
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Options this parser does not know belong to the application object.
    parser.parse(arguments);
    if (!parser.isSet(help) && !parser.isSet(version) && !parser.isSet(files))
        return std::nullopt;

    // The usage line names the program as the application object's first argument does: by its
    // bare name, wherever it was started from.
    static char name[] = "keld-2";
    static char* nameOnly[] = {name, nullptr};
    int count = 1;
    QCoreApplication terminal(count, nameOnly);
    if (parser.isSet(help))
        parser.showHelp(0);
    if (parser.isSet(version))
        parser.showVersion();
    // The manual of the language the windows would start in.
    std::fputs(ProgramFilesText(DocumentsFolder(), ExecutableFolder(), StartLanguage())
                   .toUtf8()
                   .constData(),
               stdout);
    return 0;
}

} // namespace keld
