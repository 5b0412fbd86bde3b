// SPDX-License-Identifier: GPL-3.0-or-later
// The Help menu: the About box with its texts, places and link, the documents opened with the
// desktop's viewer (the manual in the windows' language) or reported missing, and the windows'
// icon.
#include "GuiFixture.h"

#include "main/AboutBox.h"
#include "platform/DataFolder.h"
#include "platform/Version.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTest>
#include <QUrl>

#include <filesystem>

namespace {

//! While alive, takes the URLs the desktop would open for scheme instead of opening them.
class RUrlCatcher : public QObject {
    Q_OBJECT

public:
    explicit RUrlCatcher(const QString& scheme)
        : Scheme(scheme) {
        QDesktopServices::setUrlHandler(Scheme, this, "Open");
    }
    ~RUrlCatcher() override { QDesktopServices::unsetUrlHandler(Scheme); }

    Q_INVOKABLE void Open(const QUrl& url) { Opened.push_back(url); }

    QList<QUrl> Opened;

private:
    QString Scheme;
};

using AboutTest = GuiTest;

TEST_F(AboutTest, VersionShowsTheBoxWithItsTextsAndPlaces) {
    TForm3& box = *Form1().Form3;
    QString title;
    QString version;
    QRect client;
    bool closeIsDefault = false;
    ExpectModal([&](QWidget* dialog) {
        title = dialog->windowTitle();
        version = box.Label2->text();
        client = dialog->rect();
        closeIsDefault = box.Button1->isDefault();
        EXPECT_EQ(dialog, &box);
        Click(box.Button1);
    });
    Form1().Version1->trigger();
    EXPECT_EQ(title, "About Keld-2");
    EXPECT_EQ(client, QRect(0, 0, 448, 185));
    EXPECT_EQ(version, QString::fromStdString(keld::VersionLine(keld::VersionInfo())));
    EXPECT_EQ(version, "Version " + QString::fromLatin1(keld::KeldVersion()));
    EXPECT_TRUE(closeIsDefault);
    EXPECT_FALSE(box.isVisible()) << "Close closes the box";

    const struct {
        QWidget* Control;
        QRect Place;
    } places[] = {
        {box.Image1, {8, 8, 128, 128}},      {box.Label1, {144, 8, 296, 33}},
        {box.Label2, {152, 40, 121, 17}},    {box.Label3, {152, 72, 161, 17}},
        {box.Label4, {152, 96, 161, 17}},    {box.Label5, {16, 152, 337, 17}},
        {box.LinkLabel1, {319, 96, 78, 17}}, {box.Button1, {359, 144, 81, 33}},
    };
    for (const auto& p : places) {
        SCOPED_TRACE(p.Control->objectName().toStdString());
        EXPECT_EQ(p.Control->geometry(), p.Place);
    }
    EXPECT_EQ(box.Button1->text(), "Close");
    EXPECT_TRUE(box.Label5->text().contains(QStringLiteral("GPL-3.0-or-later")))
        << "the licence in one line";
    EXPECT_EQ(box.Label1->font().pointSize(), 18);
    EXPECT_EQ(box.Label1->font().families().value(0), QStringLiteral("ＭＳ ゴシック"));
    ASSERT_FALSE(box.Image1->pixmap().isNull());
    EXPECT_EQ(box.Image1->pixmap().deviceIndependentSize().toSize(), QSize(128, 128));
}

TEST_F(AboutTest, EveryTextFitsItsLabel) {
    TForm3& box = *Form1().Form3;
    box.SetHomepage(QStringLiteral("https://keld-2.example/"));
    box.FormShow();
    for (QLabel* label : {box.Label1, box.Label2, box.Label3, box.Label4, box.Label5}) {
        SCOPED_TRACE(label->objectName().toStdString());
        ASSERT_FALSE(label->text().isEmpty());
        const QFontMetrics metrics(label->font());
        EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width())
            << label->text().toStdString();
        EXPECT_LE(metrics.height(), label->height());
    }
    const QFontMetrics metrics(box.LinkLabel1->font());
    EXPECT_LE(metrics.horizontalAdvance(QStringLiteral("Visit website ...")),
              box.LinkLabel1->width());
}

TEST_F(AboutTest, TheLinkOnlyWithAHomePage) {
    TForm3& box = *Form1().Form3;
    RUrlCatcher web(QStringLiteral("https"));
    const struct {
        const char* Url;
        bool Shown;
    } cases[] = {
        {"", false},
        {"https://keld-2.example/", true},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Url);
        box.SetHomepage(QString::fromLatin1(c.Url));
        bool shown = false;
        QString text;
        ExpectModal([&](QWidget*) {
            shown = box.LinkLabel1->isVisible();
            text = box.LinkLabel1->text();
            if (shown)
                QTest::mouseClick(box.LinkLabel1, Qt::LeftButton, {},
                                  QPoint(10, box.LinkLabel1->height() / 2));
            Click(box.Button1);
        });
        Form1().Version1Click();
        EXPECT_EQ(shown, c.Shown);
        EXPECT_TRUE(text.contains("Visit website ...")) << text.toStdString();
    }
    ASSERT_EQ(web.Opened.size(), 1) << "one click on the one link shown";
    EXPECT_EQ(web.Opened[0], QUrl(QStringLiteral("https://keld-2.example/")));
}

TEST_F(AboutTest, TheBuildsHomePageIsTheLink) {
    TForm3& box = *Form1().Form3;
    EXPECT_EQ(box.Homepage(), QString::fromUtf8(keld::KeldHomepageUrl()));
}

