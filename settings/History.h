// SPDX-License-Identifier: GPL-3.0-or-later
// The condition history: remembered input texts of the main window, the file history.txt with
// one comma-separated line per entry, and the rules for adding and restoring an entry.
#pragma once

#include "engine/SpeciesTable.h"
#include "platform/UserLocale.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace keld {

//! A local date and time to the second.
struct RDateTime {
    int Year = 0;
    int Month = 0; //!< 1 to 12
    int Day = 0;   //!< 1 to 31
    int Hour = 0;  //!< 0 to 23
    int Minute = 0;
    int Second = 0;

    bool operator==(const RDateTime&) const = default;
};

//! The current local date and time.
RDateTime LocalDateTimeNow();

//! One remembered set of conditions: the texts of the input controls, not converted numbers.
struct RHistory {
    //! 1 when remembered by the user's command, 0 when added as the main window closed.
    std::int32_t Remembered = 0;
    //! Temperature entry text, trimmed.
    std::string TemperatureText;
    //! Position in the temperature unit list: 0 degrees Celsius, 1 K.
    std::int32_t TemperatureUnit = 0;
    //! Pressure entry text, trimmed.
    std::string PressureText;
    //! Position in the pressure unit list: 0 Pa, 1 atm, 2 kgf/cm2.
    std::int32_t PressureUnit = 0;
    //! Amount cell texts by species, exactly as shown.
    PerSpecies<std::string> Amount;
    RDateTime Time;

    bool operator==(const RHistory&) const = default;
};

using RHistoryList = std::vector<RHistory>;

//! The input controls' state that the history remembers and restores.
struct RConditions {
    std::string PressureText;
    std::int32_t PressureUnit = 0;
    std::string TemperatureText;
    std::int32_t TemperatureUnit = 0;
    PerSpecies<std::string> Amount;

    bool operator==(const RConditions&) const = default;
};

//! Only the newest this many entries are written to the file.
inline constexpr std::size_t HistoryFileLimit = 100;

// The date and time of field 1 are written with the user's date and time separators
// (RSeparators::Date and ::Time); the file is UTF-8 text, so a separator outside ASCII is
// replaced by "/" or ":". A file is read whatever locale wrote it: the date and time with any
// of the separators locales use, the numbers with a decimal comma or point (RestoreConditions).

//! Reads history text (optional byte-order mark; CR LF, LF or CR line ends). Blank lines are
//! skipped; so is a malformed line (fewer than six fields, field 0, 3 or 5 not an integer, field
//! 1 not a date and time), keeping the other entries; *unreadLines, when given, counts those.
//! Missing amount fields read as "0", fields after the eighteenth are ignored. Field 1 is read
//! as year, month, day, hour, minute, second: the date's two separators the same one of the
//! given date separator, "/", "." and "-", the time's two the same one of the given time
//! separator, ":" and ".".
RHistoryList ReadHistoryText(std::string_view text, const RSeparators& separators,
                             std::size_t* unreadLines = nullptr);

//! Reads the file at path as ReadHistoryText; an empty list when there is none. Throws
//! FileError when it is there but cannot be opened or read (see ReadFileBytes).
RHistoryList LoadHistory(const std::filesystem::path& path, const RSeparators& separators,
                         std::size_t* unreadLines = nullptr);

//! Where KeepHistoryCopy keeps a copy of the history file path: path with ".bak" appended.
std::filesystem::path HistoryCopyPath(const std::filesystem::path& path);

//! Copies the history file at path (a link followed) to HistoryCopyPath(path), whatever its
//! size, before a history that could not be read whole is written over it. Something already at
//! the copy's path is removed first (a link itself, not what it leads to). Returns false when
//! path is not a regular file or the copy could not be made.
bool KeepHistoryCopy(const std::filesystem::path& path);

//! The file text of the newest HistoryFileLimit entries of list, oldest first: byte-order mark,
//! one line per entry ended by CR LF, 18 comma-separated fields. A field holding a character of
//! code 32 or below, a comma or a double quote is quoted with inner quotes doubled; the date and
//! time "yyyy/mm/dd hh:nn:ss" (with the given separators) is always quoted.
std::string WriteHistoryText(const RHistoryList& list, const RSeparators& separators);

//! Writes WriteHistoryText(list) to path as ReplaceFile does. Returns false, writing nothing,
//! when the file cannot be created or replaced; throws FileError when writing fails, leaving the
//! earlier file intact.
bool SaveHistory(const std::filesystem::path& path, const RHistoryList& list,
                 const RSeparators& separators);

//! Appends current to list unless it equals the last entry: pressure and temperature texts are
//! trimmed of blanks and control characters, amounts are taken untrimmed, texts compared
//! exactly; Remembered and Time take no part. Returns true when an entry was added.
bool AddHistory(RHistoryList& list, const RConditions& current, std::int32_t remembered,
                const RDateTime& now);

//! The texts and unit positions to put into the input controls for entry. A number text that
//! does not read with decimalSeparator but does with a decimal point or comma (an entry
//! remembered under another locale) gets decimalSeparator in place of that one. An amount that
//! is then not a non-negative number (the empty text included) becomes "0"; the other texts are
//! given as remembered.
RConditions RestoreConditions(const RHistory& entry, char decimalSeparator);

} // namespace keld
