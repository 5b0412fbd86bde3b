// SPDX-License-Identifier: GPL-3.0-or-later
// Whole text files: bounded reading that never waits on a pipe or a device, line splitting, CSV
// fields, and replacing a file so that a failed or concurrent write never damages it.
#include "platform/TextFile.h"

#include "engine/KeldError.h"
#include "platform/ProcessSignals.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <sys/stat.h>
#if !defined(_WIN32)
#include <sys/wait.h>
#endif
#include <thread>
#include <unistd.h>
#include <vector>

namespace keld {
namespace {

using test::FolderNames;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

TEST(TextFile, SplitLinesTakesEveryLineEnd) {
    const struct {
        const char* Name;
        std::string_view Text;
        std::vector<std::string_view> Lines;
    } cases[] = {
        {"empty", "", {}},
        {"no line end", "a", {"a"}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"LF, last line open", "a\nb", {"a", "b"}},
        {"CR", "a\rb\r", {"a", "b"}},
        {"empty line between", "a\r\n\r\nb", {"a", "", "b"}},
        {"one line end", "\n", {""}},
        {"CR then CR LF", "\r\r\n", {"", ""}},
        {"LF then CR", "\n\r", {"", ""}},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "a\r\n",
         {"a"}},
        {"byte-order mark only", "\xEF\xBB\xBF", {}},
        {"mark inside a line", "a\xEF\xBB\xBF", {"a\xEF\xBB\xBF"}},
        {"two marks", "\xEF\xBB\xBF\xEF\xBB\xBF", {"\xEF\xBB\xBF"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitLines(c.Text), c.Lines) << c.Name;
    }
    EXPECT_EQ(Utf8ByteOrderMark, "\xEF\xBB\xBF");
}

TEST(TextFile, CsvFieldsAreQuotedOnlyWhenTheyMustBe) {
    const struct {
        std::string_view Field;
        std::string_view Text;
        std::string_view Quoted;
    } cases[] = {
        {"", "", "\"\""},
        {"101325", "101325", "\"101325\""},
        {"1 0", "\"1 0\"", "\"1 0\""},
        {"a,b", "\"a,b\"", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\"", "\"\"\"\""},
        {"tab\there", "\"tab\there\"", "\"tab\there\""},
        {std::string_view("nul\0", 4), std::string_view("\"nul\0\"", 6),
         std::string_view("\"nul\0\"", 6)},
        {"\x1F", "\"\x1F\"", "\"\x1F\""},
        {"del\x7F", "del\x7F", "\"del\x7F\""},
        {"気体", "気体", "\"気体\""},
        {"a;b", "a;b", "\"a;b\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CsvFieldText(c.Field), c.Text) << c.Field;
        EXPECT_EQ(QuoteCsvField(c.Field), c.Quoted) << c.Field;
    }
}

TEST(TextFile, MissingFileAndFolderAreNoFile) {
    TempFolder folder;
    std::string bytes = "untouched";
    EXPECT_FALSE(ReadFileBytes(folder / "missing.txt", bytes));
    EXPECT_FALSE(ReadFileBytes(folder.Path(), bytes)); // a folder
#if !defined(_WIN32)
    std::filesystem::create_symlink("nowhere", folder / "dangling.txt");
    EXPECT_FALSE(ReadFileBytes(folder / "dangling.txt", bytes)); // a link that leads nowhere
#endif
    EXPECT_EQ(bytes, "untouched");
}

#if !defined(_WIN32)
// Whatever sits at a file's name, reading ends at once, with an error that names the file, or
// reads a file of any real size.
TEST(TextFile, OnlyRegularFilesOfBoundedSizeAreRead) {
    TempFolder folder;
    const std::filesystem::path fifo = folder / "fifo.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto [large, atLimit] = test::MakeSizeLimitFiles(folder, MaxTextFileBytes);
    const std::filesystem::path linked = folder / "linked.txt";
    std::filesystem::create_symlink("/dev/zero", linked);
    const std::filesystem::path loop = folder / "loop.txt";
    std::filesystem::create_symlink("loop.txt", loop);

    struct Case {
        const char* Name;
        std::filesystem::path Path;
        const char* Reason; // nullptr: read
    };
    const Case cases[] = {
        {"device", "/dev/zero", "it is a device, not a regular file"},
        {"pipe without a writer", fifo, "it is a pipe, not a regular file"},
        {"link to a device", linked, "it is a device, not a regular file"},
        {"there but not to be opened", loop, "the links lead round in a loop"},
        {"one byte too large", large, "it is larger than 4 MiB"},
        {"exactly at the limit", atLimit, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string bytes = "untouched";
        std::string error;
        try {
            EXPECT_TRUE(ReadFileBytes(c.Path, bytes));
        } catch (const FileError& e) {
            error = e.what();
        }
        if (c.Reason == nullptr) {
            EXPECT_EQ(error, "");
            EXPECT_TRUE(bytes == ReadBytes(atLimit)) << "the whole file is read";
            continue;
        }
        EXPECT_EQ(error, "The file '" + c.Path.string() + "' could not be read: " + c.Reason);
        EXPECT_EQ(bytes, "untouched") << "nothing is read from a refused file";
    }
}
#endif

#if !defined(_WIN32)
TEST(TextFile, FailedReplaceLeavesThePreviousFileIntact) {
    TempFolder folder;
    const std::filesystem::path path = folder / "config.txt";
    ASSERT_TRUE(ReplaceFile(path, "earlier\r\n"));
    const std::string next(1000, 'x');

    // The folder of the file is a regular file: nothing can be created there, not even by root.
    WriteBytes(folder / "plain", "x");
    EXPECT_FALSE(ReplaceFile(folder / "plain" / "config.txt", next));

    // The file's name is taken by a folder: it cannot be replaced.
    std::filesystem::create_directory(folder / "taken");
    EXPECT_FALSE(ReplaceFile(folder / "taken", next));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken"));

    // Writing stops half way, as on a full disk.
    {
        test::FileSizeLimit limit(100);
        EXPECT_THROW(ReplaceFile(path, next), FileError);
    }
    EXPECT_EQ(ReadBytes(path), "earlier\r\n");
    EXPECT_EQ(FolderNames(folder.Path()),
              (std::vector<std::string>{"config.txt", "plain", "taken"}));
}
#endif

// The files of the data folder, each replaced with a text of its own.
struct Replaced {
    const char* FileName;
    const char* Text;
};
const Replaced ReplacedFiles[] = {
    {"config.txt", "\xEF\xBB\xBF<size_unit>\r\n0\r\n</size_unit>\r\n"},
    {"history.txt", "\xEF\xBB\xBF"
                    "1,\"2024/03/05 07:08:09\",101325,0,25,0\r\n"},
};

#if !defined(_WIN32)
//! While alive, the effective user of the process is nobody when it was root (root passes every
//! access test); another user stays as they are.
class AsOrdinaryUser {
public:
    AsOrdinaryUser()
        : switched_(::geteuid() == 0 && ::seteuid(65534) == 0) {}
    ~AsOrdinaryUser() {
        if (switched_) {
            [[maybe_unused]] int back = ::seteuid(0);
        }
    }
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

private:
    bool switched_;
};

// A save that cannot be made says why, whatever sits at the name or in its way; nothing is
// changed and no temporary file stays.
TEST(TextFile, FailedReplaceSaysWhy) {
    TempFolder folder;
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0); // the ordinary user passes through
    std::filesystem::create_directory(folder / "dir");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    WriteBytes(folder / "plain", "earlier\r\n");
    WriteBytes(folder / "readonly", "earlier\r\n");
    ASSERT_EQ(::chmod((folder / "readonly").c_str(), 0444), 0);
    const std::string tooLong(256, 'n');
    const struct {
        const char* Name;
        std::filesystem::path Path;
        std::string Reason;
    } cases[] = {
        {"a folder", folder / "dir", "it is a folder"},
        {"a pipe", folder / "fifo", "it is a pipe, not a regular file"},
        {"a device", "/dev/null", "it is a device, not a regular file"},
        {"a read-only file", folder / "readonly", "the file is read-only"},
        {"a name of 256 bytes", folder / tooLong, "the name is too long"},
        {"a missing folder", folder / "gone" / "config.txt", "the folder does not exist"},
        {"a file for a folder", folder / "plain" / "config.txt",
         "a part of its path is not a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string reason;
        EXPECT_FALSE(ReplaceFile(c.Path, "later\r\n", reason));
        EXPECT_EQ(reason, c.Reason);
    }
    EXPECT_EQ(ReadBytes(folder / "plain"), "earlier\r\n");
    EXPECT_EQ(ReadBytes(folder / "readonly"), "earlier\r\n");

    // What the user may not write: another user's file in the user's folder, and the user's
    // file, or a new one, in a folder the user may not write, where no temporary file can be
    // made although the file itself could be written.
    const std::filesystem::path own = folder / "own";
    const std::filesystem::path locked = folder / "locked";
    std::filesystem::create_directory(own);
    std::filesystem::create_directory(locked);
    WriteBytes(own / "others.txt", "earlier\r\n");
    WriteBytes(locked / "mine.txt", "earlier\r\n");
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(own.c_str(), 65534, gid_t(-1)), 0);
        ASSERT_EQ(::chown((locked / "mine.txt").c_str(), 65534, gid_t(-1)), 0);
    }
    ASSERT_EQ(::chmod((own / "others.txt").c_str(), 0644), 0);
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
    const struct {
        const char* Name;
        std::filesystem::path Path;
        const char* Reason;
    } denied[] = {
        {"another user's file", own / "others.txt", "permission denied"},
        {"a writable file in a read-only folder", locked / "mine.txt",
         "the folder is not writable"},
        {"a new file in a read-only folder", locked / "new.txt", "the folder is not writable"},
    };
    {
        AsOrdinaryUser user;
        for (const auto& c : denied) {
            SCOPED_TRACE(c.Name);
            if (::geteuid() == 0) {
                GTEST_SKIP() << "root cannot leave its rights here";
            }
            std::string reason;
            EXPECT_FALSE(ReplaceFile(c.Path, "later\r\n", reason));
            EXPECT_EQ(reason, c.Reason);
        }
    }
    EXPECT_EQ(ReadBytes(own / "others.txt"), "earlier\r\n");
    EXPECT_EQ(ReadBytes(locked / "mine.txt"), "earlier\r\n");
    EXPECT_EQ(FolderNames(own), std::vector<std::string>{"others.txt"});
    EXPECT_EQ(FolderNames(locked), std::vector<std::string>{"mine.txt"});
    EXPECT_EQ(FolderNames(folder.Path()),
              (std::vector<std::string>{"dir", "fifo", "locked", "own", "plain", "readonly"}));
}
#endif

std::string Repeated(std::string_view text, int count) {
    std::string repeated;
    for (int k = 0; k < count; ++k) {
        repeated += text;
    }
    return repeated;
}

// Names up to the longest a file system takes (255 bytes) are saved: the temporary file repeats
// as much of the name as leaves its own name within 255 bytes, cut between two characters, and
// the next save still finds the leftovers of one killed half way.
TEST(TextFile, NamesOfTheLongestLengthAreReplaced) {
    const struct {
        const char* Name;
        std::string FileName; // UTF-8
        std::string Repeated; // what the temporary file's name repeats of it
    } cases[] = {
        {"255 bytes", std::string(251, 'a') + ".TXT", std::string(243, 'a')},
        {"82 Japanese characters, 246 bytes", Repeated("気", 82), Repeated("気", 81)},
        {"cut before a character", "a" + Repeated("体", 84), "a" + Repeated("体", 80)},
        {"short enough to repeat whole", std::string(243, 'b'), std::string(243, 'b')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TempFolder folder;
        const std::filesystem::path path = folder.Path() / PathFromUtf8(c.FileName);
        ASSERT_TRUE(ReplaceFile(path, "earlier\r\n"));
#if !defined(_WIN32)
        WriteBytes(folder / ("." + c.Repeated + ".Ab12Cd.tmp"), "half a save");
#endif
        std::string reason;
        EXPECT_TRUE(ReplaceFile(path, ReplacedFiles[0].Text, reason)) << reason;
        EXPECT_EQ(ReadBytes(path), ReplacedFiles[0].Text);
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            names.push_back(PathText(entry.path().filename()));
        }
        EXPECT_EQ(names, std::vector<std::string>{c.FileName});
    }
}

#if !defined(_WIN32)
// Someone who can write to the folder plants links where a save might write: at the name
// earlier versions used and at names of the temporary pattern. No save follows one.
TEST(TextFile, PlantedLinksAreNeverFollowed) {
    for (const Replaced& file : ReplacedFiles) {
        SCOPED_TRACE(file.FileName);
        TempFolder folder;
        const std::filesystem::path path = folder / file.FileName;
        WriteBytes(path, "earlier\r\n");
        WriteBytes(folder / "victim", "precious\r\n");
        const std::string name = file.FileName;
        const std::vector<std::string> planted = {name + ".tmp", "." + name + ".tmp",
                                                  "." + name + ".AAAAAA.tmp",
                                                  "." + name + ".zZ09aB.tmp"};
        for (const std::string& link : planted) {
            std::filesystem::create_symlink(folder / "victim", folder / link);
        }
        ASSERT_TRUE(ReplaceFile(path, file.Text));
        EXPECT_EQ(ReadBytes(folder / "victim"), "precious\r\n");
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
        EXPECT_EQ(ReadBytes(path), file.Text);
        for (const std::string& link : planted) {
            EXPECT_TRUE(std::filesystem::is_symlink(folder / link)) << link << " is left alone";
        }
    }
}
#endif

#if !defined(_WIN32)
// A user who keeps the settings in a dotfiles folder links them into the data folder: the save
// writes the file the link leads to and keeps the link.
TEST(TextFile, ReplacingThroughALinkReplacesWhatItLeadsTo) {
    for (const Replaced& file : ReplacedFiles) {
        SCOPED_TRACE(file.FileName);
        TempFolder folder;
        std::filesystem::create_directories(folder / "dotfiles" / "keld");
        std::filesystem::create_directories(folder / "data");
        const std::filesystem::path target = folder / "dotfiles" / "keld" / file.FileName;
        const std::filesystem::path data = folder / "data" / file.FileName;
        const std::filesystem::path missing = folder / "dotfiles" / "new.txt";
        WriteBytes(target, "earlier\r\n");
        // A relative link to a link in another folder, and a link to a file not made yet.
        std::filesystem::create_symlink(folder / "dotfiles" / "keld" / file.FileName,
                                        folder / "dotfiles" / "current");
        std::filesystem::create_symlink("../dotfiles/current", data);
        std::filesystem::create_symlink(missing, folder / "data" / "new.txt");
        ASSERT_TRUE(ReplaceFile(data, file.Text));
        ASSERT_TRUE(ReplaceFile(folder / "data" / "new.txt", file.Text));

        EXPECT_EQ(std::filesystem::read_symlink(data), "../dotfiles/current");
        EXPECT_TRUE(std::filesystem::is_symlink(folder / "dotfiles" / "current"));
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(target)));
        EXPECT_EQ(ReadBytes(target), file.Text);
        EXPECT_TRUE(std::filesystem::is_symlink(folder / "data" / "new.txt"));
        EXPECT_EQ(ReadBytes(missing), file.Text);
        EXPECT_EQ(FolderNames(folder / "data"),
                  (std::vector<std::string>{file.FileName, "new.txt"}));
        EXPECT_EQ(FolderNames(folder / "dotfiles"),
                  (std::vector<std::string>{"current", "keld", "new.txt"}));
        EXPECT_EQ(FolderNames(folder / "dotfiles" / "keld"),
                  std::vector<std::string>{file.FileName});
    }
}
#endif

