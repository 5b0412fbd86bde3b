// SPDX-License-Identifier: GPL-3.0-or-later
// keld-calc --report: the window's report for the state of the command line, byte for byte,
// to a file through the atomic write or to the standard output; failures leave nothing behind.
#include "cli/KeldCalcCli.h"
#include "output/Report.h"
#include "tests/output/ReportCases.h"
#include "tests/support/KeldCalcRun.h"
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

std::vector<std::string> With(std::vector<std::string> args, const std::string& report) {
    args.push_back("--report");
    args.push_back(report);
    return args;
}

std::string Golden(const test::ReportCase& c) {
    return ReadBytes(std::filesystem::path(KELD_TEST_DATA_DIR) / c.GoldenFile);
}

TEST(KeldCalcReport, WritesTheGoldenReportToAFileAndToStdout) {
    for (const test::ReportCase& c : test::ReportCases) {
        SCOPED_TRACE(c.Name);
        TempFolder folder;
        const std::filesystem::path path = folder / "out.TXT";
        const test::Result toFile = test::Calc(With(c.KeldCalcArgs, path.string()));
        EXPECT_EQ(toFile.Status, ExitOk) << toFile.Err;
        EXPECT_EQ(toFile.Out, "");
        EXPECT_EQ(toFile.Err, "");
        EXPECT_EQ(ReadBytes(path), Golden(c));

        const test::Result toStdout = test::Calc(With(c.KeldCalcArgs, "-"));
        EXPECT_EQ(toStdout.Status, ExitOk) << toStdout.Err;
        EXPECT_EQ(toStdout.Out, Golden(c));
    }
}

#if !defined(_WIN32)
TEST(KeldCalcReport, FileThatCannotBeWrittenFailsAndLeavesNothing) {
    TempFolder folder;
    const std::filesystem::path earlier = folder / "earlier.TXT";
    WriteBytes(earlier, "earlier report");
    WriteBytes(folder / "plain", "x");
    const std::string message = "keld-calc: ファイル出力時にエラーが起こりました: ";

    for (const std::filesystem::path& path :
         {folder / "plain" / "out.TXT", folder / "gone" / "out.TXT"}) {
        SCOPED_TRACE(path.string());
        const test::Result run = test::Calc(With({"--defaults"}, path.string()));
        EXPECT_EQ(run.Status, ExitCalcFailed);
        EXPECT_TRUE(run.Err.starts_with(message)) << run.Err;
        EXPECT_EQ(run.Out, "");
    }
    {
        test::FileSizeLimit limit(100); // a full disk
        const test::Result run = test::Calc(With({"--defaults"}, earlier.string()));
        EXPECT_EQ(run.Status, ExitCalcFailed);
        EXPECT_TRUE(run.Err.starts_with(message)) << run.Err;
    }
    EXPECT_EQ(ReadBytes(earlier), "earlier report");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"earlier.TXT", "plain"}));
}
#endif

TEST(KeldCalcReport, FailedCalculationWritesNoReport) {
    TempFolder folder;
    const std::filesystem::path path = folder / "out.TXT";
    const test::Result run = test::Calc(With({"--defaults", "--pressure", "-1"}, path.string()));
    EXPECT_EQ(run.Status, ExitCalcFailed);
    EXPECT_EQ(run.Err, "keld-calc: 圧力あるいは絶対温度が負の値です\n");
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(KeldCalcReport, UsageErrors) {
    const struct {
        std::vector<std::string> Args;
        const char* Message;
    } cases[] = {
        {{"--report"}, "option --report needs a value"},
        {{"--json", "--report", "-"}, "--json and --report exclude each other"},
        {{"--report", "a", "--report=b"}, "option --report given twice"},
    };
    for (const auto& c : cases) {
        const test::Result run = test::Calc(c.Args);
        EXPECT_EQ(run.Status, ExitUsage);
        EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
    }
    EXPECT_NE(test::Calc({"--help"}).Out.find("--report FILE"), std::string::npos);
}

} // namespace
} // namespace keld
