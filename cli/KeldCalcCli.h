// SPDX-License-Identifier: GPL-3.0-or-later
// keld-calc: the calculation engine from a terminal, for scripting and for checking numbers.
// Numbers on its command line and in its output always use a decimal point.
#pragma once

#include "engine/Translation.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace keld {

//! Exit status of keld-calc.
enum KeldCalcExit : int { ExitOk = 0, ExitCalcFailed = 1, ExitUsage = 2 };

//! Runs keld-calc on its arguments (without the program name), writing results to out and
//! messages to err; the texts that are not English to begin with in language (JSON keys never
//! change). Returns the exit status.
int RunKeldCalc(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                Language language = Language::Japanese);

} // namespace keld
