// SPDX-License-Identifier: GPL-3.0-or-later
// keld-2's command line: the options answered in the terminal (--help, --version, --files)
// before the application object opens a display. The rest of the command line is left to the
// application object (Qt's own -platform, -style, ...); what it does not take is a usage error.
#pragma once

#include "engine/Translation.h"

#include <QString>

#include <filesystem>
#include <optional>

namespace keld {

//! When argv asks for --help, --version or --files, prints the answer on the standard output
//! and returns the exit status; otherwise returns nothing and the window is to start. Writes no
//! file of the user's; reads only the stored language choice, for the manual --files names.
std::optional<int> AnswerCommandLine(int argc, char** argv);

//! The arguments left once the application object has taken out its own (Qt's -platform,
//! -style, ...): each is an unknown option or argument. When there is one, says so on the
//! standard error and returns the exit status of a usage error, 2; otherwise returns nothing.
std::optional<int> RefuseUnknownArguments(int argc, char** argv);

//! The text of --files, one "what: where" line each: the user's settings and history in the
//! data folder of documentsPath, and the settings template, the user manual in language (the
//! one Help opens) and the technical report that programFolder's program finds
//! (FindProgramFile, FindDocumentFile); "not found" for a missing one, with the name of a
//! missing document. Paths are shown without "." and ".." parts.
QString ProgramFilesText(const QString& documentsPath, const std::filesystem::path& programFolder,
                         Language language);

} // namespace keld
