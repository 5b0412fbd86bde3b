// SPDX-License-Identifier: GPL-3.0-or-later
// The program's version and home page, as the build gives them, and the version number of the
// About box: four parts packed into one number and read back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace keld {

//! The version of KELD-2, "major.minor.patch.build" (e.g. "2.0.0.0"); empty when the build
//! gives none.
const char* KeldVersion();

//! The address of the project's home page given when the build was configured; empty when none
//! was given.
const char* KeldHomepageUrl();

//! The name of the installed desktop entry without ".desktop" (reverse-DNS style), which is also
//! the name of the program's icon and of its AppStream metadata.
const char* KeldDesktopId();

//! The packed number of an unknown version; it reads back as 99.99.99.99.
inline constexpr std::int64_t NoVersion = 99999999;

//! A version text of one to four parts "a[.b[.c[.d]]]" (missing parts are 0), each a decimal
//! number of at most 65535, packed as a × 1000000 + b × 10000 + c × 100 + d in 64 bits;
//! NoVersion for any other text, the empty one included.
std::int64_t PackVersion(std::string_view version);

//! The program's own version packed as PackVersion does.
std::int64_t VersionInfo();

//! The four numbers of a packed version, read back by integer division: a part above 99 has
//! spilled into the one before it (1.2.3.104 reads 1.2.4.4).
struct RVersionParts {
    std::int64_t Major = 0;
    int Minor = 0;
    int Release = 0;
    int Build = 0;
};
RVersionParts UnpackVersion(std::int64_t packed);

//! The About box's version line, "Version %d.%d.%d.%d" of UnpackVersion(packed).
std::string VersionLine(std::int64_t packed);

} // namespace keld
