// Program entry of keld-calc.
#include "main/KeldCalcCli.h"
#include "platform/ProcessSignals.h"
#include "platform/UserLocale.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <streambuf>

#include <unistd.h>

namespace {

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
                Error = errno;
        }
        setp(Buffer, Buffer + sizeof Buffer);
        return Error == 0;
    }

    char Buffer[8192];
    int Error = 0;
};

} // namespace

int main(int argc, char** argv) {
    keld::IgnoreFileSizeSignal();
    std::vector<std::string> args(argv + 1, argv + argc);
    OutputBuffer buffer;
    std::ostream out(&buffer);
    int status = keld::RunKeldCalc(args, out, std::cerr, keld::MessageLanguage());
    if (const int error = buffer.Finish(); error != 0) {
        std::cerr << "keld-calc: cannot write the output: " << std::strerror(error) << "\n";
        status = keld::ExitCalcFailed;
    }
    return status;
}
