// SPDX-License-Identifier: GPL-3.0-or-later
// The text report: its bytes against golden files, the layout rules that the golden files hold
// (byte-order mark, CR LF, the two lone LF, widths), its file name, and the atomic write that
// leaves an earlier report untouched when writing fails and says why a file cannot be created.
#include "output/Report.h"

#include "cli/KeldCalcCli.h"
#include "driver/CalcDriver.h"
#include "engine/KeldError.h"
#include "platform/TextFile.h"
#include "tests/output/ReportCases.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>
#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace keld {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

std::vector<std::string> SplitCrLf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

// Each case's report with the notes of its state; where they add lines, the report without
// them (a caller that passes none) is the earlier one, and the notes are lines of their own
// before the closing asterisks. A standard state within range has no notes.
TEST(Report, MatchesTheGoldenFiles) {
    for (const test::ReportCase& c : test::ReportCases) {
        SCOPED_TRACE(c.Name);
        const std::string golden =
            ReadBytes(std::filesystem::path(KELD_TEST_DATA_DIR) / c.GoldenFile);
        ASSERT_FALSE(golden.empty());
        const test::ReportRun run = test::ReportRunOf(c);
        EXPECT_EQ(ReportText(run.State, Language::Japanese, run.Notes), golden);
        const bool noted = c.Data == DataSet::Wide || !run.Notes.OutsideRange.empty();
        EXPECT_EQ(noted, c.PlainGoldenFile != nullptr || c.Data == DataSet::Wide);
        if (!noted) {
            continue;
        }
        const std::string plain = ReportText(run.State);
        EXPECT_NE(plain, golden);
        const std::size_t end = plain.find("\n*****");
        ASSERT_NE(end, std::string::npos);
        EXPECT_TRUE(golden.starts_with(plain.substr(0, end))) << golden;
        EXPECT_TRUE(golden.ends_with(plain.substr(end))) << golden;
        if (c.PlainGoldenFile) {
            EXPECT_EQ(plain,
                      ReadBytes(std::filesystem::path(KELD_TEST_DATA_DIR) / c.PlainGoldenFile));
        }
    }
}

// The notes in English: the data set's line and the warning with the keys, each ended by CR LF
// after the mixture values.
TEST(Report, NotesInEnglish) {
    const test::ReportRun run = test::ReportRunOf(test::ReportCases[2]);
    const ReportNotes notes = {DataSet::Wide, run.Notes.OutsideRange};
    const std::vector<std::string> lines =
        SplitCrLf(ReportText(run.State, Language::English, notes));
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_TRUE(lines[17].starts_with("Enthalpy")) << lines[17];
    EXPECT_EQ(lines[18], "Property data: wide range");
    EXPECT_EQ(lines[19], "Temperature outside the range of a correlation (conductivity:N2, "
                         "conductivity:CO2)");
    EXPECT_EQ(lines[20], "\n" + std::string(50, '*'));
    EXPECT_EQ(ReportText(run.State, Language::English, {}),
              ReportText(run.State, Language::English));
}

TEST(Report, Layout) {
    const std::string text = ReportText(test::ReportState(test::ReportCases[0]));
    EXPECT_TRUE(text.starts_with("\xEF\xBB\xBF圧力  1.01325E+05[Pa]    温度  2.50000E+01[℃]\r\n"));
    const std::vector<std::string> lines = SplitCrLf(text);
    ASSERT_EQ(lines.size(), 20u) << "19 lines, each ended by CR LF";
    EXPECT_EQ(lines[19], "");
    EXPECT_EQ(lines[2], "H2      0.00000E+00    O2      2.10000E-01");
    EXPECT_EQ(lines[7], "n-C4H10 0.00000E+00    i-C4H10 0.00000E+00");
    EXPECT_EQ(lines[8], "\n----- 混合ガスの物性値 ------------------");
    EXPECT_EQ(lines[18], "\n" + std::string(50, '*'));
    // Viscosity, kinematic viscosity and conductivity: the report's order, not the panel's.
    EXPECT_TRUE(lines[12].starts_with("粘性係数  ")) << lines[12];
    EXPECT_TRUE(lines[13].starts_with("動粘性係数")) << lines[13];
    EXPECT_TRUE(lines[14].starts_with("熱伝導率  ")) << lines[14];
    EXPECT_EQ(text.find("ガス定数"), std::string::npos);
    // No LF other than those of CR LF and the two lone ones.
    std::size_t bare = 0;
    for (std::size_t k = 0; k < text.size(); ++k)
        bare += text[k] == '\n' && (k == 0 || text[k - 1] != '\r');
    EXPECT_EQ(bare, 2u);
}

