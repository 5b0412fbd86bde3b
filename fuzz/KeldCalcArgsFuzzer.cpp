// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target of keld-calc's command line: the input is its arguments, one a line, run through
// RunKeldCalc with the output and the messages caught. Whatever the arguments, the run ends
// with status 0, 1 or 2; status 2 and 1 come with a message; the output holds no inf or nan
// that the arguments did not bring; what a run writes is UTF-8 when the arguments are, and a
// line that opens a JSON object is JSON. A sweep gives the same bytes when run again, whatever
// order its points were computed in on the cores.
//
// Nothing is written to a file: inputs that name a report file other than "-" or a settings
// file are passed over, and HOME leads nowhere, so that no user's settings are read. Sweeps of
// more than MaxPoints points are passed over too, to keep every run short.
#include "cli/KeldCalcCli.h"
#include "fuzz/FuzzCheck.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using keld::fuzz::Escaped;
using keld::fuzz::Fail;

constexpr std::int64_t MaxPoints = 1000;

std::vector<std::string> Arguments(std::string_view text) {
    std::vector<std::string> args;
    if (text.empty()) {
        return args;
    }
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        args.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) {
            return args;
        }
        start = end + 1;
    }
}

//! The number of points of a --sweep value when it ends in ":" and digits, whatever else it
//! holds (-1 when it does not): keld-calc takes the digits after the last of its two colons.
std::int64_t SweepPoints(std::string_view value) {
    const std::size_t colon = value.rfind(':');
    if (colon == std::string_view::npos || colon + 1 == value.size()) {
        return -1;
    }
    std::int64_t points = 0;
    for (char c : value.substr(colon + 1)) {
        if (c < '0' || c > '9') {
            return -1;
        }
        points = std::min<std::int64_t>(points * 10 + (c - '0'), MaxPoints + 1);
    }
    return points;
}

//! Whether the arguments may run here: no file named to write or to read, no long sweep. Every
//! argument that could be one of those options is looked at, whatever it turns out to be.
bool MayRun(const std::vector<std::string>& args) {
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string_view arg = args[k];
        const std::string_view next = k + 1 < args.size() ? std::string_view(args[k + 1]) : "";
        if (arg.starts_with("--config")) {
            return false;
        }
        if (arg.starts_with("--report") && arg != "--report=-" &&
            !(arg == "--report" && next == "-")) {
            return false;
        }
        if (arg == "--sweep" && SweepPoints(next) > MaxPoints) {
            return false;
        }
        if (arg.starts_with("--sweep=") && SweepPoints(arg.substr(8)) > MaxPoints) {
            return false;
        }
    }
    return true;
}

std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t k) {
        return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u;
    };
    const unsigned lead = byte(at);
    const auto continuation = [&](std::size_t k) { return (byte(k) & 0xC0) == 0x80; };
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return continuation(at + 1) ? 2 : 0;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned second = byte(at + 1);
        const bool overlong = lead == 0xE0 && second < 0xA0;
        const bool surrogate = lead == 0xED && second >= 0xA0;
        return continuation(at + 1) && continuation(at + 2) && !overlong && !surrogate ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned second = byte(at + 1);
        const bool overlong = lead == 0xF0 && second < 0x90;
        const bool beyond = lead == 0xF4 && second >= 0x90;
        return continuation(at + 1) && continuation(at + 2) && continuation(at + 3) && !overlong &&
                       !beyond
                   ? 4
                   : 0;
    }
    return 0;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, at);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

// ---- JSON ---------------------------------------------------------------------------------

//! A strict reader of one JSON value (RFC 8259) that only says whether the text is one.
class JsonCheck {
public:
    explicit JsonCheck(std::string_view text)
        : text_(text) {}

    bool IsOneValue() {
        SkipBlanks();
        if (!Value(0)) {
            return false;
        }
        SkipBlanks();
        return at_ == text_.size();
    }

private:
    static constexpr int MaxDepth = 64;

