// SPDX-License-Identifier: GPL-3.0-or-later
// The signal dispositions every KELD-2 program sets first thing in main().
#pragma once

namespace keld {

//! Makes a write past the file-size limit of the process (RLIMIT_FSIZE) fail with EFBIG, as a
//! write to a full disk fails with ENOSPC, instead of ending the program by SIGXFSZ with a
//! half-written temporary file left behind: the save reports the error and cleans up.
void IgnoreFileSizeSignal();

} // namespace keld
