// The text report: the conditions, the mole fractions of the twelve species and nine mixture
// values of a property state as a UTF-8 text file, its suggested file name, and writing it so
// that a failure never leaves a half-written report or a damaged earlier file.
#pragma once

#include "engine/PropertyState.h"
#include "engine/Translation.h"
#include "settings/History.h"

#include <filesystem>
#include <string>

namespace keld {

//! The whole report file: the byte-order mark, then 19 lines ended by CR LF, the lines of
//! pressure [Pa] and temperature [C], six lines of two species with their mole fractions, and
//! the mixture values in the report's own order without the gas constant. The captions are in
//! language, padded to the widest of them; the Japanese report is the original layout. A lone LF
//! opens the heading of the mixture values and the closing line of fifty asterisks. Numbers in
//! printf's %12.5E (conditions, fractions) and %12.4E (mixture values), always with a decimal
//! point.
std::string ReportText(const PropertyState& state, Language language = Language::Japanese);

//! "Keld_yyyymmddhhnnss.TXT" for the local date and time now.
std::string ReportFileName(const RDateTime& now);

//! Writes ReportText(state) to path through a temporary file in the same folder, renamed over
//! path once every write, the flush and the close succeeded (ReplaceFile). Returns true; throws
//! FileError when the file cannot be created or replaced, "the file '<path>' cannot be created:
//! <reason>" with ReplaceFile's reason, and when writing fails (a full disk). On either failure
//! no temporary file is left and an earlier file at path stays as it was.
bool SaveReport(const std::filesystem::path& path, const PropertyState& state,
                Language language = Language::Japanese);

} // namespace keld
