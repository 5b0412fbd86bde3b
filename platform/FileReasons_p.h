// SPDX-License-Identifier: GPL-3.0-or-later
// What the file operations of this folder share: the errors they throw and the few English
// words that say why a file could not be read or replaced. Private to platform/.
#pragma once

#include <filesystem>
#include <string>

#if defined(_WIN32)
#include <windows.h>
// The system's own ReplaceFile (a macro for ReplaceFileW) is not ours.
#undef ReplaceFile
#endif
#if defined(__unix__) || defined(__APPLE__)
#include <sys/types.h>
#define KELD_POSIX_FILES 1
#endif

namespace keld::file_detail {

inline constexpr const char* ReadOnlyReason = "the file is read-only";
inline constexpr const char* LinkLoopReason = "the links lead round in a loop";

//! Throws FileError: the file could not be written, for the system's error.
[[noreturn]] void ThrowWriteError(const std::filesystem::path& path, int error);

//! Throws FileError: the file could not be read, for reason.
[[noreturn]] void ThrowReadError(const std::filesystem::path& path, const std::string& reason);

#ifdef KELD_POSIX_FILES
//! Why a file of mode is not read or replaced: a pipe, a device, a socket...
std::string NotRegularReason(mode_t mode);

//! Why a call on a file failed with error, in our own words where the system's say less.
std::string ErrorReason(int error);
#endif

#if defined(_WIN32)
//! Why a call on a file failed with the system's error, in our own words for the usual ones.
std::string WindowsErrorReason(DWORD error);
#endif

} // namespace keld::file_detail