#if !defined(_WIN32)
// A link that leads to something other than a file, or nowhere, is not replaced.
TEST(TextFile, LinksToWhatIsNoFileAreNotReplaced) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "dir");
    const struct {
        const char* Name;
        std::filesystem::path Target;
        const char* Reason;
    } cases[] = {
        {"pipe", folder / "fifo", "it is a pipe, not a regular file"},
        {"folder", folder / "dir", "it is a folder"},
        {"loop", folder / "config.txt", "the links lead round in a loop"},
        {"missing folder", folder / "gone" / "config.txt", "the link leads nowhere"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::filesystem::remove(folder / "config.txt");
        std::filesystem::create_symlink(c.Target, folder / "config.txt");
        std::string reason;
        EXPECT_FALSE(ReplaceFile(folder / "config.txt", ReplacedFiles[0].Text, reason));
        EXPECT_EQ(reason, c.Reason);
        EXPECT_TRUE(std::filesystem::is_symlink(folder / "config.txt"));
    }
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "fifo"));
    EXPECT_TRUE(std::filesystem::is_empty(folder / "dir"));
    EXPECT_EQ(FolderNames(folder.Path()), (std::vector<std::string>{"config.txt", "dir", "fifo"}));
}
#endif

#if !defined(_WIN32)
// In a folder that every user may write and that keeps its entries to their owners (sticky,
// 1777, as /tmp), a link that another user made there is not followed: it would aim the save of
// root, or of anyone, at any file. The user's own links and the folder owner's are followed, and
// links in other folders as before. The settings and the history are saved the same way.
TEST(TextFile, OtherUsersLinksInASharedFolderAreNotFollowed) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "links and folders of other users can only be made by root";
    }
    constexpr uid_t Root = 0;
    constexpr uid_t Nobody = 65534;
    constexpr uid_t Other = 65533;
    const struct {
        const char* Name;
        mode_t FolderMode;
        uid_t FolderOwner;
        uid_t LinkOwner;
        bool Followed;
    } cases[] = {
        {"another user's link in a shared folder", 01777, Root, Nobody, false},
        {"the user's own link", 01777, Root, Root, true},
        {"the folder owner's link", 01777, Nobody, Nobody, true},
        {"a third user's link in another user's shared folder", 01777, Nobody, Other, false},
        {"another user's link in a folder without the sticky bit", 0777, Root, Nobody, true},
        {"another user's link in a sticky folder not writable by all", 01775, Root, Nobody, true},
    };
    for (const Replaced& file : ReplacedFiles) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(file.FileName) + ": " + c.Name);
            TempFolder folder;
            const std::filesystem::path shared = folder / "shared";
            std::filesystem::create_directory(shared);
            ASSERT_EQ(::chmod(shared.c_str(), c.FolderMode), 0);
            ASSERT_EQ(::chown(shared.c_str(), c.FolderOwner, gid_t(-1)), 0);
            const std::filesystem::path victim = shared / "victim";
            WriteBytes(victim, "precious\r\n");
            ASSERT_EQ(::chmod(victim.c_str(), 0600), 0);
            const std::filesystem::path link = shared / file.FileName;
            std::filesystem::create_symlink("victim", link);
            ASSERT_EQ(::lchown(link.c_str(), c.LinkOwner, gid_t(-1)), 0);

            std::string reason;
            EXPECT_EQ(ReplaceFile(link, file.Text, reason), c.Followed);
            EXPECT_EQ(ReadBytes(victim), c.Followed ? file.Text : "precious\r\n");
            EXPECT_EQ(reason, c.Followed ? ""
                                         : "the link '" + link.string() +
                                               "' in the shared folder '" + shared.string() +
                                               "' belongs to another user and is not followed");
            struct stat after {};
            ASSERT_EQ(::stat(victim.c_str(), &after), 0);
            EXPECT_EQ(after.st_mode & 07777, 0600u) << "the victim keeps its mode";
            EXPECT_TRUE(std::filesystem::is_symlink(link));
            EXPECT_EQ(FolderNames(shared), (std::vector<std::string>{file.FileName, "victim"}));
        }
    }

    // The user's own link in a private folder that leads on to another user's link in a shared
    // folder: the second link is refused, and named.
    TempFolder folder;
    const std::filesystem::path shared = folder / "shared";
    std::filesystem::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    WriteBytes(shared / "victim", "precious\r\n");
    std::filesystem::create_symlink("victim", shared / "planted");
    ASSERT_EQ(::lchown((shared / "planted").c_str(), Nobody, gid_t(-1)), 0);
    std::filesystem::create_symlink(shared / "planted", folder / "config.txt");
    std::string reason;
    EXPECT_FALSE(ReplaceFile(folder / "config.txt", ReplacedFiles[0].Text, reason));
    EXPECT_EQ(reason, "the link '" + (shared / "planted").string() + "' in the shared folder '" +
                          shared.string() + "' belongs to another user and is not followed");
    EXPECT_EQ(ReadBytes(shared / "victim"), "precious\r\n");
}
#endif

