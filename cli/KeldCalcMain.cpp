// Program entry of keld-calc.
#include "cli/KeldCalcCli.h"
#include "platform/ProcessSignals.h"
#include "platform/UserLocale.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <streambuf>

#include <unistd.h>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>
#endif

namespace {

//! The error of a write to the standard output that failed: errno, except that a pipe whose
//! reader has gone is EPIPE on every system. The C library of Windows reports it as EINVAL;
//! only the system's own error, which it keeps in _doserrno, tells it from a real invalid
//! argument: ERROR_NO_DATA ("the pipe is being closed"), ERROR_BROKEN_PIPE, or under Wine
//! ERROR_PIPE_NOT_CONNECTED.
int WriteError() {
#if defined(_WIN32)
    if (_doserrno == ERROR_NO_DATA || _doserrno == ERROR_BROKEN_PIPE ||
        _doserrno == ERROR_PIPE_NOT_CONNECTED)
        return EPIPE;
#endif
    return errno;
}

// The standard output written straight to its descriptor, keeping the first write error: a
// result that did not reach the output must not end the run with status 0.
class OutputBuffer : public std::streambuf {
public:
    OutputBuffer() { setp(Buffer, Buffer + sizeof Buffer); }

    //! Writes what is buffered, then closes the descriptor, which reports what a file system
    //! keeps until then. Returns the first error, 0 when everything was written.
    int Finish() {
        Drain();
        // A descriptor that was never open had nothing written to it once draining succeeded.
        if (Error == 0 && ::close(STDOUT_FILENO) != 0 && errno != EBADF)
            Error = errno;
        return Error;
    }

protected:
    int_type overflow(int_type c) override {
        if (!Drain())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return Drain() ? 0 : -1; }

private:
    bool Drain() {
        const char* next = pbase();
        while (Error == 0 && next < pptr()) {
            const ssize_t written =
                ::write(STDOUT_FILENO, next, static_cast<size_t>(pptr() - next));
            if (written >= 0)
                next += written;
            else if (errno != EINTR)
                Error = WriteError();
        }
        setp(Buffer, Buffer + sizeof Buffer);
        return Error == 0;
    }

    char Buffer[8192];
    int Error = 0;
};

//! The arguments after the program's name, in UTF-8. Windows hands main the arguments in the
//! system's code page, which cannot hold every name: they are read again as UTF-16.
std::vector<std::string> Arguments(int argc, char** argv) {
#if defined(_WIN32)
    (void)argc;
    (void)argv;
    std::vector<std::string> args;
    int count = 0;
    if (wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
        for (int k = 1; k < count; ++k) {
            const int size =
                ::WideCharToMultiByte(CP_UTF8, 0, wide[k], -1, nullptr, 0, nullptr, nullptr);
            std::string arg(size > 0 ? size - 1 : 0, '\0');
            if (size > 1)
                ::WideCharToMultiByte(CP_UTF8, 0, wide[k], -1, arg.data(), size, nullptr, nullptr);
            args.push_back(std::move(arg));
        }
        ::LocalFree(wide);
    }
    return args;
#else
    return {argv + 1, argv + argc};
#endif
}

} // namespace

int main(int argc, char** argv) {
    keld::IgnoreFileSizeSignal();
#if defined(_WIN32)
    // The output is UTF-8 bytes as on every system: no CR added before LF, and a console
    // shows the Japanese texts.
    ::_setmode(STDOUT_FILENO, _O_BINARY);
    ::_setmode(STDERR_FILENO, _O_BINARY);
    ::SetConsoleOutputCP(CP_UTF8);
#endif
    std::vector<std::string> args = Arguments(argc, argv);
    OutputBuffer buffer;
    std::ostream out(&buffer);
    int status = keld::RunKeldCalc(args, out, std::cerr, keld::MessageLanguage());
    if (const int error = buffer.Finish(); error != 0) {
        std::cerr << "keld-calc: cannot write the output: " << std::strerror(error) << "\n";
        status = keld::ExitCalcFailed;
    }
    return status;
}
