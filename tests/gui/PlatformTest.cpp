// SPDX-License-Identifier: GPL-3.0-or-later
// The operating-system services: one running instance per user, the documents folder with and
// without the toolkit, and the data folder with its first-run copy of the template.
#include "GuiFixture.h"

#include "platform/DataFolder.h"
#include "platform/SingleInstance.h"
#include "platform/XdgDocuments.h"
#include "settings/DataPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace {

QString UniqueName() {
    static int counter = 0;
    return QStringLiteral("KELD-2-test-%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(++counter);
}

//! Runs body in a child process that ends with body's result as its exit code, without
//! running any destructor or exit handler, as a crash would leave things.
pid_t StartChild(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(body());
    return child;
}

//! The exit code of a child, or -1 when it did not exit normally.
int WaitChild(pid_t child) {
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// ---- single instance ---------------------------------------------------------------------

TEST_F(GuiTest, SecondInstanceRaisesTheRunningWindowAndEnds) {
    const QString name = UniqueName();
    RSingleInstance first(name);
    ASSERT_TRUE(first.IsFirst());
    first.RaiseOnRequest(&Form1());
    QSignalSpy requests(&first, &RSingleInstance::RaiseRequested);
    Form1().showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Form1().isMinimized(); }));

    const pid_t second = StartChild([&] {
        RSingleInstance instance(name);
        return instance.IsFirst() ? 1 : 0;
    });
    EXPECT_TRUE(requests.wait(5000));
    EXPECT_EQ(WaitChild(second), 0);
    EXPECT_EQ(requests.count(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Form1().isMinimized() && Form1().isActiveWindow(); }))
        << "state " << int(Form1().windowState());
}

TEST(SingleInstance, LockOfAnEndedProcessDoesNotBlockTheNextStart) {
    const QString name = UniqueName();
    QString lockPath;
    QString socketPath;
    {
        RSingleInstance earlier(name);
        ASSERT_TRUE(earlier.IsFirst());
        lockPath = earlier.LockFilePath();
        socketPath = earlier.ServerName();
        ASSERT_TRUE(QFileInfo::exists(lockPath));
    }
    EXPECT_FALSE(QFileInfo::exists(lockPath)) << "an instance that ends gives up its lock";

    const struct {
        const char* Name;
        std::function<void()> LeaveLock;
    } cases[] = {
        {"crashed instance: lock file and socket of a process that has ended",
         [&] {
             const pid_t crashed = StartChild([&] {
                 RSingleInstance instance(name);
                 ::_exit(instance.IsFirst() ? 0 : 1); // ends holding lock and socket
                 return 1;
             });
             ASSERT_EQ(WaitChild(crashed), 0);
             ASSERT_TRUE(QFileInfo::exists(socketPath));
         }},
        {"lock file cut short while it was written", [&] { WriteFile(lockPath, {}); }},
        // Process numbers start afresh after a restart (of the machine, or of Wine's server):
        // the lock of an ended instance may name the number this process now has.
        {"lock of an ended process whose number this process has now",
         [&] {
             WriteFile(lockPath, QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                                     QCoreApplication::applicationName().toUtf8() + '\n' +
                                     QSysInfo::machineHostName().toUtf8() + '\n');
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        c.LeaveLock();
        ASSERT_TRUE(QFileInfo::exists(lockPath));

        RSingleInstance next(name);
        EXPECT_TRUE(next.IsFirst());
        qint64 pid = 0;
        QString host;
        QString application;
        EXPECT_TRUE(QLockFile(lockPath).getLockInfo(&pid, &host, &application));
        EXPECT_EQ(pid, QCoreApplication::applicationPid());

        // The lock is held for real, and the socket answers: a later start is turned away.
        QSignalSpy requests(&next, &RSingleInstance::RaiseRequested);
        RSingleInstance later(name);
        EXPECT_FALSE(later.IsFirst());
        EXPECT_TRUE(requests.wait(5000));
    }
}

// ---- documents folder --------------------------------------------------------------------

//! Sets an environment variable for its lifetime (unset for a null value).
class REnvironmentOverride {
public:
    REnvironmentOverride(const char* name, const QString& value)
        : Name(name)
        , Saved(qgetenv(name))
        , WasSet(qEnvironmentVariableIsSet(name)) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, QFile::encodeName(value));
    }
    ~REnvironmentOverride() {
        if (WasSet)
            qputenv(Name, Saved);
        else
            qunsetenv(Name);
    }
    REnvironmentOverride(const REnvironmentOverride&) = delete;
    REnvironmentOverride& operator=(const REnvironmentOverride&) = delete;

private:
    const char* Name;
    QByteArray Saved;
    bool WasSet;
};