TEST(Report, InEnglish) {
    const test::ReportCase& air = test::ReportCases[0];
    const std::string text = ReportText(test::ReportState(air), Language::English);
    EXPECT_EQ(text, ReadBytes(std::filesystem::path(KELD_TEST_DATA_DIR) / "report_air_en.txt"));
    // The Japanese layout with English captions: each mixture value, 12 columns wide, after the
    // widest caption ("Kin. viscosity", 14 columns), so that the units line up.
    const std::vector<std::string> lines = SplitCrLf(text);
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[8], "\n----- Properties of the mixture ---------");
    for (std::size_t k = 9; k < 18; ++k)
        EXPECT_EQ(lines[k].find('['), 14u + 12u) << lines[k];
}

TEST(Report, FileNameOfTheMoment) {
    const struct {
        RDateTime Now;
        const char* Name;
    } cases[] = {
        {{2024, 1, 31, 23, 59, 59}, "Keld_20240131235959.TXT"},
        {{2025, 3, 4, 5, 6, 7}, "Keld_20250304050607.TXT"},
        {{2000, 12, 1, 0, 0, 0}, "Keld_20001201000000.TXT"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReportFileName(c.Now), c.Name);
}

std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Report, SaveReplacesAWholeFile) {
    TempFolder folder;
    const std::filesystem::path path = folder / "Keld_20240131235959.TXT";
    WriteBytes(path, std::string(5000, 'x')); // longer than a report: nothing of it may stay
    const PropertyState second = test::ReportState(test::ReportCases[1]);
    ASSERT_TRUE(SaveReport(path, second));
    EXPECT_EQ(ReadBytes(path), ReportText(second));
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"Keld_20240131235959.TXT"});
}

#if !defined(_WIN32)
TEST(Report, FailedSaveKeepsTheEarlierFileAndLeavesNoTemporaryFile) {
    TempFolder folder;
    const std::filesystem::path path = folder / "report.TXT";
    const std::string earlier = ReportText(test::ReportState(test::ReportCases[0]));
    WriteBytes(path, earlier);
    const PropertyState state = test::ReportState(test::ReportCases[1]);

    // Each refusal names the file and says why.
    std::filesystem::create_directory(folder / "taken");
    const struct {
        const char* Name;
        std::filesystem::path Path;
        const char* Reason;
    } refused[] = {
        {"the folder is a regular file: nothing can be created there, even by root",
         folder / "report.TXT" / "x.TXT", "a part of its path is not a folder"},
        {"a missing folder", folder / "gone" / "x.TXT", "the folder does not exist"},
        {"the name is taken by a folder", folder / "taken", "it is a folder"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.Name);
        std::string message;
        try {
            SaveReport(c.Path, state);
        } catch (const FileError& e) {
            message = e.what();
        }
        EXPECT_EQ(message, "the file '" + c.Path.string() + "' cannot be created: " + c.Reason);
    }
    // Writing stops half way, as on a full disk.
    {
        test::FileSizeLimit limit(100);
        EXPECT_THROW(SaveReport(path, state), FileError);
    }
    EXPECT_EQ(ReadBytes(path), earlier);
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"report.TXT", "taken"}));
}
#endif

struct CalcRun {
    int Status = -1;
    std::string Out, Err;
};

CalcRun KeldCalcReport(const std::string& file) {
    std::ostringstream out, err;
    CalcRun run;
    run.Status = RunKeldCalc({"--defaults", "--report", file}, out, err);
    run.Out = out.str();
    run.Err = err.str();
    return run;
}

std::string Repeated(std::string_view text, int count) {
    std::string repeated;
    for (int k = 0; k < count; ++k)
        repeated += text;
    return repeated;
}

