// SPDX-License-Identifier: GPL-3.0-or-later
// The real keld-calc binary run as a child process: its standard output as a test asks for it
// (a pipe, a file, a full device, closed or discarded), its error output in a pipe, an
// environment of its own (a home folder without settings unless given, the C number format),
// limits of file size and address space, and a time limit after which it is killed. POSIX only.
#pragma once

#include "tests/support/TempFolder.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace keld::test {

enum class Output { Pipe, DevFull, Closed, File, Discard };

struct Launch {
    std::vector<std::string> Args;
    Output Stdout = Output::Pipe;
    std::filesystem::path OutputFile; //!< for Output::File
    rlim_t FileSizeLimit = RLIM_INFINITY;
    rlim_t AddressSpaceLimit = RLIM_INFINITY; //!< bytes
    std::string Home;                         //!< HOME of the run; empty: a folder without settings
    std::string Language;                     //!< LANG of the run; empty: not set
    std::chrono::steady_clock::duration TimeLimit = std::chrono::seconds(10);
};

struct ProgramRun {
    bool TimedOut = false;
    int Signal = 0;  //!< the signal that ended the run, 0 when it exited
    int Status = -1; //!< exit status when it exited
    std::string Out, Err;
    std::chrono::steady_clock::duration Took{};
    long PeakRssKiB = 0; //!< the most memory the run held at once
};

inline std::ostream& operator<<(std::ostream& os, const ProgramRun& r) {
    return os << "timed out " << r.TimedOut << ", signal " << r.Signal << ", status " << r.Status
              << ", stderr: " << r.Err;
}

//! Runs keld-calc (KELD_CALC_PATH) as launch says, and kills it once its time limit has passed.
inline ProgramRun RunKeldCalcProcess(const Launch& launch) {
    using namespace std::chrono_literals;
    const TempFolder emptyHome;
    std::vector<std::string> argStrings = {KELD_CALC_PATH};
    argStrings.insert(argStrings.end(), launch.Args.begin(), launch.Args.end());
    std::vector<char*> argv;
    for (std::string& a : argStrings)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStrings = {
        "HOME=" + (launch.Home.empty() ? emptyHome.Path().string() : launch.Home),
        "PATH=/usr/bin:/bin", "LC_NUMERIC=C"};
    if (!launch.Language.empty())
        envStrings.push_back("LANG=" + launch.Language);
    std::vector<char*> envp;
    for (std::string& e : envStrings)
        envp.push_back(e.data());
    envp.push_back(nullptr);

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
        case Output::Discard:
            ::dup2(::open("/dev/null", O_WRONLY), STDOUT_FILENO);
            break;
        }
        ::dup2(errPipe[1], STDERR_FILENO);
        // As a shell starts it: no signal ignored on the way in.
        ::signal(SIGXFSZ, SIG_DFL);
        ::signal(SIGPIPE, SIG_DFL);
        if (launch.FileSizeLimit != RLIM_INFINITY) {
            const rlimit limit{launch.FileSizeLimit, launch.FileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (launch.AddressSpaceLimit != RLIM_INFINITY) {
            const rlimit limit{launch.AddressSpaceLimit, launch.AddressSpaceLimit};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);

    ProgramRun run;
    const auto deadline = start + launch.TimeLimit;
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
    rusage usage{};
    while (::wait4(pid, &status, run.TimedOut ? WNOHANG : 0, &usage) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            run.TimedOut = true;
            ::kill(pid, SIGKILL);
            ::wait4(pid, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(10ms);
    }
    for (const pollfd& f : fds)
        if (f.fd >= 0)
            ::close(f.fd);
    run.Took = std::chrono::steady_clock::now() - start;
    run.PeakRssKiB = usage.ru_maxrss;
    if (WIFSIGNALED(status))
        run.Signal = WTERMSIG(status);
    else if (WIFEXITED(status))
        run.Status = WEXITSTATUS(status);
    return run;
}

//! keld-calc run with args in a home folder without settings, with the messages of language
//! (a LANG value), its output in a pipe.
inline ProgramRun RunKeldCalcProcess(std::vector<std::string> args,
                                     const std::string& language = "ja_JP.UTF-8") {
    Launch launch;
    launch.Args = std::move(args);
    launch.Language = language;
    return RunKeldCalcProcess(launch);
}

} // namespace keld::test
