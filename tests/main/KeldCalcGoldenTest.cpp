// keld-calc's exact output: the real binary run on a table of representative command lines, its
// standard output and error output compared byte for byte with the files in data/. A change of
// any character, space or line end of the text or JSON output shows here.
#include "tests/settings/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

namespace keld {
namespace {

const std::filesystem::path DataDir = KELD_TEST_DATA_DIR;

struct GoldenCase {
    const char* Name; //!< data/keld-calc-<Name>.txt holds the standard output
    std::vector<std::string> Args;
    int Status;
    bool ErrOutput; //!< data/keld-calc-<Name>.err.txt holds the error output; else it is empty
};

struct BinaryRun {
    int Status = -1;
    std::string Out, Err;
};

// Runs the binary with its outputs in files of folder, in an environment of its own: a home
// folder without settings, the messages of language (a LANG value) and the C number format.
BinaryRun RunBinary(const std::vector<std::string>& args, const test::TempFolder& folder,
                    const std::string& language = "ja_JP.UTF-8") {
    const std::filesystem::path out = folder / "out";
    const std::filesystem::path err = folder / "err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> argStrings = {KELD_CALC_PATH};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : argStrings)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::string home = "HOME=" + folder.Path().string();
    std::string messages = "LANG=" + language;
    std::string numbers = "LC_NUMERIC=C";
    char* envp[] = {home.data(), messages.data(), numbers.data(), nullptr};

    BinaryRun run;
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, KELD_CALC_PATH, &actions, nullptr, argv.data(), envp);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << KELD_CALC_PATH;
        return run;
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.Status = WEXITSTATUS(status);
    run.Out = test::ReadBytes(out);
    run.Err = test::ReadBytes(err);
    return run;
}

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
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string stem = std::string("keld-calc-") + c.Name;
        const std::string expectedOut = test::ReadBytes(DataDir / (stem + ".txt"));
        ASSERT_FALSE(expectedOut.empty()) << "missing golden file " << stem << ".txt";
        const std::string expectedErr =
            c.ErrOutput ? test::ReadBytes(DataDir / (stem + ".err.txt")) : std::string();
        ASSERT_EQ(c.ErrOutput, !expectedErr.empty()) << "golden file " << stem << ".err.txt";

        const test::TempFolder folder;
        const BinaryRun run = RunBinary(c.Args, folder);
        EXPECT_EQ(run.Status, c.Status);
        EXPECT_EQ(run.Out, expectedOut);
        EXPECT_EQ(run.Err, expectedErr);
    }
}

} // namespace
} // namespace keld