TEST(DocumentsFolder, WithoutTheToolkitAgreesWithQt) {
    const struct {
        const char* Name;
        const char* UserDirs; // content of user-dirs.dirs; nullptr: no file
        bool InConfigHome;    // the file in $XDG_CONFIG_HOME, else in ~/.config
        const char* HomeTail; // appended to the home folder in $HOME
    } cases[] = {
        {"no user-dirs.dirs", nullptr, true, ""},
        {"home-relative entry", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", true, ""},
        {"in ~/.config", "XDG_DOCUMENTS_DIR=\"$HOME/Config\"\n", false, ""},
        {"absolute entry with a trailing slash", "XDG_DOCUMENTS_DIR=\"/srv/docs/\"\n", true, ""},
        {"unquoted entry", "XDG_DOCUMENTS_DIR=$HOME/Docs\n", true, ""},
        {"last entry counts",
         "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_DOCUMENTS_DIR=\"$HOME/A\"\nXDG_DOCUMENTS_DIR=\"$HOME/B\"\n",
         true, ""},
        {"other entries only", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTSX_DIR=\"/x\"\n",
         true, ""},
        {"indented entry", "  XDG_DOCUMENTS_DIR=\"/indented\"\n", true, ""},
        {"CR LF line ends", "XDG_MUSIC_DIR=\"$HOME/M\"\r\nXDG_DOCUMENTS_DIR=\"$HOME/W\"\r\n", true,
         ""},
        {"no final line end", "XDG_DOCUMENTS_DIR=/plain", true, ""},
        {"empty quotes", "XDG_DOCUMENTS_DIR=\"\"\n", true, ""},
        {"non-ASCII folder", "XDG_DOCUMENTS_DIR=\"$HOME/ドキュメント\"\n", true, ""},
        {"untidy $HOME", nullptr, true, "/./x/..//"},
        {"untidy $HOME in an entry", "XDG_DOCUMENTS_DIR=\"$HOME/D/\"\n", true, "/./x/..//"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const QString home = root.filePath(QStringLiteral("home"));
        const QString configHome = root.filePath(QStringLiteral("config"));
        ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/.config")));
        ASSERT_TRUE(QDir().mkpath(configHome));
        REnvironmentOverride homeVariable("HOME", home + QString::fromUtf8(c.HomeTail));
        REnvironmentOverride configVariable("XDG_CONFIG_HOME",
                                            c.InConfigHome ? configHome : QString());
        if (c.UserDirs != nullptr) {
            const QString folder = c.InConfigHome ? configHome : home + QStringLiteral("/.config");
            WriteFile(folder + QStringLiteral("/user-dirs.dirs"), QByteArray(c.UserDirs));
        }

        const QString expected =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        EXPECT_EQ(QFile::decodeName(QByteArray::fromStdString(keld::XdgDocumentsFolder().string())),
                  expected);
        EXPECT_EQ(keld::DocumentsFolder(), expected);
    }
}

// ---- data folder -------------------------------------------------------------------------

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Root.isValid());
        ASSERT_TRUE(QDir().mkpath(Program));
    }
    QString DataConfig() const {
        return QFile::decodeName(QByteArray::fromStdString(Paths().ConfigFile.string()));
    }

    keld::RDataPaths Paths() const { return keld::DataPathsIn(keld::ToFsPath(Documents)); }
    bool Prepare() const {
        return keld::PrepareDataFolder(Paths().Folder, keld::ConfigFileName, Program);
    }
    QString DataFolder() const { return keld::FromFsPath(Paths().Folder); }

    QTemporaryDir Root;
    // The documents folder does not exist yet, as on a fresh system.
    const QString Documents = Root.filePath(QStringLiteral("Documents"));
    const QString Program = Root.filePath(QStringLiteral("bin"));
    const QString Template = Program + QStringLiteral("/config.txt");
};

