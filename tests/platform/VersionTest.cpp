// SPDX-License-Identifier: GPL-3.0-or-later
// The version number of the About box: the build's version text packed into one number and
// read back into the version line.
#include "platform/Version.h"

#include <gtest/gtest.h>

namespace keld {
namespace {

TEST(Version, PackedAndReadBack) {
    const struct {
        const char* Version;
        std::int64_t Packed;
        const char* Line;
    } cases[] = {
        {"1.2.3.4", 1020304, "Version 1.2.3.4"},
        {"1.2.3.104", 1020404, "Version 1.2.4.4"}, // a part above 99 spills into the one before
        {"1.2.150.0", 1035000, "Version 1.3.50.0"},
        {"3000.2.3.4", 3000020304, "Version 3000.2.3.4"}, // beyond 32 bits
        {"65535.65535.65535.65535", 66196969035, "Version 66196.96.90.35"},
        {"2.0.0.0", 2000000, "Version 2.0.0.0"},
        {"2.1", 2010000, "Version 2.1.0.0"},
        {"7", 7000000, "Version 7.0.0.0"},
        {"", NoVersion, "Version 99.99.99.99"},
        {"1.2.3.4.5", NoVersion, "Version 99.99.99.99"},
        {"1.2..4", NoVersion, "Version 99.99.99.99"},
        {"1.2.3.", NoVersion, "Version 99.99.99.99"},
        {"1.-2.3.4", NoVersion, "Version 99.99.99.99"},
        {"1.2.3.65536", NoVersion, "Version 99.99.99.99"},
        {"1.2.3.4a", NoVersion, "Version 99.99.99.99"},
        {"v1.2.3.4", NoVersion, "Version 99.99.99.99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Version);
        EXPECT_EQ(PackVersion(c.Version), c.Packed);
        EXPECT_EQ(VersionLine(PackVersion(c.Version)), c.Line);
    }
}

TEST(Version, TheProgramsOwnVersion) {
    EXPECT_EQ(VersionInfo(), PackVersion(KeldVersion()));
    EXPECT_NE(VersionInfo(), NoVersion) << "the build gives the program a version";
}

} // namespace
} // namespace keld