#if !defined(_WIN32)
// The same rule for a link that names a folder on the way: another user's "shared/d" leading to
// a victim's folder must not lead a save of "shared/d/report.txt" into it, wherever the shared
// folder stands on the path and however it is reached.
TEST(TextFile, OtherUsersLinksToFoldersInASharedFolderAreNotFollowed) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "links and folders of other users can only be made by root";
    }
    constexpr uid_t Nobody = 65534;
    const struct {
        const char* Name;
        uid_t LinkOwner;
        const char* Saved;   // below the test folder
        const char* Refused; // the refused link, below the test folder; empty when followed
    } cases[] = {
        {"another user's link to a folder", Nobody, "shared/d/report.txt", "shared/d"},
        {"deeper below it", Nobody, "shared/d/sub/report.txt", "shared/d"},
        {"the shared folder reached through the user's own link", Nobody, "private/s/d/report.txt",
         "shared/d"},
        {"the user's own link to a folder", 0, "shared/d/report.txt", ""},
    };
    for (const bool exists : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (exists ? ", the file exists" : ", a new file"));
            TempFolder folder;
            const std::filesystem::path shared = folder / "shared";
            std::filesystem::create_directory(shared);
            ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
            const std::filesystem::path victim = folder / "victim";
            std::filesystem::create_directories(victim / "sub");
            const char* const names[] = {"report.txt", "sub/report.txt"};
            if (exists) {
                for (const char* name : names) {
                    WriteBytes(victim / name, "precious\r\n");
                }
            }
            std::filesystem::create_symlink(victim, shared / "d");
            ASSERT_EQ(::lchown((shared / "d").c_str(), c.LinkOwner, gid_t(-1)), 0);
            std::filesystem::create_directory(folder / "private");
            std::filesystem::create_symlink(shared, folder / "private" / "s");

            const bool followed = std::string_view(c.Refused).empty();
            std::string reason;
            EXPECT_EQ(ReplaceFile(folder / c.Saved, "new\r\n", reason), followed);
            if (!followed) {
                EXPECT_EQ(reason, "the link '" + (folder / c.Refused).string() +
                                      "' in the shared folder '" + shared.string() +
                                      "' belongs to another user and is not followed");
            }
            const std::string savedName =
                std::string(c.Saved).substr(std::string(c.Saved).find("/d/") + 3);
            for (const char* name : names) {
                const bool written = followed && savedName == name;
                if (exists || written) {
                    EXPECT_EQ(ReadBytes(victim / name), written ? "new\r\n" : "precious\r\n")
                        << name;
                } else {
                    EXPECT_FALSE(std::filesystem::exists(victim / name)) << name;
                }
            }
            // No temporary file is left in the victim's folders either.
            const bool topWritten = followed && savedName == "report.txt";
            EXPECT_EQ(FolderNames(victim), exists || topWritten
                                               ? (std::vector<std::string>{"report.txt", "sub"})
                                               : (std::vector<std::string>{"sub"}));
            EXPECT_TRUE(std::filesystem::is_symlink(shared / "d"));
        }
    }
}
#endif

