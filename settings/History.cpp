// SPDX-License-Identifier: GPL-3.0-or-later
// history.txt and the adding and restoring rules of the condition history.
#include "settings/History.h"

#include "engine/BlankText.h"
#include "engine/NumberText.h"
#include "platform/TextFile.h"

#include <cstdio>
#include <ctime>
#include <iterator>
#include <system_error>

namespace keld {

namespace {

constexpr int FieldCount = 18;
constexpr int FirstAmountField = 6;

//! separator as a byte of the UTF-8 file, fallback when it is outside ASCII.
char FileSeparator(char16_t separator, char fallback) {
    return separator < 128 ? static_cast<char>(separator) : fallback;
}

//! Splits one line into fields: blanks and control characters around a field are skipped, a
//! quoted field runs to its closing quote ("" standing for one quote), a bare field ends at a
//! comma or a blank, and a comma that ends the line adds an empty last field.
std::vector<std::string> SplitFields(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    const std::size_t n = line.size();
    auto skipSpace = [&] {
        while (i < n && IsBlank(line[i])) {
            ++i;
        }
    };
    skipSpace();
    while (i < n) {
        std::string field;
        if (line[i] == '"') {
            ++i;
            while (i < n) {
                if (line[i] == '"') {
                    if (i + 1 < n && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
        } else {
            std::size_t start = i;
            while (i < n && !IsBlank(line[i]) && line[i] != ',') {
                ++i;
            }
            field.assign(line.substr(start, i - start));
        }
        fields.push_back(std::move(field));
        skipSpace();
        if (i < n && line[i] == ',') {
            if (i + 1 == n) {
                fields.emplace_back();
            }
            ++i;
            skipSpace();
        }
    }
    return fields;
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : Days[month - 1];
}

//! Reads an unsigned number of 1 to maxDigits digits at text[i].
bool ReadPart(std::string_view text, std::size_t& i, int maxDigits, int& value) {
    int digits = 0;
    value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < maxDigits) {
        value = value * 10 + (text[i] - '0');
        ++i;
        ++digits;
    }
    return digits > 0;
}

//! Reads at text[i] one of the characters of separators, which must be the same as separator
//! when that is not 0; the character read becomes separator.
bool ExpectOneOf(std::string_view text, std::size_t& i, std::string_view separators,
                 char& separator) {
    if (i >= text.size() || separators.find(text[i]) == std::string_view::npos ||
        (separator != 0 && text[i] != separator)) {
        return false;
    }
    separator = text[i++];
    return true;
}

//! Reads "year<d>month<d>day hour<t>minute<t>second", each <d> the same one of dateSeparators,
//! each <t> the same one of timeSeparators.
bool ParseDateTime(std::string_view text, std::string_view dateSeparators,
                   std::string_view timeSeparators, RDateTime& time) {
    RDateTime t;
    std::size_t i = 0;
    char date = 0;
    char clock = 0;
    if (!ReadPart(text, i, 4, t.Year) || !ExpectOneOf(text, i, dateSeparators, date) ||
        !ReadPart(text, i, 2, t.Month) || !ExpectOneOf(text, i, dateSeparators, date) ||
        !ReadPart(text, i, 2, t.Day)) {
        return false;
    }
    std::size_t blanks = i;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    if (i == blanks || !ReadPart(text, i, 2, t.Hour) ||
        !ExpectOneOf(text, i, timeSeparators, clock) || !ReadPart(text, i, 2, t.Minute) ||
        !ExpectOneOf(text, i, timeSeparators, clock) || !ReadPart(text, i, 2, t.Second) ||
        i != text.size()) {
        return false;
    }
    if (t.Year < 1 || t.Month < 1 || t.Month > 12 || t.Day < 1 ||
        t.Day > DaysInMonth(t.Year, t.Month) || t.Hour > 23 || t.Minute > 59 || t.Second > 59) {
        return false;
    }
    time = t;
    return true;
}

bool ParseEntry(std::string_view line, const RSeparators& separators, RHistory& entry) {
    std::vector<std::string> fields = SplitFields(line);
    if (fields.size() < FirstAmountField) {
        return false;
    }
    RHistory e;
    if (!TryParseInteger(fields[0], e.Remembered) || !TryParseInteger(fields[3], e.PressureUnit) ||
        !TryParseInteger(fields[5], e.TemperatureUnit)) {
        return false;
    }
    // The user's separators first, then those any other locale may have written.
    const char dateSeparators[] = {FileSeparator(separators.Date, '/'), '/', '.', '-'};
    const char timeSeparators[] = {FileSeparator(separators.Time, ':'), ':', '.'};
    if (!ParseDateTime(fields[1], std::string_view(dateSeparators, std::size(dateSeparators)),
                       std::string_view(timeSeparators, std::size(timeSeparators)), e.Time)) {
        return false;
    }
    e.PressureText = fields[2];
    e.TemperatureText = fields[4];
    for (int k = 0; k < SpeciesCount; ++k) {
        std::size_t field = static_cast<std::size_t>(FirstAmountField + k);
        e.Amount[k] = field < fields.size() ? fields[field] : "0";
    }
    entry = std::move(e);
    return true;
}

std::string DateTimeText(const RDateTime& t, const RSeparators& separators) {
    const char date = FileSeparator(separators.Date, '/');
    const char time = FileSeparator(separators.Time, ':');
    char text[64];
    std::snprintf(text, sizeof text, "%04d%c%02d%c%02d %02d%c%02d%c%02d", t.Year, date, t.Month,
                  date, t.Day, t.Hour, time, t.Minute, time, t.Second);
    return text;
}

} // namespace

RDateTime LocalDateTimeNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

RHistoryList ReadHistoryText(std::string_view text, const RSeparators& separators,
                             std::size_t* unreadLines) {
    RHistoryList list;
    std::size_t unread = 0;
    // A file that an editor saved with a second byte-order mark before ours: SplitLines skips
    // the last of them, the first line is read after them all.
    while (text.starts_with(Utf8ByteOrderMark) &&
           text.substr(Utf8ByteOrderMark.size()).starts_with(Utf8ByteOrderMark)) {
        text.remove_prefix(Utf8ByteOrderMark.size());
    }
    for (std::string_view line : SplitLines(text)) {
        if (IsBlankText(line, Blanks::WhiteSpaceAndControls)) {
            continue;
        }
        RHistory entry;
        if (ParseEntry(line, separators, entry)) {
            list.push_back(std::move(entry));
        } else {
            ++unread;
        }
    }
    if (unreadLines) {
        *unreadLines = unread;
    }
    return list;
}

RHistoryList LoadHistory(const std::filesystem::path& path, const RSeparators& separators,
                         std::size_t* unreadLines) {
    if (unreadLines) {
        *unreadLines = 0;
    }
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) {
        return {};
    }
    return ReadHistoryText(bytes, separators, unreadLines);
}

std::filesystem::path HistoryCopyPath(const std::filesystem::path& path) {
    std::filesystem::path copy = path;
    copy += ".bak";
    return copy;
}

bool KeepHistoryCopy(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return false;
    }
    const std::filesystem::path copy = HistoryCopyPath(path);
    // A new file: nothing already at its name (a link left there) is written through.
    std::filesystem::remove(copy, error);
    return std::filesystem::copy_file(path, copy, std::filesystem::copy_options::none, error) &&
           !error;
}

std::string WriteHistoryText(const RHistoryList& list, const RSeparators& separators) {
    std::string text(Utf8ByteOrderMark);
    std::size_t first = list.size() > HistoryFileLimit ? list.size() - HistoryFileLimit : 0;
    for (std::size_t i = first; i < list.size(); ++i) {
        const RHistory& entry = list[i];
        text += std::to_string(entry.Remembered);
        text += ',' + QuoteCsvField(DateTimeText(entry.Time, separators));
        text += ',' + CsvFieldText(entry.PressureText);
        text += ',' + std::to_string(entry.PressureUnit);
        text += ',' + CsvFieldText(entry.TemperatureText);
        text += ',' + std::to_string(entry.TemperatureUnit);
        for (const std::string& amount : entry.Amount) {
            text += ',' + CsvFieldText(amount);
        }
        text += "\r\n";
    }
    return text;
}

bool SaveHistory(const std::filesystem::path& path, const RHistoryList& list,
                 const RSeparators& separators) {
    return ReplaceFile(path, WriteHistoryText(list, separators));
}

bool AddHistory(RHistoryList& list, const RConditions& current, std::int32_t remembered,
                const RDateTime& now) {
    std::string_view pressure = TrimBlanks(current.PressureText, Blanks::WhiteSpaceAndControls);
    std::string_view temperature =
        TrimBlanks(current.TemperatureText, Blanks::WhiteSpaceAndControls);
    if (!list.empty()) {
        const RHistory& last = list.back();
        if (last.PressureText == pressure && last.PressureUnit == current.PressureUnit &&
            last.TemperatureText == temperature &&
            last.TemperatureUnit == current.TemperatureUnit && last.Amount == current.Amount) {
            return false;
        }
        // The last entry as the window shows it when restored under either decimal separator
        // (remembered under the other locale): the same conditions, not a new entry.
        RConditions trimmed = current;
        trimmed.PressureText = pressure;
        trimmed.TemperatureText = temperature;
        for (const char separator : {'.', ','}) {
            if (RestoreConditions(last, separator) == trimmed) {
                return false;
            }
        }
    }
    RHistory entry;
    entry.Remembered = remembered;
    entry.Time = now;
    entry.PressureText = pressure;
    entry.PressureUnit = current.PressureUnit;
    entry.TemperatureText = temperature;
    entry.TemperatureUnit = current.TemperatureUnit;
    entry.Amount = current.Amount;
    list.push_back(std::move(entry));
    return true;
}

namespace {

//! The separator a remembered number text reads with: decimalSeparator, else a decimal point or
//! comma (written under another locale); 0 when it is not a number with any of them.
char NumberSeparator(const std::string& text, char decimalSeparator, double& value) {
    for (char separator : {decimalSeparator, '.', ','}) {
        if (TryParseNumber(text, separator, value)) {
            return separator;
        }
    }
    return 0;
}

//! A remembered number text in the user's locale: a text written with another decimal separator
//! under another locale gets the user's one, so that it calculates here too; full-width digits
//! and separators (as an input method types them) are then given in their ASCII form. Any other
//! text is given as remembered.
std::string LocalNumberText(const std::string& text, char decimalSeparator) {
    double value = 0.0;
    const char separator = NumberSeparator(text, decimalSeparator, value);
    if (separator == 0 || separator == decimalSeparator) {
        return text;
    }
    std::string local;
    if (!AsciiNumberText(text, local)) {
        return text;
    }
    for (char& c : local) {
        if (c == separator) {
            c = decimalSeparator;
        }
    }
    return local;
}

} // namespace

RConditions RestoreConditions(const RHistory& entry, char decimalSeparator) {
    RConditions conditions;
    conditions.PressureText = LocalNumberText(entry.PressureText, decimalSeparator);
    conditions.PressureUnit = entry.PressureUnit;
    conditions.TemperatureText = LocalNumberText(entry.TemperatureText, decimalSeparator);
    conditions.TemperatureUnit = entry.TemperatureUnit;
    for (int k = 0; k < SpeciesCount; ++k) {
        double amount = 0.0;
        bool valid =
            NumberSeparator(entry.Amount[k], decimalSeparator, amount) != 0 && amount >= 0.0;
        conditions.Amount[k] = valid ? LocalNumberText(entry.Amount[k], decimalSeparator) : "0";
    }
    return conditions;
}

} // namespace keld
