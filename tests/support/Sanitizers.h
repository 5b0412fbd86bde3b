// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the tests run under AddressSanitizer, which reserves more address space than a limit
// of it (RLIMIT_AS) leaves: tests that need such a limit are skipped there.
#pragma once

namespace keld::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool UnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool UnderAddressSanitizer = true;
#else
inline constexpr bool UnderAddressSanitizer = false;
#endif
#else
inline constexpr bool UnderAddressSanitizer = false;
#endif

} // namespace keld::test
