// SPDX-License-Identifier: GPL-3.0-or-later
// The text report: the conditions, the mole fractions of the twelve species and nine mixture
// values of a property state as a UTF-8 text file, its suggested file name, and writing it so
// that a failure never leaves a half-written report or a damaged earlier file.
#pragma once

#include "engine/DataSet.h"
#include "engine/PropertyState.h"
#include "engine/Translation.h"
#include "settings/History.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace keld {

//! What a report says of a state beside its numbers: the data set its properties come from and
//! the keys of the properties whose correlation it uses out of range (OutOfRangeKeys of the
//! calculation's outcome). The default, the standard set within range, adds nothing.
struct ReportNotes {
    DataSet PropertyData = DataSet::Standard;
    std::vector<std::string> OutsideRange;
};

//! The line of a report of the wide data set.
inline constexpr std::string_view WideDataLine = KELD_TR_NOOP("keld", "物性データ：広範囲データ");

//! The out-of-range warning with its keys: "相関式の範囲外の温度です (cp:CO2, enthalpy:CO2)"; the
//! report and keld-calc's text output print it.
std::string OutsideRangeLine(const std::vector<std::string>& keys, Language language);

//! The whole report file: the byte-order mark, then 19 lines ended by CR LF, the lines of
//! pressure [Pa] and temperature [C], six lines of two species with their mole fractions, and
//! the mixture values in the report's own order without the gas constant; after them the notes,
//! a line each: WideDataLine for the wide set, OutsideRangeLine for keys out of range. The
//! captions are in language, padded to the widest of them; the Japanese report is the original
//! layout. A lone LF opens the heading of the mixture values and the closing line of fifty
//! asterisks. Numbers in printf's %12.5E (conditions, fractions) and %12.4E (mixture values),
//! always with a decimal point.
std::string ReportText(const PropertyState& state, Language language = Language::Japanese,
                       const ReportNotes& notes = {});

//! "Keld_yyyymmddhhnnss.TXT" for the local date and time now.
std::string ReportFileName(const RDateTime& now);

//! Writes ReportText(state, language, notes) to path through a temporary file in the same folder,
//! renamed over path once every write, the flush and the close succeeded (ReplaceFile). Returns
//! true; throws FileError when the file cannot be created or replaced, "the file '<path>' cannot
//! be created: <reason>" with ReplaceFile's reason, and when writing fails (a full disk). On
//! either failure no temporary file is left and an earlier file at path stays as it was.
bool SaveReport(const std::filesystem::path& path, const PropertyState& state,
                Language language = Language::Japanese, const ReportNotes& notes = {});

} // namespace keld
