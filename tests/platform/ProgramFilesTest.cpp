// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own files, found in real folders laid out as the build tree and as an
// installation under a prefix.
#include "platform/ProgramFiles.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace keld {
namespace {

using test::TempFolder;
using test::WriteBytes;

TEST(ProgramFiles, ExecutableFolderIsTheFolderOfTheRunningProgram) {
    const std::filesystem::path folder = ExecutableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(folder.is_absolute()) << folder;
    EXPECT_TRUE(std::filesystem::equivalent(folder, KELD_TEST_PROGRAM_FOLDER)) << folder;
}

TEST(ProgramFiles, FoundBesideTheExecutableOrInTheSharedFolderOfItsPrefix) {
    enum Place { Nowhere, Beside, Shared };
    const struct {
        const char* Name;
        bool BesideFile;   //!< bin/config.txt is a file
        bool BesideFolder; //!< bin/config.txt is a folder
        bool BesideLink;   //!< bin/config.txt is a link to a file elsewhere
        bool SharedFile;   //!< share/keld-2/config.txt is a file
        Place Found;
    } cases[] = {
        {"build tree", true, false, false, false, Beside},
        {"installed", false, false, false, true, Shared},
        {"both: the build tree wins", true, false, false, true, Beside},
        {"neither", false, false, false, false, Nowhere},
        {"a folder of that name beside", false, true, false, true, Shared},
        {"a folder of that name only", false, true, false, false, Nowhere},
#if !defined(_WIN32) // links need rights of their own on Windows
        {"a link to a file beside", false, false, true, true, Beside},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TempFolder root;
        const std::filesystem::path bin = root / "prefix" / "bin";
        const std::filesystem::path share = root / "prefix" / "share" / "keld-2";
        std::filesystem::create_directories(bin);
        std::filesystem::create_directories(share);
        if (c.BesideFile)
            WriteBytes(bin / "config.txt", "beside\r\n");
        if (c.BesideFolder)
            std::filesystem::create_directory(bin / "config.txt");
        if (c.BesideLink) {
            WriteBytes(root / "elsewhere.txt", "linked\r\n");
            std::filesystem::create_symlink(root / "elsewhere.txt", bin / "config.txt");
        }
        if (c.SharedFile)
            WriteBytes(share / "config.txt", "shared\r\n");

        const std::filesystem::path found = FindProgramFile(bin, "config.txt");
        switch (c.Found) {
        case Nowhere:
            EXPECT_TRUE(found.empty()) << found;
            break;
        case Beside:
            EXPECT_EQ(found, bin / "config.txt");
            break;
        case Shared:
            ASSERT_FALSE(found.empty());
            EXPECT_TRUE(std::filesystem::equivalent(found, share / "config.txt")) << found;
            break;
        }
        EXPECT_TRUE(FindProgramFile(bin, "other.txt").empty());
    }
    EXPECT_TRUE(FindProgramFile({}, "config.txt").empty()) << "no executable folder, no file";
}

TEST(ProgramFiles, DocumentsBesideTheExecutableOrInTheProgramFolderOfItsPrefix) {
    const std::filesystem::path report = std::filesystem::path(u8"物性値.PDF");
    const struct {
        const char* Name;
        bool BesideFile;    //!< bin/物性値.PDF is a file
        bool ProgramFolder; //!< share/keld-2/物性値.PDF is a file
        bool DocFile;       //!< share/doc/keld-2/物性値.PDF is a file
        const char* Found;  //!< relative to the prefix; "" for none
    } cases[] = {
        {"build tree", true, false, false, "bin"},
        {"installed", false, true, false, "share/keld-2"},
        {"in both shared folders: the program's own", false, true, true, "share/keld-2"},
        {"both: the build tree wins", true, true, false, "bin"},
        {"neither", false, false, false, ""},
        {"not from the documentation folder, which a system may leave out", false, false, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TempFolder root;
        const std::filesystem::path prefix = root / "prefix";
        const std::filesystem::path bin = prefix / "bin";
        const std::filesystem::path program = prefix / "share" / "keld-2";
        const std::filesystem::path doc = prefix / "share" / "doc" / "keld-2";
        std::filesystem::create_directories(bin);
        std::filesystem::create_directories(program);
        std::filesystem::create_directories(doc);
        if (c.BesideFile)
            WriteBytes(bin / report, "%PDF-1.4\n");
        if (c.ProgramFolder)
            WriteBytes(program / report, "%PDF-1.4\n");
        if (c.DocFile)
            WriteBytes(doc / report, "%PDF-1.4\n");

        const std::filesystem::path found = FindDocumentFile(bin, report);
        if (*c.Found == 0) {
            EXPECT_TRUE(found.empty()) << found;
        } else {
            ASSERT_FALSE(found.empty());
            EXPECT_TRUE(std::filesystem::equivalent(found, prefix / c.Found / report)) << found;
            EXPECT_EQ(found.filename(), report);
        }
        EXPECT_TRUE(FindDocumentFile(bin, "KELD_Manual.PDF").empty());
    }
    EXPECT_TRUE(FindDocumentFile({}, report).empty()) << "no executable folder, no document";
}

} // namespace
} // namespace keld
