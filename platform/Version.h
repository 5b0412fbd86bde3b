// The program's version, as the build gives it.
#pragma once

namespace keld {

//! The version of KELD-2, "major.minor.patch.build" (e.g. "2.0.0.0").
const char* KeldVersion();

} // namespace keld
