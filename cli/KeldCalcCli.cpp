// SPDX-License-Identifier: GPL-3.0-or-later
// keld-calc's dispatcher: the command line read, the settings loaded, and the run handed to the
// calculation, a subcommand, the sweep or the report.
#include "cli/KeldCalcCli.h"
#include "cli/KeldCalc_p.h"

#include "engine/KeldError.h"
#include "platform/TextFile.h"
#include "platform/UserLocale.h"
#include "platform/Version.h"
#include "platform/XdgDocuments.h"
#include "settings/ConfigFile.h"
#include "settings/DataPaths.h"

#include <ostream>

namespace keld {

namespace {

// A message of the window's, made for a message box, as one line of the error output: its lines
// joined by one blank, blanks at their ends dropped.
std::string OneLine(std::string_view message) {
    std::string line;
    for (std::string_view part : SplitLines(message)) {
        while (!part.empty() && part.back() == ' ')
            part.remove_suffix(1);
        if (part.empty())
            continue;
        if (!line.empty())
            line += ' ';
        line += part;
    }
    return line;
}

// The settings the window would use: the user's settings file unless told otherwise. Messages
// and an error in the text go to err; the settings read so far stay in force, as in the window.
// A file that cannot be read at all (a pipe, a device, far too large) ends the run.
bool LoadSettings(const cli::Request& request, ConfigData& config, Language language,
                  std::ostream& err) {
    if (request.Defaults)
        return true;
    std::filesystem::path path;
    if (request.ConfigFile) {
        path = PathFromUtf8(*request.ConfigFile);
    } else {
        path = DataPathsIn(XdgDocumentsFolder()).ConfigFile;
        if (path.empty())
            return true;
    }
    const auto show = [&err](const std::string& message) {
        err << "keld-calc: " << OneLine(message) << "\n";
    };
    try {
        if (!LoadConfigFile(path, UserDecimalSeparator(), config, show, language) &&
            request.ConfigFile) {
            err << "keld-calc: cannot read the settings file '" << PathText(path)
                << "': it does not exist\n";
            return false;
        }
    } catch (const FileError& e) {
        err << "keld-calc: " << e.what() << "\n";
        return false;
    } catch (const KeldError& e) {
        err << "keld-calc: " << e.what() << "\n"; // the message names the file and line
    }
    return true;
}

} // namespace

int RunKeldCalc(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                Language language) {
    using namespace cli;
    const Subcommand tool =
        args.empty() ? Subcommand::None : SubcommandNamed(args[0]).value_or(Subcommand::None);
    const std::string help = tool != Subcommand::None
                                 ? "keld-calc " + std::string(SubcommandName(tool)) + " --help"
                                 : std::string("keld-calc --help");
    for (const std::string& arg : args) {
        if (arg == "--help") {
            out << UsageText(tool);
            return ExitOk;
        }
        if (arg == "--version") {
            out << "keld-calc (KELD-2) " << KeldVersion() << "\n";
            return ExitOk;
        }
    }
    Request request;
    try {
        request = ParseArguments(args);
    } catch (const UsageError& e) {
        err << "keld-calc: " << e.Message << " (see " << help << ")\n";
        return ExitUsage;
    }
    if (request.Tool.Tool == Subcommand::Water)
        return RunWater(request.Tool, request.Json, language, out, err);

    ConfigData config;
    if (!LoadSettings(request, config, language, err))
        return ExitUsage;
    if (request.Data)
        config.PropertyData = *request.Data;
    if (request.Sweep)
        return RunSweepRequest(request, config, out);
    CalcInput input;
    input.PressureText = request.PressureText;
    input.PressureUnit = request.PressureUnit;
    input.TemperatureText = request.TemperatureText;
    input.TemperatureUnit = request.TemperatureUnit;
    for (int i = 0; i < SpeciesCount; ++i)
        input.AmountText[i] = request.Amount[i];
    input.TextLanguage = language;

    PropertyState state;
    CalcTexts texts;
    CalcOutcome outcome;
    try {
        outcome = RunCalculation(state, config, input, &texts);
    } catch (const KeldError& e) {
        if (request.Json)
            WriteFaultJson(out, e.what(), request.Tool.Tool, language);
        err << "keld-calc: " << e.what() << "\n";
        return ExitCalcFailed;
    }
    if (request.Tool.Tool == Subcommand::Combust)
        return RunCombust(request, config, state, outcome, language, out, err);
    if (request.Tool.Tool != Subcommand::None)
        return RunTool(request, config, state, outcome, texts, language, out, err);

    if (request.ReportFile)
        return WriteReport(*request.ReportFile, state, outcome, texts, config, language, out, err);
    if (request.Json)
        WriteJson(out, state, outcome, config.PropertyData, language);
    else
        WriteText(out, state, outcome, texts, config.PropertyData, language);
    if (outcome.Code != CalcOk) {
        if (!request.Json)
            out << texts.Status << "\n";
        err << "keld-calc: " << texts.Status << "\n";
        return ExitCalcFailed;
    }
    return ExitOk;
}

} // namespace keld