// Report names as long as a file system takes them: 255 bytes, and 82 Japanese characters of
// three bytes each.
TEST(Report, LongestNamesAreWritten) {
    const test::ReportCase& air = test::ReportCases[0];
    const std::string golden =
        ReadBytes(std::filesystem::path(KELD_TEST_DATA_DIR) / air.GoldenFile);
    for (const std::string& name : {std::string(251, 'k') + ".TXT", Repeated("報", 82)}) {
        SCOPED_TRACE(name.size());
        TempFolder folder;
        const std::filesystem::path path = folder.Path() / PathFromUtf8(name);
        EXPECT_TRUE(SaveReport(path, test::ReportState(air)));
        EXPECT_EQ(ReadBytes(path), golden);
        const CalcRun run = KeldCalcReport(PathText(path));
        EXPECT_EQ(run.Status, ExitOk);
        EXPECT_EQ(run.Err, "");
        EXPECT_EQ(ReadBytes(path), golden);
        EXPECT_EQ(Names(folder.Path()).size(), 1u);
    }
}

#if !defined(_WIN32)
// keld-calc --report says why a report cannot be written, after the message it always gave.
TEST(Report, KeldCalcSaysWhyAReportCannotBeCreated) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "dir");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    WriteBytes(folder / "readonly.TXT", "earlier report");
    ASSERT_EQ(::chmod((folder / "readonly.TXT").c_str(), 0444), 0);
    std::filesystem::create_symlink(folder / "gone" / "report.TXT", folder / "dangling.TXT");
    const struct {
        const char* Name;
        std::filesystem::path Path;
        const char* Reason;
    } cases[] = {
        {"a folder", folder / "dir", "it is a folder"},
        {"a pipe", folder / "fifo", "it is a pipe, not a regular file"},
        {"a name of 256 bytes", folder / (std::string(252, 'k') + ".TXT"), "the name is too long"},
        {"a read-only file", folder / "readonly.TXT", "the file is read-only"},
        {"a link to a missing folder", folder / "dangling.TXT", "the link leads nowhere"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const CalcRun run = KeldCalcReport(c.Path.string());
        EXPECT_EQ(run.Status, ExitCalcFailed);
        EXPECT_EQ(run.Err, "keld-calc: ファイル出力時にエラーが起こりました: the file '" +
                               c.Path.string() + "' cannot be created: " + c.Reason + "\n");
        EXPECT_EQ(run.Out, "");
    }
    EXPECT_EQ(ReadBytes(folder / "readonly.TXT"), "earlier report");
    EXPECT_EQ(Names(folder.Path()),
              (std::vector<std::string>{"dangling.TXT", "dir", "fifo", "readonly.TXT"}));
}

// Root writes a report into a shared folder (1777, as /tmp) where another user has put a link
// at the report's name: the file the link leads to is not replaced.
TEST(Report, KeldCalcFollowsNoLinkOfAnotherUserInASharedFolder) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "a link of another user can only be made by root";
    TempFolder folder;
    const std::filesystem::path shared = folder / "shared";
    std::filesystem::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const std::filesystem::path victim = folder / "victim";
    WriteBytes(victim, "precious");
    ASSERT_EQ(::chmod(victim.c_str(), 0600), 0);
    const std::filesystem::path link = shared / "report.TXT";
    std::filesystem::create_symlink(victim, link);
    ASSERT_EQ(::lchown(link.c_str(), 65534, gid_t(-1)), 0);

    const CalcRun run = KeldCalcReport(link.string());
    EXPECT_EQ(run.Status, ExitCalcFailed);
    EXPECT_EQ(run.Err, "keld-calc: ファイル出力時にエラーが起こりました: the file '" +
                           link.string() + "' cannot be created: the link '" + link.string() +
                           "' in the shared folder '" + shared.string() +
                           "' belongs to another user and is not followed\n");
    EXPECT_EQ(ReadBytes(victim), "precious");

    // The same link made by root itself is followed.
    ASSERT_EQ(::lchown(link.c_str(), 0, gid_t(-1)), 0);
    EXPECT_EQ(KeldCalcReport(link.string()).Status, ExitOk);
    EXPECT_EQ(ReadBytes(victim), ReportText(test::ReportState(test::ReportCases[0])));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
}
#endif

} // namespace
} // namespace keld
