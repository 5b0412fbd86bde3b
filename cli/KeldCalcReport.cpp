// SPDX-License-Identifier: GPL-3.0-or-later
// keld-calc --report: the window's text report of the command line's state.
#include "cli/KeldCalc_p.h"

#include "engine/KeldError.h"
#include "output/Report.h"
#include "platform/TextFile.h"

namespace keld::cli {

// The report of a successful calculation, as the window's "Text file" writes it: to the file
// through a temporary file renamed over it, or to out for "-". A failed calculation writes none.
int WriteReport(const std::string& file, const PropertyState& state, const CalcOutcome& outcome,
                const CalcTexts& texts, const ConfigData& config, Language language,
                std::ostream& out, std::ostream& err) {
    if (outcome.Code != CalcOk) {
        err << "keld-calc: " << texts.Status << "\n";
        return ExitCalcFailed;
    }
    const ReportNotes notes = {config.PropertyData,
                               OutOfRangeKeys(outcome.MixOutOfRange, state.MoleFraction)};
    if (file == "-") {
        out << ReportText(state, language, notes);
        return ExitOk;
    }
    const std::string_view writeFailed =
        Translate(KELD_TR_NOOP("keld", "ファイル出力時にエラーが起こりました"), language);
    try {
        if (!SaveReport(PathFromUtf8(file), state, language, notes)) {
            err << "keld-calc: " << writeFailed << ": the file '" << file
                << "' cannot be created\n";
            return ExitCalcFailed;
        }
    } catch (const FileError& e) {
        err << "keld-calc: " << writeFailed << ": " << e.what() << "\n";
        return ExitCalcFailed;
    }
    return ExitOk;
}

} // namespace keld::cli
