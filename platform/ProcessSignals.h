// SPDX-License-Identifier: GPL-3.0-or-later
// The signal dispositions every KELD-2 program sets first thing in main(), and the signals that
// ask the window program to end (a kill, a logout), caught so that it ends in its own time.
#pragma once

namespace keld {

//! Makes a write past the file-size limit of the process (RLIMIT_FSIZE) fail with EFBIG, as a
//! write to a full disk fails with ENOSPC, instead of ending the program by SIGXFSZ with a
//! half-written temporary file left behind: the save reports the error and cleans up.
void IgnoreFileSizeSignal();

//! Makes SIGTERM and SIGHUP write their number into a pipe instead of ending the program, and
//! returns the pipe's reading end for the event loop to watch; -1 where the system has no such
//! signals or no pipe could be made (the signals then end the program as before). Once per
//! process; a second call returns the same descriptor.
int CatchStopSignals();

//! Reads one signal number that CatchStopSignals' pipe holds; 0 when it holds none.
int TakeStopSignal(int descriptor);

} // namespace keld
