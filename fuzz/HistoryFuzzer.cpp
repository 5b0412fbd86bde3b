// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target of the history.txt reader: ReadHistoryText with the usual separators and with
// another pair a user's locale may give. Every entry read carries a real date and time; what
// WriteHistoryText makes of the entries reads back to the same entries (the newest 100, which is
// all the file keeps), and writing those again gives the same text.
#include "fuzz/FuzzCheck.h"
#include "settings/History.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using keld::fuzz::Escaped;
using keld::fuzz::Fail;

std::string EntryText(const keld::RHistory& entry) {
    const keld::RDateTime& t = entry.Time;
    std::string text =
        std::to_string(entry.Remembered) + " | " + std::to_string(t.Year) + "-" +
        std::to_string(t.Month) + "-" + std::to_string(t.Day) + " " + std::to_string(t.Hour) + ":" +
        std::to_string(t.Minute) + ":" + std::to_string(t.Second) + " | \"" +
        Escaped(entry.PressureText) + "\" " + std::to_string(entry.PressureUnit) + " | \"" +
        Escaped(entry.TemperatureText) + "\" " + std::to_string(entry.TemperatureUnit) + " |";
    for (const std::string& amount : entry.Amount) {
        text += " \"" + Escaped(amount) + "\"";
    }
    return text;
}

bool IsRealTime(const keld::RDateTime& t) {
    const bool leap = (t.Year % 4 == 0 && t.Year % 100 != 0) || t.Year % 400 == 0;
    const int days[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return t.Year >= 1 && t.Year <= 9999 && t.Month >= 1 && t.Month <= 12 && t.Day >= 1 &&
           t.Day <= days[t.Month - 1] && t.Hour >= 0 && t.Hour <= 23 && t.Minute >= 0 &&
           t.Minute <= 59 && t.Second >= 0 && t.Second <= 59;
}

void CheckRoundTrip(std::string_view text, const keld::RSeparators& separators) {
    // Built only for a report: escaping every input would slow the run down.
    auto context = [&] {
        return std::string("separators '") + static_cast<char>(separators.Date) + "' '" +
               static_cast<char>(separators.Time) + "', text \"" + Escaped(text) + "\"";
    };
    const keld::RHistoryList list = keld::ReadHistoryText(text, separators);
    for (const keld::RHistory& entry : list) {
        if (!IsRealTime(entry.Time)) {
            Fail("every entry read has a real date and time",
                 context() + "\nentry: " + EntryText(entry));
        }
    }

    const std::string written = keld::WriteHistoryText(list, separators);
    const keld::RHistoryList again = keld::ReadHistoryText(written, separators);
    const std::size_t kept = std::min(list.size(), keld::HistoryFileLimit);
    const keld::RHistoryList expected(list.end() - static_cast<std::ptrdiff_t>(kept), list.end());
    if (again != expected) {
        std::string detail = context() + "\nwritten \"" + Escaped(written) + "\"";
        if (again.size() != expected.size()) {
            detail += "\nread back " + std::to_string(again.size()) + " entries of " +
                      std::to_string(expected.size());
        }
        for (std::size_t k = 0; k < std::min(again.size(), expected.size()); ++k) {
            if (again[k] != expected[k]) {
                detail += "\nentry " + std::to_string(k) + ": " + EntryText(expected[k]) +
                          "\nread back: " + EntryText(again[k]);
                break;
            }
        }
        Fail("written entries read back to the same entries", detail);
    }
    if (keld::WriteHistoryText(again, separators) != written) {
        Fail("entries read back are written to the same text", context());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = keld::fuzz::InputText(data, size);
    CheckRoundTrip(text, {.Date = u'/', .Time = u':'});
    CheckRoundTrip(text, {.Date = u'-', .Time = u'.'});
    return 0;
}