#if !defined(_WIN32)
// Saves killed half way leave their temporary files; the next save removes them, and only them.
TEST(TextFile, LeftoversOfKilledSavesAreRemoved) {
    TempFolder folder;
    const std::filesystem::path path = folder / "config.txt";
    WriteBytes(folder / "victim", "precious\r\n");
    const std::vector<std::string> leftovers = {".config.txt.Ab12Cd.tmp", ".config.txt.zzzzzz.tmp"};
    const std::vector<std::string> others = {".config.txt.tmp",         ".config.txt.Ab12C.tmp",
                                             ".config.txt.Ab12Cde.tmp", ".config.txt.Ab-2Cd.tmp",
                                             ".history.txt.Ab12Cd.tmp", "config.txt.Ab12Cd.tmp",
                                             ".config.txt.Ab12Cd.tmp~"};
    for (const std::string& name : leftovers) {
        WriteBytes(folder / name, "half a save");
    }
    for (const std::string& name : others) {
        WriteBytes(folder / name, "not ours");
    }
    std::filesystem::create_symlink(folder / "victim", folder / ".config.txt.LiNk00.tmp");
    std::filesystem::create_directory(folder / ".config.txt.Folder.tmp");

    ASSERT_TRUE(ReplaceFile(path, ReplacedFiles[0].Text));
    std::vector<std::string> expected = others;
    expected.insert(expected.end(),
                    {"config.txt", "victim", ".config.txt.LiNk00.tmp", ".config.txt.Folder.tmp"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderNames(folder.Path()), expected);
    EXPECT_EQ(ReadBytes(folder / "victim"), "precious\r\n");
}
#endif

// Two saves at the same time, as two windows or a window and a script would make them: every
// save succeeds, the file holds one of the two texts whole, nothing is left behind.
TEST(TextFile, ReplacementsAtTheSameTimeAllSucceed) {
    TempFolder folder;
    const std::filesystem::path path = folder / "config.txt";
    const std::string first = ReplacedFiles[0].Text;
    std::string second;
    for (int k = 0; k < 10; ++k) {
        second += "%.9e and a longer text to write\r\n";
    }
    constexpr int Rounds = 60;
    int failures[2] = {0, 0};
    auto saveMany = [&](const std::string& text, int& failed) {
        for (int round = 0; round < Rounds; ++round) {
            try {
                failed += !ReplaceFile(path, text);
            } catch (const KeldError&) {
                ++failed;
            }
        }
    };
    std::thread a(saveMany, std::cref(first), std::ref(failures[0]));
    std::thread b(saveMany, std::cref(second), std::ref(failures[1]));
    a.join();
    b.join();
    EXPECT_EQ(failures[0], 0);
    EXPECT_EQ(failures[1], 0);
    const std::string text = ReadBytes(path);
    EXPECT_TRUE(text == first || text == second);
    EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"config.txt"});
}

