// SPDX-License-Identifier: GPL-3.0-or-later
// Program entry of keld-calc.
#include "cli/KeldCalcCli.h"
#include "platform/ProcessSignals.h"
#include "platform/UserLocale.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <new>
#include <streambuf>
#include <string>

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

// The standard output or error written straight to its descriptor, keeping the first write
// error: a result that did not reach the output must not end the run with status 0. Bytes go out
// unchanged (UTF-8, as on every system), except to a Windows console, which is handed the text
// in UTF-16 so that it shows every character whatever its code page.
class OutputBuffer : public std::streambuf {
public:
    explicit OutputBuffer(int descriptor)
        : Descriptor(descriptor) {
        setp(Buffer, Buffer + sizeof Buffer);
#if defined(_WIN32)
        const HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor));
        DWORD mode = 0;
        if (handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode))
            Console = handle;
#endif
    }

    //! Writes what is buffered and, with close, closes the descriptor, which reports what a file
    //! system keeps until then. Returns the first error, 0 when everything was written.
    int Finish(bool close) {
        Drain(true);
        // A descriptor that was never open had nothing written to it once draining succeeded.
        if (close && Error == 0 && ::close(Descriptor) != 0 && errno != EBADF)
            Error = errno;
        return Error;
    }

protected:
    int_type overflow(int_type c) override {
        if (!Drain(false))
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override {
        return Drain(false) ? 0 : -1;
    }

private:
    //! Writes the buffer; last: nothing more will come, so no character waits for its end.
    bool Drain(bool last) {
#if defined(_WIN32)
        if (Console)
            return DrainToConsole(last);
#endif
        (void)last;
        const char* next = pbase();
        while (Error == 0 && next < pptr()) {
            const ssize_t written = ::write(Descriptor, next, static_cast<size_t>(pptr() - next));
            if (written >= 0)
                next += written;
            else if (errno != EINTR)
                Error = WriteError();
        }
        setp(Buffer, Buffer + sizeof Buffer);
        return Error == 0;
    }

#if defined(_WIN32)
    bool DrainToConsole(bool last) {
        const char* begin = pbase();
        const char* end = pptr();
        // A character cut by the buffer's end waits for its remaining bytes.
        const char* cut = end;
        if (!last) {
            const char* lead = end;
            while (lead > begin && end - lead < 3 &&
                   (static_cast<unsigned char>(lead[-1]) & 0xC0) == 0x80)
                --lead;
            if (lead > begin) {
                const unsigned char first = static_cast<unsigned char>(lead[-1]);
                const int length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
                if (length > end - lead + 1)
                    cut = lead - 1;
            }
        }
        if (Error == 0 && cut > begin) {
            const int size = static_cast<int>(cut - begin);
            std::wstring wide(
                static_cast<size_t>(::MultiByteToWideChar(CP_UTF8, 0, begin, size, nullptr, 0)),
                L'\0');
            ::MultiByteToWideChar(CP_UTF8, 0, begin, size, wide.data(),
                                  static_cast<int>(wide.size()));
            const wchar_t* next = wide.data();
            DWORD left = static_cast<DWORD>(wide.size());
            while (left > 0) {
                DWORD written = 0;
                if (!::WriteConsoleW(Console, next, left, &written, nullptr) || written == 0) {
                    Error = EIO;
                    break;
                }
                next += written;
                left -= written;
            }
        }
        const std::ptrdiff_t kept = end - cut;
        std::memmove(Buffer, cut, static_cast<size_t>(kept));
        setp(Buffer, Buffer + sizeof Buffer);
        pbump(static_cast<int>(kept));
        return Error == 0;
    }

    HANDLE Console = nullptr;
#endif

    int Descriptor;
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
    OutputBuffer buffer(STDOUT_FILENO);
    std::ostream out(&buffer);
#if defined(_WIN32)
    // Messages through the same writer, so that a console shows them in UTF-16 too; flushed at
    // every output, as the standard error always is.
    OutputBuffer errorBuffer(STDERR_FILENO);
    std::ostream err(&errorBuffer);
    err << std::unitbuf;
#else
    std::ostream& err = std::cerr;
#endif
    int status = keld::ExitCalcFailed;
    try {
        status = keld::RunKeldCalc(args, out, err, keld::MessageLanguage());
    } catch (const std::bad_alloc&) {
        // What was written so far stays; the run ends as a failed one, not by an abort.
        out.flush();
        err << "keld-calc: out of memory\n";
    }
    if (const int error = buffer.Finish(true); error != 0) {
        err << "keld-calc: cannot write the output: " << std::strerror(error) << "\n";
        status = keld::ExitCalcFailed;
    }
#if defined(_WIN32)
    errorBuffer.Finish(false);
#endif
    return status;
}
