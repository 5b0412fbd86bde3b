// SPDX-License-Identifier: GPL-3.0-or-later
// The file of the stored language choice, ~/.config/KELD-2/KELD-2.conf: read as config.txt is,
// so that a pipe or a file over 4 MiB there is reported and the windows start with the default;
// written without writing into a pipe; and kept in the INI form that QSettings reads and wrote
// before.
#include "GuiFixture.h"

#include "main/UiLanguage.h"
#include "platform/TextFile.h"
#include "settings/PreferencesDialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <sys/stat.h>

#include <memory>

namespace {

using keld::LanguageChoice;

QString LanguageFile(const QString& home) {
    return home + QStringLiteral("/XDG_CONFIG_HOME/KELD-2/KELD-2.conf");
}

//! QSettings' view of the file at path as it is now, through a copy under a new name: QSettings
//! keeps what it read of a file and may miss a change that leaves its size and time as they were.
std::unique_ptr<QSettings> SettingsNow(const QString& path) {
    static int copies = 0;
    const QString copy = path + QStringLiteral(".%1.ini").arg(++copies);
    EXPECT_TRUE(QFile::copy(path, copy));
    return std::make_unique<QSettings>(copy, QSettings::IniFormat);
}

class LanguageFileTest : public GuiTest {
protected:
    //! Applies item of the language list in the preferences dialog, without saving config.txt;
    //! with message, expects a message box after it and keeps its text there.
    void ApplyLanguage(int item, QString* message = nullptr) {
        TForm10& d = *Form1().Form10;
        ExpectModal([&d, item](QWidget*) {
            d.LanguageList->setCurrentIndex(item);
            Click(d.Button1);
        });
        if (message)
            ExpectMessage(message);
        Form1().Preference1Click();
    }

    bool IsPipe() const {
        struct stat status {};
        return ::lstat(QFile::encodeName(LanguageFile(HomePath())).constData(), &status) == 0 &&
               S_ISFIFO(status.st_mode);
    }
};

//! A language file that is refused at start: made by MakeFile, reported in Error.
class RefusedLanguageFileTest : public LanguageFileTest {
protected:
    virtual void MakeFile(const QString& path) = 0;
    void PrepareHome(const QString& home) override {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(LanguageFile(home)).path()));
        MakeFile(LanguageFile(home));
        ExpectMessage(&Error);
    }
    //! The message names the file and reason; the windows start with the default and calculate.
    void ExpectRefused(const char* reason) {
        EXPECT_TRUE(Error.contains(LanguageFile(HomePath()))) << Error.toStdString();
        EXPECT_TRUE(Error.contains(reason)) << Error.toStdString();
        EXPECT_EQ(Form1().Session.StoredLanguage, LanguageChoice::Automatic);
        EXPECT_EQ(keld::StoredLanguageChoice(), LanguageChoice::Automatic);
        EXPECT_EQ(Form1().CalcResult, keld::CalcOk);
    }
    QString Error;
};

// A pipe that nothing writes into: read without waiting, reported, the default taken; a new
// choice is not written into it.
class LanguageFilePipeTest : public RefusedLanguageFileTest {
protected:
    void MakeFile(const QString& path) override {
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
};

TEST_F(LanguageFilePipeTest, IsReportedAndNeitherReadNorWritten) {
    ExpectRefused("pipe");
    QString message;
    ApplyLanguage(2, &message); // English
    EXPECT_TRUE(message.startsWith("表示言語の設定を保存できませんでした"))
        << message.toStdString();
    EXPECT_EQ(Form1().Session.StoredLanguage, LanguageChoice::Automatic);
    EXPECT_TRUE(IsPipe());
}

// A file over 4 MiB whose first lines choose English: refused whole, as config.txt would be, and
// replaced by the next choice.
class HugeLanguageFileTest : public RefusedLanguageFileTest {
protected:
    void MakeFile(const QString& path) override {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[General]\nLanguage=2\n");
        const QByteArray comment = QByteArray(1023, ';') + '\n';
        while (file.size() <= static_cast<qint64>(keld::MaxTextFileBytes))
            file.write(comment);
    }
};

TEST_F(HugeLanguageFileTest, IsReportedAndTheDefaultTaken) {
    ExpectRefused("larger than 4 MiB");
    ApplyLanguage(1); // Japanese
    EXPECT_EQ(keld::StoredLanguageChoice(), LanguageChoice::Japanese);
    EXPECT_LT(QFileInfo(LanguageFile(HomePath())).size(), 100);
}

// Files QSettings wrote (earlier versions kept the choice with it) are read; a new choice keeps
// their other keys, and QSettings reads the file back. No file at all is the default, and the
// first choice makes the folder and the file.
TEST_F(LanguageFileTest, ReadsAndKeepsTheFileQSettingsWrites) {
    const QString path = LanguageFile(HomePath());
    EXPECT_EQ(keld::StoredLanguageChoice(), LanguageChoice::Automatic);
    ASSERT_FALSE(QFileInfo::exists(QFileInfo(path).path()));
    ASSERT_TRUE(keld::StoreLanguageChoice(LanguageChoice::English));
    EXPECT_EQ(keld::StoredLanguageChoice(), LanguageChoice::English);
    EXPECT_EQ(SettingsNow(path)->value("Language").toInt(), 2);

    {
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue("Language", 1);
        settings.setValue("Window/Size", 3);
        settings.setValue("Zoom", "x y");
    }
    EXPECT_EQ(keld::StoredLanguageChoice(), LanguageChoice::Japanese);
    ASSERT_TRUE(keld::StoreLanguageChoice(LanguageChoice::Automatic));
    EXPECT_EQ(keld::StoredLanguageChoice(), LanguageChoice::Automatic);
    const std::unique_ptr<QSettings> back = SettingsNow(path);
    EXPECT_EQ(back->value("Language").toInt(), 0);
    EXPECT_EQ(back->value("Window/Size").toInt(), 3);
    EXPECT_EQ(back->value("Zoom").toString(), "x y");

    // What is not a choice is the default, as it was.
    const struct {
        const char* Text;
        LanguageChoice Choice;
    } cases[] = {
        {"[General]\nLanguage=2\n", LanguageChoice::English},
        {"Language = 1\r\n", LanguageChoice::Japanese},
        {"[General]\nLanguage=3\n", LanguageChoice::Automatic},
        {"[General]\nLanguage=en\n", LanguageChoice::Automatic},
        {"[Other]\nLanguage=2\n", LanguageChoice::Automatic},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.Text);
        file.close();
        EXPECT_EQ(keld::StoredLanguageChoice(), c.Choice);
    }
}

} // namespace
