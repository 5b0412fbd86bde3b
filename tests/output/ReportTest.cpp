// The text report: its bytes against golden files, the layout rules that the golden files hold
// (byte-order mark, CR LF, the two lone LF, widths), its file name, and the atomic write that
// leaves an earlier report untouched when writing fails.
#include "output/Report.h"

#include "driver/CalcDriver.h"
#include "engine/KeldError.h"
#include "tests/output/ReportCases.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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
                         "enthalpy:CO2, conductivity:CO2, conductivity:H2O, viscosity:H2O)");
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

    // The folder of the file is a regular file: nothing can be created there, even by root.
    EXPECT_FALSE(SaveReport(folder / "report.TXT" / "x.TXT", state));
    // A missing folder.
    EXPECT_FALSE(SaveReport(folder / "gone" / "x.TXT", state));
    // The name is taken by a folder.
    std::filesystem::create_directory(folder / "taken");
    EXPECT_FALSE(SaveReport(folder / "taken", state));
    // Writing stops half way, as on a full disk.
    {
        test::FileSizeLimit limit(100);
        EXPECT_THROW(SaveReport(path, state), FileError);
    }
    EXPECT_EQ(ReadBytes(path), earlier);
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"report.TXT", "taken"}));
}
#endif

} // namespace
} // namespace keld