#if !defined(_WIN32)
// A replaced file keeps its permission bits; one without write permission (chmod 444) is the
// user's wish to keep it as it is, whoever runs the program (root passes every access test).
TEST(TextFile, ReplacingKeepsTheModeAndRefusesReadOnlyFiles) {
    const mode_t umask = ::umask(022);
    ::umask(umask);
    const struct {
        mode_t Mode; // 0: no file yet
        bool Replaced;
        mode_t After;
    } cases[] = {
        {0, true, 0666 & ~umask}, {0600, true, 0600},  {0640, true, 0640},  {0664, true, 0664},
        {0444, false, 0444},      {0400, false, 0400}, {0040, false, 0040},
    };
    for (const Replaced& file : ReplacedFiles) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(file.FileName) + " mode " + std::to_string(c.Mode));
            TempFolder folder;
            const std::filesystem::path path = folder / file.FileName;
            if (c.Mode != 0) {
                WriteBytes(path, "earlier\r\n");
                ASSERT_EQ(::chmod(path.c_str(), c.Mode), 0);
            }
            EXPECT_EQ(ReplaceFile(path, file.Text), c.Replaced);
            struct stat after {};
            ASSERT_EQ(::stat(path.c_str(), &after), 0);
            EXPECT_EQ(after.st_mode & 07777, c.After);
            EXPECT_EQ(ReadBytes(path), c.Replaced ? file.Text : "earlier\r\n");
            EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{file.FileName});
        }
    }
}
#endif