TEST_F(DataFolderTest, FirstRunCopiesTheTemplateAndLaterRunsDoNot) {
    WriteFile(Template, "first template\r\n");
    QFile::setPermissions(Template, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);

    EXPECT_TRUE(Prepare());
    EXPECT_TRUE(QFileInfo(DataFolder()).isDir());
    EXPECT_EQ(DataConfig(), Documents + QStringLiteral("/KELD-2/config.txt"));
    EXPECT_EQ(ReadFile(DataConfig()), "first template\r\n");
    EXPECT_TRUE(QFileInfo(DataConfig()).isWritable()) << "the user's copy must stay writable";

    QFile::setPermissions(Template, QFile::ReadOwner | QFile::WriteOwner);
    WriteFile(Template, "changed template\r\n");
    EXPECT_FALSE(Prepare());
    EXPECT_EQ(ReadFile(DataConfig()), "first template\r\n");
}

// Installed under a prefix, the template lives in share/keld-2 beside the program's bin folder.
TEST_F(DataFolderTest, FirstRunCopiesTheInstalledTemplate) {
    const QString shared = Root.filePath(QStringLiteral("share/keld-2"));
    ASSERT_TRUE(QDir().mkpath(shared));
    WriteFile(shared + QStringLiteral("/config.txt"), "installed template\r\n");
    QFile::setPermissions(shared + QStringLiteral("/config.txt"),
                          QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);

    EXPECT_TRUE(Prepare());
    EXPECT_EQ(ReadFile(DataConfig()), "installed template\r\n");
    EXPECT_TRUE(QFileInfo(DataConfig()).isWritable()) << "the user's copy must stay writable";
}

TEST_F(DataFolderTest, WithoutTemplateTheFolderIsCreatedEmpty) {
    EXPECT_TRUE(Prepare());
    const QDir folder(DataFolder());
    EXPECT_TRUE(folder.exists());
    EXPECT_TRUE(folder.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

#if !defined(_WIN32)
// The folders made for the user's settings are the owner's, readable by others as far as the
// umask lets them, and never writable by others, whatever the umask.
TEST_F(DataFolderTest, FoldersAreTheOwnersAndNeverWiderThan0755) {
    const struct {
        mode_t Umask;
        mode_t Mode;
    } cases[] = {{000, 0755}, {002, 0755}, {022, 0755}, {027, 0750}, {077, 0700}, {0277, 0700}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "umask " << std::oct << c.Umask);
        const QString documents =
            Root.filePath(QStringLiteral("umask%1/Documents").arg(c.Umask, 0, 8));
        const std::filesystem::path data = keld::DataPathsIn(keld::ToFsPath(documents)).Folder;
        const mode_t before = ::umask(c.Umask);
        const bool made = keld::PrepareDataFolder(data, keld::ConfigFileName, Program);
        ::umask(before);
        EXPECT_TRUE(made);
        for (const std::filesystem::path& folder : {data, data.parent_path()}) {
            struct stat status {};
            ASSERT_EQ(::stat(folder.c_str(), &status), 0) << folder;
            EXPECT_EQ(status.st_mode & 07777, c.Mode) << folder;
        }
    }
}
#endif

TEST_F(DataFolderTest, LinkToAFolderCountsAsTheDataFolder) {
    WriteFile(Template, "template\r\n");
    const QString elsewhere = Root.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_TRUE(QDir().mkpath(Documents));
    ASSERT_TRUE(QFile::link(elsewhere, DataFolder()));

    EXPECT_FALSE(Prepare());
    EXPECT_FALSE(QFileInfo::exists(elsewhere + QStringLiteral("/config.txt")));
}

} // namespace
