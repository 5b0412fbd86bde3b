// SPDX-License-Identifier: GPL-3.0-or-later
// The real keld-calc binary against files and limits that must not hurt it: settings files that
// are devices, pipes or far too large, an output that cannot be written, and sweeps in little
// memory. Every run has a time
// limit of its own, so a program that waits for ever fails the test instead of hanging it.
#include "settings/ConfigFile.h"
#include "tests/support/KeldCalcProcess.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace keld {
namespace {

using namespace std::chrono_literals;
using test::Launch;
using test::Output;
using test::ProgramRun;

TEST(KeldCalcBinary, SettingsThatAreNoRegularFileEndWithAUsageErrorAtOnce) {
    const test::TempFolder folder;
    const std::filesystem::path fifo = folder / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path large = folder / "large.txt";
    test::WriteBytes(large, "");
    std::filesystem::resize_file(large, MaxTextFileBytes + 1);
    // The user's own settings file, found without --config, as a pipe.
    const std::filesystem::path userFile = folder / "Documents" / "KELD-2" / "config.txt";
    std::filesystem::create_directories(userFile.parent_path());
    ASSERT_EQ(::mkfifo(userFile.c_str(), 0600), 0);

    const struct {
        const char* Name;
        std::vector<std::string> Args;
        std::filesystem::path File;
        const char* Reason;
    } cases[] = {
        {"device", {"--config", "/dev/zero"}, "/dev/zero", "it is a device, not a regular file"},
        {"pipe", {"--config=" + fifo.string()}, fifo, "it is a pipe, not a regular file"},
        {"too large", {"--json", "--config", large.string()}, large, "it is larger than 4 MiB"},
        {"the user's file", {}, userFile, "it is a pipe, not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Launch how;
        how.Args = c.Args;
        how.Home = folder.Path().string();
        const ProgramRun r = test::RunKeldCalcProcess(how);
        EXPECT_FALSE(r.TimedOut) << r;
        EXPECT_EQ(r.Status, 2) << r;
        EXPECT_EQ(r.Err, "keld-calc: The file '" + c.File.string() +
                             "' could not be read: " + c.Reason + "\n");
        EXPECT_TRUE(r.Out.empty()) << "no result without the settings";
        EXPECT_LT(r.Took, 5s);
    }
}

// A settings file that is there but cannot be opened (here a loop of links; as well no right to
// read it) is no missing file: the run would take the built-in settings for the user's.
TEST(KeldCalcBinary, SettingsThatCannotBeOpenedEndWithTheReason) {
    const test::TempFolder folder;
    const std::filesystem::path userFile = folder / "Documents" / "KELD-2" / "config.txt";
    std::filesystem::create_directories(userFile.parent_path());
    std::filesystem::create_symlink("config.txt", userFile);
    const struct {
        const char* Name;
        std::vector<std::string> Args;
    } cases[] = {
        {"the user's file", {}},
        {"--config", {"--config", userFile.string()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Launch how;
        how.Args = c.Args;
        how.Home = folder.Path().string();
        const ProgramRun r = test::RunKeldCalcProcess(how);
        EXPECT_EQ(r.Status, 2) << r;
        EXPECT_EQ(r.Err, "keld-calc: The file '" + userFile.string() +
                             "' could not be read: the links lead round in a loop\n");
        EXPECT_TRUE(r.Out.empty()) << "no result without the settings";
    }
}

// The documents folder is looked up in the user's user-dirs.dirs first; one that cannot be read
// leaves the usual Documents folder.
TEST(KeldCalcBinary, UserDirsThatIsAPipeIsPassedOver) {
    const test::TempFolder folder;
    std::filesystem::create_directories(folder / ".config");
    ASSERT_EQ(::mkfifo((folder / ".config" / "user-dirs.dirs").c_str(), 0600), 0);
    std::filesystem::create_directories(folder / "Documents" / "KELD-2");
    test::WriteBytes(folder / "Documents" / "KELD-2" / "config.txt",
                     "<eachprop_format>\n%.6g\n%.3f\n</eachprop_format>\n");
    Launch how;
    how.Home = folder.Path().string();
    const ProgramRun r = test::RunKeldCalcProcess(how);
    EXPECT_FALSE(r.TimedOut) << r;
    EXPECT_EQ(r.Status, 0) << r;
    EXPECT_NE(r.Out.find("0.210"), std::string::npos) << "the settings in ~/Documents are used";
}

TEST(KeldCalcBinary, OutputThatCannotBeWrittenIsAFailure) {
    const test::TempFolder folder;
    const struct {
        const char* Name;
        std::vector<std::string> Args;
        Output Stdout;
        rlim_t FileSizeLimit;
        const char* Reason;
    } cases[] = {
        {"full device", {}, Output::DevFull, RLIM_INFINITY, "No space left on device"},
        {"full device, JSON",
         {"--json"},
         Output::DevFull,
         RLIM_INFINITY,
         "No space left on device"},
        {"closed", {}, Output::Closed, RLIM_INFINITY, "Bad file descriptor"},
        // A file-size limit ends a program by SIGXFSZ unless it ignores the signal.
        {"file-size limit", {"--json"}, Output::File, 100, "File too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Launch how;
        how.Args = c.Args;
        how.Stdout = c.Stdout;
        how.OutputFile = folder / "out.json";
        how.FileSizeLimit = c.FileSizeLimit;
        const ProgramRun r = test::RunKeldCalcProcess(how);
        EXPECT_FALSE(r.TimedOut) << r;
        EXPECT_EQ(r.Signal, 0) << r;
        EXPECT_EQ(r.Status, 1) << r;
        EXPECT_EQ(r.Err, std::string("keld-calc: cannot write the output: ") + c.Reason + "\n");
    }
    // The same runs with an output that takes everything succeed.
    Launch json;
    json.Args = {"--json"};
    const ProgramRun ok = test::RunKeldCalcProcess(json);
    EXPECT_EQ(ok.Status, 0) << ok;
    EXPECT_EQ(ok.Err, "");
    EXPECT_EQ(ok.Out.substr(0, 10), "{\"code\":0,");
}

// "cp,cp,...": count columns of one value.
std::string RepeatedColumns(int count) {
    std::string columns = "cp";
    for (int k = 1; k < count; ++k)
        columns += ",cp";
    return columns;
}

// A sweep streams in the same small memory however wide its rows are, as it does however many
// they are: 10,000 columns take little more than one.
TEST(KeldCalcBinary, WideSweepStreamsInSmallMemory) {
    const auto peak = [](int columns) {
        Launch how;
        how.Args = {"--defaults",
                    "--sweep",
                    "temperature=0:1000:1024",
                    "--columns",
                    RepeatedColumns(columns),
                    "N2=1"};
        how.Stdout = Output::Discard;
        how.TimeLimit = 120s;
        const ProgramRun r = test::RunKeldCalcProcess(how);
        EXPECT_EQ(r.Status, 0) << r;
        return r.PeakRssKiB;
    };
    const long narrow = peak(1);
    const long wide = peak(10000);
    EXPECT_LT(wide, narrow + 64 * 1024) << "KiB at most, against " << narrow << " KiB";
}

// A sweep in an address space too small for a second thread's stack runs on the one thread it
// has, to the end: the output of a run without the limit. It holds no more chunks than its
// threads need, so that its memory does not grow with the points.
TEST(KeldCalcBinary, SweepWithoutRoomForThreadsRunsOnOne) {
    if (test::UnderAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer needs more address space than the limit leaves";
    for (const int points : {2000, 3000, 30000}) {
        SCOPED_TRACE(points);
        Launch how;
        how.Args = {"--defaults", "--sweep", "temperature=0:1000:" + std::to_string(points),
                    "N2=1"};
        const ProgramRun free = test::RunKeldCalcProcess(how);
        how.AddressSpaceLimit = 16000 * 1024;
        const ProgramRun r = test::RunKeldCalcProcess(how);
        EXPECT_EQ(r.Signal, 0) << r;
        EXPECT_EQ(r.Status, 0) << r;
        EXPECT_EQ(std::count(r.Out.begin(), r.Out.end(), '\n'), points + 1);
        EXPECT_EQ(r.Out, free.Out);
    }
}

// Whatever memory a run is short of, it ends with its result or with the error and status 1,
// never by an abort: limits from where the C++ run-time itself can start (its reserve for
// exceptions) to where everything fits.
TEST(KeldCalcBinary, NoMemoryIsAnErrorNotAnAbort) {
    if (test::UnderAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer needs more address space than the limits leave";
    const std::vector<std::vector<std::string>> runs = {
        {"--defaults", "--sweep", "temperature=0:1000:3000", "N2=1"},
        {"--defaults", "--json", "N2=1", "H2O=1"},
    };
    for (const std::vector<std::string>& args : runs) {
        Launch how;
        how.Args = args;
        const ProgramRun free = test::RunKeldCalcProcess(how);
        ASSERT_EQ(free.Status, 0) << free;
        for (rlim_t kib = 7000; kib <= 17000; kib += 500) {
            SCOPED_TRACE(args[2] + ", " + std::to_string(kib) + " KiB");
            how.AddressSpaceLimit = kib * 1024;
            const ProgramRun r = test::RunKeldCalcProcess(how);
            EXPECT_EQ(r.Signal, 0) << r;
            if (r.Status == 0) {
                EXPECT_EQ(r.Out, free.Out);
            } else {
                EXPECT_EQ(r.Status, 1) << r;
                EXPECT_EQ(r.Err, "keld-calc: out of memory\n");
            }
        }
    }
}

} // namespace
} // namespace keld
