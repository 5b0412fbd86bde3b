// SPDX-License-Identifier: GPL-3.0-or-later
// keld-calc run in-process from its argument list, with what it wrote and its exit status.
#pragma once

#include "cli/KeldCalcCli.h"

#include <sstream>
#include <string>
#include <vector>

namespace keld::test {

struct Result {
    int Status;
    std::string Out, Err;
};

inline Result Calc(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunKeldCalc(args, out, err);
    return {status, out.str(), err.str()};
}

} // namespace keld::test