#if !defined(_WIN32)
// A user's file-size limit (ulimit -f) below the size of the file: the program as it starts
// (signals as main() sets them, the limit inherited) saves in a child process, which must come
// back with the write error instead of being killed by SIGXFSZ.
TEST(TextFile, ReplacingBeyondTheFileSizeLimitFailsLikeAFullDisk) {
    TempFolder folder;
    const struct {
        const char* Name;
        std::filesystem::path Path;
        std::string Text;
    } cases[] = {
        {"one byte over", folder / "config.txt", std::string(65, 'c')},
        {"many blocks over", folder / "history.txt", std::string(64 * 1024, 'h')},
    };
    WriteBytes(cases[0].Path, "earlier config\r\n");
    WriteBytes(cases[1].Path, "earlier history\r\n");
    constexpr int Thrown = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string before = ReadBytes(c.Path);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            std::signal(SIGXFSZ, SIG_DFL);
            IgnoreFileSizeSignal();
            rlimit limit{64, 64};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            try {
                ReplaceFile(c.Path, c.Text);
            } catch (const FileError& e) {
                // The message names the file saved, not the temporary file beside it.
                const std::string named = "The file '" + PathText(c.Path) + "' could not be";
                ::_exit(!std::string(e.what()).starts_with(named)           ? 6
                        : std::string(e.what()).ends_with("File too large") ? Thrown
                                                                            : 4);
            } catch (...) {
                ::_exit(5);
            }
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == Thrown) << status;
        EXPECT_EQ(ReadBytes(c.Path), before);
    }
    EXPECT_EQ(FolderNames(folder.Path()), (std::vector<std::string>{"config.txt", "history.txt"}))
        << "no temporary file is left";
}
#endif

} // namespace
} // namespace keld
