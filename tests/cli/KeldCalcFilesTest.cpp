// The real keld-calc binary against files that must not hurt it: settings files that are
// devices, pipes or far too large, and an output that cannot be written. Every run has a time
// limit of its own, so a program that waits for ever fails the test instead of hanging it.
#include "settings/ConfigFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace keld {
namespace {

using namespace std::chrono_literals;

constexpr auto RunLimit = 10s;

enum class Output { Pipe, DevFull, Closed, File };

struct Launch {
    std::vector<std::string> Args;
    Output Stdout = Output::Pipe;
    std::filesystem::path OutputFile; //!< for Output::File
    rlim_t FileSizeLimit = RLIM_INFINITY;
    std::string Home; //!< HOME of the run; empty: a folder without settings
};

struct ProgramRun {
    bool TimedOut = false;
    int Signal = 0;  //!< the signal that ended the run, 0 when it exited
    int Status = -1; //!< exit status when it exited
    std::string Out, Err;
    std::chrono::steady_clock::duration Took{};
};

std::ostream& operator<<(std::ostream& os, const ProgramRun& r) {
    return os << "timed out " << r.TimedOut << ", signal " << r.Signal << ", status " << r.Status
              << ", stderr: " << r.Err;
}

// Runs keld-calc with its standard output as asked and its error output in a pipe; kills it
// once RunLimit has passed.
ProgramRun RunKeldCalc(const Launch& launch) {
    const test::TempFolder emptyHome;
    std::vector<std::string> argStrings = {KELD_CALC_PATH};
    argStrings.insert(argStrings.end(), launch.Args.begin(), launch.Args.end());
    std::vector<char*> argv;
    for (std::string& a : argStrings)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string home = "HOME=" + (launch.Home.empty() ? emptyHome.Path().string() : launch.Home);
    std::string path = "PATH=/usr/bin:/bin";
    char* envp[] = {home.data(), path.data(), nullptr};

    int outPipe[2], errPipe[2];
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls from here to exec.
        int in = ::open("/dev/null", O_RDONLY);
        ::dup2(in, STDIN_FILENO);
        switch (launch.Stdout) {
        case Output::Pipe:
            ::dup2(outPipe[1], STDOUT_FILENO);
            break;
        case Output::DevFull:
            ::dup2(::open("/dev/full", O_WRONLY), STDOUT_FILENO);
            break;
        case Output::Closed:
            ::close(STDOUT_FILENO);
            break;
        case Output::File:
            ::dup2(::open(launch.OutputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600),
                   STDOUT_FILENO);
            break;
        }
        ::dup2(errPipe[1], STDERR_FILENO);
        // As a shell starts it: no signal ignored on the way in.
        ::signal(SIGXFSZ, SIG_DFL);
        ::signal(SIGPIPE, SIG_DFL);
        if (launch.FileSizeLimit != RLIM_INFINITY) {
            rlimit limit{launch.FileSizeLimit, launch.FileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::execve(argv[0], argv.data(), envp);
        ::_exit(127);
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);

    ProgramRun run;
    const auto deadline = start + RunLimit;
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.Out, &run.Err};
    int open = 2;
    while (open > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left <= 0ms || ::poll(fds, 2, static_cast<int>(left.count())) == 0) {
            run.TimedOut = true;
            break;
        }
        for (int k = 0; k < 2; ++k) {
            if (fds[k].fd < 0 || fds[k].revents == 0)
                continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[k].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[k]->append(buffer, static_cast<std::size_t>(n));
            } else {
                ::close(fds[k].fd);
                fds[k].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    while (::waitpid(pid, &status, run.TimedOut ? WNOHANG : 0) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            run.TimedOut = true;
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(10ms);
    }
    if (run.TimedOut)
        ::kill(pid, SIGKILL), ::waitpid(pid, &status, 0);
    for (const pollfd& f : fds)
        if (f.fd >= 0)
            ::close(f.fd);
    run.Took = std::chrono::steady_clock::now() - start;
    if (WIFSIGNALED(status))
        run.Signal = WTERMSIG(status);
    else if (WIFEXITED(status))
        run.Status = WEXITSTATUS(status);
    return run;
}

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
        const ProgramRun r = RunKeldCalc(how);
        EXPECT_FALSE(r.TimedOut) << r;
        EXPECT_EQ(r.Status, 2) << r;
        EXPECT_EQ(r.Err, "keld-calc: The file '" + c.File.string() +
                             "' could not be read: " + c.Reason + "\n");
        EXPECT_TRUE(r.Out.empty()) << "no result without the settings";
        EXPECT_LT(r.Took, 5s);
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
    const ProgramRun r = RunKeldCalc(how);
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
        const ProgramRun r = RunKeldCalc(how);
        EXPECT_FALSE(r.TimedOut) << r;
        EXPECT_EQ(r.Signal, 0) << r;
        EXPECT_EQ(r.Status, 1) << r;
        EXPECT_EQ(r.Err, std::string("keld-calc: cannot write the output: ") + c.Reason + "\n");
    }
    // The same runs with an output that takes everything succeed.
    Launch json;
    json.Args = {"--json"};
    const ProgramRun ok = RunKeldCalc(json);
    EXPECT_EQ(ok.Status, 0) << ok;
    EXPECT_EQ(ok.Err, "");
    EXPECT_EQ(ok.Out.substr(0, 10), "{\"code\":0,");
}

} // namespace
} // namespace keld
