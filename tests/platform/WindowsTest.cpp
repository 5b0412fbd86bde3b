// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows side of the operating-system services, run under Wine: the Documents folder, the
// user's decimal separator, and files replaced and read under names outside ASCII, which the
// system's code page cannot hold.
#if defined(_WIN32)

#include "platform/TextFile.h"
#include "platform/UserLocale.h"
#include "platform/XdgDocuments.h"
#include "settings/ConfigFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace keld {
namespace {

TEST(Windows, DocumentsFolderIsTheUsersKnownFolder) {
    const std::filesystem::path documents = XdgDocumentsFolder();
    ASSERT_FALSE(documents.empty());
    EXPECT_TRUE(documents.is_absolute()) << PathText(documents);
    EXPECT_TRUE(std::filesystem::is_directory(documents)) << PathText(documents);
}

// The separator of the user's number format; the run that sets KELD_EXPECT_DECIMAL (under a
// locale of its choosing) says which one that is.
TEST(Windows, DecimalSeparatorOfTheUsersFormat) {
    const char* expected = std::getenv("KELD_EXPECT_DECIMAL");
    if (expected == nullptr || expected[0] == '\0')
        GTEST_SKIP() << "no expected separator given";
    EXPECT_EQ(UserDecimalSeparator(), expected[0]);
}

// A data folder under a user name in Japanese: the settings saved, replaced, read back, and no
// temporary file left beside them.
TEST(Windows, FilesUnderJapaneseNamesAreReplacedAndRead) {
    test::TempFolder root;
    const std::filesystem::path folder =
        root.Path() / PathFromUtf8("山田太郎") / "Documents" / "KELD-2";
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / PathFromUtf8("設定ファイル.txt");
    EXPECT_EQ(PathText(path.filename()), "設定ファイル.txt");

    ConfigData config;
    config.SizeUnit = 2;
    ASSERT_EQ(SaveConfig(path, config, '.'), 0);
    config.SizeUnit = 1;
    ASSERT_EQ(SaveConfig(path, config, '.'), 0); // over the first
    ConfigData read;
    EXPECT_TRUE(LoadConfigFile(path, '.', read, {}));
    EXPECT_EQ(read.SizeUnit, 1);

    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(path, bytes));
    EXPECT_EQ(bytes, WriteConfigText(config, '.'));
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        EXPECT_EQ(entry.path(), path);
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST(Windows, ReadOnlyFilesAreNotReplaced) {
    test::TempFolder root;
    const std::filesystem::path path = root / "history.txt";
    test::WriteBytes(path, "earlier\r\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    std::string reason;
    EXPECT_FALSE(ReplaceFile(path, "later\r\n", reason));
    EXPECT_EQ(reason, "the file is read-only");
    EXPECT_EQ(test::ReadBytes(path), "earlier\r\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    EXPECT_TRUE(ReplaceFile(path, "later\r\n"));
    EXPECT_EQ(test::ReadBytes(path), "later\r\n");
}

// A save that cannot be made says why, in the same words as on the other systems.
TEST(Windows, FailedReplaceSaysWhy) {
    test::TempFolder root;
    std::filesystem::create_directory(root / "dir");
    const struct {
        const char* Name;
        std::filesystem::path Path;
        const char* Reason;
    } cases[] = {
        {"a folder", root / "dir", "it is a folder"},
        {"a missing folder", root / "gone" / "config.txt", "the folder does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string reason;
        EXPECT_FALSE(ReplaceFile(c.Path, "later\r\n", reason));
        EXPECT_EQ(reason, c.Reason);
    }
    EXPECT_TRUE(std::filesystem::is_empty(root / "dir"));
}

} // namespace
} // namespace keld

#endif
