// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration file config.txt: reading the tagged text that the user may also edit by hand
// (correcting method choices a species cannot support), writing it whole, and reading the
// numbers of the settings and history files. The files themselves are read and replaced
// through platform/TextFile.
#pragma once

#include "engine/Translation.h"
#include "platform/TextFile.h"
#include "settings/ConfigData.h"
#include "settings/DataPaths.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace keld {

//! Receives a correction message at the moment it is due; the caller shows it to the user.
using MessageSink = std::function<void(const std::string&)>;

//! Result of SaveConfig when the file cannot be created.
inline constexpr int SaveConfigCannotCreate = 99;

//! Reads configuration text (UTF-8 with or without byte-order mark; CR LF, LF or CR line ends)
//! into config. Eight tagged sections (the seventh, <property_data>, 1 for the wide-range data
//! set, is written only for it; the eighth, <combustion>, the combustion tool's inputs in the
//! order of CombustionSettings, only when they differ from its defaults), each filling its entries
//! from entry 0; tags are recognised trimmed of blanks and control characters and in any case;
//! other lines outside a section are ignored. Methods of 0 that a species cannot support become 1
//! and the section's correction message goes to messageSink, in language; an air section is
//! normalised to sum 1 (pure N2, with a message, when its sum is not positive or the sum or a
//! fraction is beyond the largest double). A section without its closing tag ends at the end of the
//! text and is finished as at its closing tag: its entries are kept, its correction message is
//! given and an air section is normalised. An air section of fewer than twelve lines keeps the
//! entries it does not reach and is normalised over all twelve entries. Air fractions are read with
//! decimalSeparator or with a decimal point, so that a file written in any locale (the template
//! included) reads in every locale. Throws ConversionError "line N: <message>" at a method, air or
//! size line that does not convert; what was stored before that line stays in config, the
//! interrupted section is neither corrected nor normalised.
void ReadConfigText(std::string_view text, char decimalSeparator, ConfigData& config,
                    const MessageSink& messageSink, Language language = Language::Japanese);

//! Reads the file at path as ReadConfigText. Returns false, leaving config as it was, when there
//! is no file; true when it was read. Throws FileError, leaving config as it was, when it is
//! there but cannot be opened or read (see ReadFileBytes); a conversion error names the file:
//! "<path>, line N: <message>".
bool LoadConfigFile(const std::filesystem::path& path, char decimalSeparator, ConfigData& config,
                    const MessageSink& messageSink, Language language = Language::Japanese);

//! The whole file: byte-order mark, then the 75 lines of the layout (and the optional sections),
//! each ended by CR LF except line 4 (the first half of one comment line), which ends with a bare
//! LF. Air fractions in the general 15-digit form (17 digits where 15 would round past the largest
//! double; twelve zeros, which read back as no air, when one is not finite), formats exactly as
//! held. Every number written is one ReadConfigText takes.
std::string WriteConfigText(const ConfigData& config, char decimalSeparator);

//! Writes WriteConfigText(config) to path as ReplaceFile does. Returns 0, or
//! SaveConfigCannotCreate (99) when the file cannot be created or replaced (a read-only file
//! included); throws FileError when writing fails (a full disk), leaving the earlier file intact.
int SaveConfig(const std::filesystem::path& path, const ConfigData& config, char decimalSeparator);

// ---- numbers of the settings and history files ------------------------------------------

//! Reads a number of config.txt or history.txt: with the user's decimal separator or, failing
//! that, with a decimal point (neither file uses group separators). Returns false and leaves
//! value untouched when the text is neither.
bool TryParseFileNumber(std::string_view text, char decimalSeparator, double& value);

//! As TryParseFileNumber; throws ConversionError "'<text>' is not a valid floating point value".
double ParseFileNumber(std::string_view text, char decimalSeparator);

} // namespace keld