    char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
    bool Take(char c) {
        if (Peek() != c) {
            return false;
        }
        ++at_;
        return true;
    }
    void SkipBlanks() {
        while (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r') {
            ++at_;
        }
    }
    bool Word(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) {
            return false;
        }
        at_ += word.size();
        return true;
    }
    bool Digits() {
        const std::size_t start = at_;
        while (Peek() >= '0' && Peek() <= '9') {
            ++at_;
        }
        return at_ > start;
    }
    bool Number() {
        Take('-');
        if (!Take('0') && !(Peek() >= '1' && Peek() <= '9' && Digits())) {
            return false;
        }
        if (Take('.') && !Digits()) {
            return false;
        }
        if (Take('e') || Take('E')) {
            if (!Take('+')) {
                Take('-');
            }
            return Digits();
        }
        return true;
    }
    bool String() {
        if (!Take('"')) {
            return false;
        }
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') {
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20) {
                return false;
            }
            if (c != '\\') {
                continue;
            }
            const char escaped = Peek();
            ++at_;
            if (escaped == 'u') {
                for (int k = 0; k < 4; ++k, ++at_) {
                    const char h = Peek();
                    if (!((h >= '0' && h <= '9') || (h >= 'a' && h <= 'f') ||
                          (h >= 'A' && h <= 'F'))) {
                        return false;
                    }
                }
            } else if (std::string_view("\"\\/bfnrt").find(escaped) == std::string_view::npos ||
                       escaped == '\0') {
                return false;
            }
        }
        return false;
    }
    template <typename Member> bool Sequence(char close, Member member) {
        SkipBlanks();
        if (Take(close)) {
            return true;
        }
        do {
            SkipBlanks();
            if (!member()) {
                return false;
            }
            SkipBlanks();
        } while (Take(','));
        return Take(close);
    }
    bool Value(int depth) {
        if (depth > MaxDepth) {
            return false;
        }
        switch (Peek()) {
        case '{':
            ++at_;
            return Sequence('}', [&] {
                if (!String()) {
                    return false;
                }
                SkipBlanks();
                if (!Take(':')) {
                    return false;
                }
                SkipBlanks();
                return Value(depth + 1);
            });
        case '[':
            ++at_;
            return Sequence(']', [&] { return Value(depth + 1); });
        case '"':
            return String();
        case 't':
            return Word("true");
        case 'f':
            return Word("false");
        case 'n':
            return Word("null");
        default:
            return Number();
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// ---- the properties -----------------------------------------------------------------------

//! The words (runs of ASCII letters) of text, in lower case.
std::set<std::string> LowerWords(std::string_view text) {
    std::set<std::string> words;
    std::string word;
    for (std::size_t k = 0; k <= text.size(); ++k) {
        const char c = k < text.size() ? text[k] : ' ';
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            word += static_cast<char>(c | 0x20);
        } else if (!word.empty()) {
            words.insert(word);
            word.clear();
        }
    }
    return words;
}

struct Run {
    int Status = -1;
    std::string Out;
    std::string Err;
};

Run RunArgs(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    Run run;
    run.Status = keld::RunKeldCalc(args, out, err);
    run.Out = out.str();
    run.Err = err.str();
    return run;
}

void Check(const std::vector<std::string>& args) {
    const Run run = RunArgs(args);
    auto context = [&] {
        std::string text = "arguments:";
        for (const std::string& arg : args) {
            text += " \"" + Escaped(arg) + "\"";
        }
        return text + "\nstatus " + std::to_string(run.Status) + "\nout: \"" +
               Escaped(run.Out.substr(0, 2000)) + "\"\nerr: \"" + Escaped(run.Err) + "\"";
    };
    if (run.Status < 0 || run.Status > 2) {
        Fail("the exit status is 0, 1 or 2", context());
    }
    if (run.Status != 0 && (!run.Err.starts_with("keld-calc: ") || !run.Err.ends_with("\n"))) {
        Fail("a failed run says why in lines that start with keld-calc:", context());
    }

    std::string allArgs;
    for (const std::string& arg : args) {
        allArgs += arg + "\n";
    }
    const std::set<std::string> given = LowerWords(allArgs);
    for (const std::string* text : {&run.Out, &run.Err}) {
        for (const std::string& word : LowerWords(*text)) {
            if ((word == "inf" || word == "infinity" || word == "nan") && !given.contains(word)) {
                Fail("no inf or nan is shown", "word \"" + word + "\"\n" + context());
            }
        }
    }
    if (IsUtf8(allArgs) && (!IsUtf8(run.Out) || !IsUtf8(run.Err))) {
        Fail("what a run writes is UTF-8 when its arguments are", context());
    }

    for (std::size_t start = 0; start < run.Out.size();) {
        const std::size_t end = std::min(run.Out.find('\n', start), run.Out.size());
        const std::string_view line = std::string_view(run.Out).substr(start, end - start);
        if (line.starts_with('{') && !JsonCheck(line).IsOneValue()) {
            Fail("a line that opens a JSON object is JSON",
                 "line \"" + Escaped(line) + "\"\n" + context());
        }
        start = end + 1;
    }

    const bool sweep = std::any_of(args.begin(), args.end(), [](const std::string& arg) {
        return arg == "--sweep" || arg.starts_with("--sweep=");
    });
    if (sweep) {
        const Run again = RunArgs(args);
        if (again.Status != run.Status || again.Out != run.Out || again.Err != run.Err) {
            Fail("a sweep run again gives the same bytes",
                 context() + "\nagain: status " + std::to_string(again.Status) + "\nout: \"" +
                     Escaped(again.Out.substr(0, 2000)) + "\"");
        }
    }
}

//! No settings of the user running the fuzzer: the documents folder is looked for under a
//! home folder that does not exist. Windows finds it through the system instead, where the
//! settings file of a test run's prefix does not exist either.
bool LeaveTheUsersFilesAlone() {
#if !defined(_WIN32)
    ::setenv("HOME", "/nonexistent/keld-fuzz-home", 1);
    ::unsetenv("XDG_CONFIG_HOME");
#endif
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool isolated = LeaveTheUsersFilesAlone();
    (void)isolated;
    const std::vector<std::string> args = Arguments(keld::fuzz::InputText(data, size));
    if (MayRun(args)) {
        Check(args);
    }
    return 0;
}
