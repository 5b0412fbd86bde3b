// SPDX-License-Identifier: GPL-3.0-or-later
// keld-calc's exact output: the real binary run on a table of representative command lines, its
// standard output and error output compared byte for byte with the files in data/. A change of
// any character, space or line end of the text or JSON output shows here.
#include "tests/support/KeldCalcProcess.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace keld {
namespace {

const std::filesystem::path DataDir = KELD_TEST_DATA_DIR;

struct GoldenCase {
    const char* Name; //!< data/keld-calc-<Name>.txt holds the standard output
    std::vector<std::string> Args;
    int Status;
    bool ErrOutput; //!< data/keld-calc-<Name>.err.txt holds the error output; else it is empty
    const char* Language = "ja_JP.UTF-8"; //!< LANG
};

TEST(KeldCalc, OutputMatchesTheGoldenFiles) {
    const std::string customConfig = (DataDir / "custom-formats-config.txt").string();
    const GoldenCase cases[] = {
        {"start-conditions", {"--defaults"}, 0, false},
        {"wet-mixture", {"--defaults", "N2=96", "H2O=4"}, 0, false},
        {"other-units",
         {"--defaults", "--pressure", "1.2", "--pressure-unit", "kgf/cm2", "--temperature", "400",
          "--temperature-unit", "K", "CH4=1", "C2H6=0.1", "CO2=0.05"},
         0,
         false},
        {"not-a-number", {"--defaults", "--pressure", "abc"}, 1, true},
        {"no-gas", {"--defaults", "H2=0"}, 1, true},
        {"mixing-failed",
         {"--defaults", "--temperature", "30", "--temperature-unit", "K"},
         1,
         true},
        {"custom-formats",
         {"--config", customConfig, "--temperature", "100", "H2=1", "CH3OH=2", "N2=5", "C3H8=0.5"},
         0,
         true},
        {"json-start-conditions", {"--defaults", "--json"}, 0, false},
        {"json-wet-mixture", {"--defaults", "--json", "N2=96", "H2O=4"}, 0, false},
        {"json-not-a-number", {"--defaults", "--json", "--pressure", "abc"}, 1, true},
        {"json-arithmetic-fault", {"--defaults", "--json", "H2=1e308", "O2=1e308"}, 1, true},
        {"en-wet-mixture", {"--defaults", "N2=96", "H2O=4"}, 0, false, "C.UTF-8"},
        {"en-no-gas", {"--defaults", "H2=0"}, 1, true, "C.UTF-8"},
        {"en-flow",
         {"flow", "--defaults", "--flow", "1", "--flow-unit", "kg/s", "--shape", "annulus",
          "--size", "50,20", "--size-unit", "mm"},
         0,
         false,
         "C.UTF-8"},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string stem = std::string("keld-calc-") + c.Name;
        const std::string expectedOut = test::ReadBytes(DataDir / (stem + ".txt"));
        ASSERT_FALSE(expectedOut.empty()) << "missing golden file " << stem << ".txt";
        const std::string expectedErr =
            c.ErrOutput ? test::ReadBytes(DataDir / (stem + ".err.txt")) : std::string();
        ASSERT_EQ(c.ErrOutput, !expectedErr.empty()) << "golden file " << stem << ".err.txt";

        const test::ProgramRun run = test::RunKeldCalcProcess(c.Args, c.Language);
        EXPECT_EQ(run.Signal, 0) << run;
        EXPECT_EQ(run.Status, c.Status);
        EXPECT_EQ(run.Out, expectedOut);
        EXPECT_EQ(run.Err, expectedErr);
    }
}

// The status member of a JSON line, and the line with that member's text taken out.
std::pair<std::string, std::string> SplitStatus(const std::string& json) {
    const std::string key = "\"status\":\"";
    const std::size_t start = json.find(key);
    if (start == std::string::npos)
        return {"", json};
    const std::size_t text = start + key.size();
    const std::size_t end = json.find('"', text);
    return {json.substr(text, end - text), json.substr(0, text) + json.substr(end)};
}

TEST(KeldCalc, JsonInEachLanguageDiffersOnlyInTheStatus) {
    const struct {
        std::vector<std::string> Args;
        const char* Japanese;
        const char* English;
    } cases[] = {
        {{"--json", "--defaults", "N2=96", "H2O=4"}, "", ""},
        {{"--json", "--defaults", "H2=0"}, "ガスがありません", "No gas"},
        {{"--json", "--defaults", "--pressure", "abc"},
         "圧力あるいは温度が数値になっていません",
         "The pressure or the temperature is not a number"},
        {{"--json", "--defaults", "--temperature", "30", "--temperature-unit", "K"},
         "混合計算でエラーが起こります",
         "The mixture cannot be calculated"},
        {{"--json", "--defaults", "H2=1e308", "O2=1e308"},
         "計算中にエラーが起こりました",
         "An error occurred during the calculation"},
        {{"flow", "--json", "--defaults", "--flow", "1", "--flow-unit", "kg/s", "--shape", "pipe",
          "--size", "50", "--size-unit", "mm"},
         "",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Args.back());
        const test::ProgramRun japanese = test::RunKeldCalcProcess(c.Args, "ja_JP.UTF-8");
        const test::ProgramRun english = test::RunKeldCalcProcess(c.Args, "C.UTF-8");
        EXPECT_EQ(japanese.Status, english.Status);
        const auto [japaneseStatus, japaneseRest] = SplitStatus(japanese.Out);
        const auto [englishStatus, englishRest] = SplitStatus(english.Out);
        EXPECT_EQ(japaneseStatus, c.Japanese);
        EXPECT_EQ(englishStatus, c.English);
        EXPECT_NE(japaneseRest.find("\"code\":"), std::string::npos) << japanese.Out;
        EXPECT_EQ(japaneseRest, englishRest);
    }
}

} // namespace
} // namespace keld