TEST_F(AboutTest, DocumentsOpenOrReportTheirMissingFile) {
    const struct {
        const char* Name;
        QAction* TForm1::*Command;
        const char* FileName;
        const char* Folder; //!< where the file is, below the program's prefix; nullptr: nowhere
        const char* Error;
    } cases[] = {
        {"manual missing", &TForm1::HowtoUse1, "KELD_Manual.PDF", nullptr,
         "KELD_Manual.PDF open error"},
        {"report missing", &TForm1::TechnicalReport1, "物性値.PDF", nullptr,
         "物性値.PDF open error"},
        {"manual beside", &TForm1::HowtoUse1, "KELD_Manual.PDF", "bin", nullptr},
        {"report installed", &TForm1::TechnicalReport1, "物性値.PDF", "share/keld-2", nullptr},
        {"the other document only", &TForm1::HowtoUse1, "物性値.PDF", "bin",
         "KELD_Manual.PDF open error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString prefix = HomePath() + "/prefix-" + QString::fromUtf8(c.Name);
        ASSERT_TRUE(QDir().mkpath(prefix + "/bin"));
        QString document;
        if (c.Folder != nullptr) {
            const QString folder = prefix + '/' + QString::fromLatin1(c.Folder);
            ASSERT_TRUE(QDir().mkpath(folder));
            document = folder + '/' + QString::fromUtf8(c.FileName);
            QFile file(document);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("%PDF-1.4\n");
        }
        Form1().ProgramFolder = keld::ToFsPath(prefix + "/bin");
        RUrlCatcher viewer(QStringLiteral("file"));
        QString message;
        if (c.Error != nullptr)
            ExpectMessage(&message);
        (Form1().*c.Command)->trigger();
        if (c.Error != nullptr) {
            // The usual line, then where the file was looked for.
            EXPECT_EQ(message.section(u'\n', 0, 0), QString::fromUtf8(c.Error));
            EXPECT_TRUE(message.contains(QDir::toNativeSeparators(prefix + "/bin")) &&
                        message.contains(QStringLiteral("share/keld-2")))
                << message.toStdString();
            EXPECT_TRUE(viewer.Opened.isEmpty());
        } else {
            ASSERT_EQ(viewer.Opened.size(), 1);
            EXPECT_TRUE(viewer.Opened[0].isLocalFile());
            EXPECT_EQ(QFileInfo(viewer.Opened[0].toLocalFile()).canonicalFilePath(),
                      QFileInfo(document).canonicalFilePath());
        }
    }
}

// The offscreen desktop opens no documents: the message names the file and that no program to
// open it was found.
TEST_F(AboutTest, ADocumentNoProgramCanOpenIsNamed) {
    const QString bin = HomePath() + "/viewerless/bin";
    ASSERT_TRUE(QDir().mkpath(bin));
    QFile file(bin + QStringLiteral("/KELD_Manual.PDF"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
    file.close();
    Form1().ProgramFolder = keld::ToFsPath(bin);
    Form1().Session.TextLanguage = keld::Language::Japanese;
    QString message;
    ExpectMessage(&message);
    Form1().HowtoUse1->trigger();
    EXPECT_EQ(message.section(u'\n', 0, 0), QStringLiteral("KELD_Manual.PDF open error"));
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(bin + "/KELD_Manual.PDF")) &&
                message.contains(QStringLiteral("開くプログラムが見つかりません")))
        << message.toStdString();
}

TEST_F(AboutTest, HelpOpensTheManualInTheWindowsLanguage) {
    const QString bin = HomePath() + "/prefix/bin";
    ASSERT_TRUE(QDir().mkpath(bin));
    for (const char* name :
         {"KELD_Manual.PDF", "KELD_Manual_en.PDF", "物性値.PDF", "KELD_Report_en.PDF"}) {
        QFile file(bin + '/' + QString::fromUtf8(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n");
    }
    Form1().ProgramFolder = keld::ToFsPath(bin);
    const struct {
        keld::Language Language;
        const char* Opened;
        const char* Report;
    } cases[] = {
        {keld::Language::Japanese, "KELD_Manual.PDF", "物性値.PDF"},
        {keld::Language::English, "KELD_Manual_en.PDF", "KELD_Report_en.PDF"},
    };
    for (const auto& c : cases) {
        Form1().Session.TextLanguage = c.Language;
        RUrlCatcher viewer(QStringLiteral("file"));
        Form1().HowtoUse1->trigger();
        Form1().TechnicalReport1->trigger();
        ASSERT_EQ(viewer.Opened.size(), 2);
        EXPECT_EQ(QFileInfo(viewer.Opened[0].toLocalFile()).fileName(), c.Opened);
        EXPECT_EQ(QFileInfo(viewer.Opened[1].toLocalFile()).fileName(),
                  QString::fromUtf8(c.Report));
    }
}

TEST_F(AboutTest, TheWindowsCarryTheApplicationsIcon) {
    for (const QIcon& icon : {Form1().windowIcon(), QApplication::windowIcon()}) {
        ASSERT_FALSE(icon.isNull());
        const QImage image = icon.pixmap(QSize(32, 32)).toImage();
        ASSERT_EQ(image.size(), QSize(32, 32));
        // The mark's flame is drawn in the centre; the corners stay transparent.
        EXPECT_GT(qAlpha(image.pixel(16, 16)), 200);
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    }
}

} // namespace

#include "AboutTest.moc"
