// SPDX-License-Identifier: GPL-3.0-or-later
// What the windows do on Windows alone (built only there, run under Wine): the user's files in
// the shell's Documents folder, the language choice in a file under %APPDATA% and not in the
// registry, and the chart's pictures in the formats this build's Qt writes (no JPEG).
#include "GuiFixture.h"

#include "main/UiLanguage.h"
#include "platform/DataFolder.h"
#include "tools/ChartWindow.h"

#include <QChartView>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QImageWriter>

#include <windows.h>

namespace {

class WindowsTest : public GuiTest {};

TEST_F(WindowsTest, UserFilesLiveInTheShellsDocumentsFolder) {
    // The fixture made the shell's Documents folder the test's own: the first start copied the
    // settings template into KELD-2 there and the session's files are there.
    const QString data = HomePath() + QStringLiteral("/Documents/KELD-2");
    EXPECT_EQ(QDir(keld::FromFsPath(Form1().Session.Paths.Folder)).canonicalPath(),
              QDir(data).canonicalPath());
    EXPECT_TRUE(QFile::exists(data + QStringLiteral("/config.txt")));
}

TEST_F(WindowsTest, LanguageChoiceIsAFileUnderAppDataNotTheRegistry) {
    const QString expected = HomePath() + QStringLiteral("/AppData/KELD-2/KELD-2.conf");
    EXPECT_EQ(QDir::cleanPath(keld::FromFsPath(keld::LanguageSettingsPath())),
              QDir::cleanPath(expected));
    ASSERT_TRUE(keld::StoreLanguageChoice(keld::LanguageChoice::English));
    QFile file(expected);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[General]\nLanguage=2\n"));
    EXPECT_EQ(keld::StoredLanguageChoice(), keld::LanguageChoice::English);
    HKEY key = nullptr;
    EXPECT_NE(::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\KELD-2", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    if (key)
        ::RegCloseKey(key);
}

// This build's Qt has no JPEG writer: the save dialog offers PNG and SVG, a name ending in .jpg
// is answered with the reason and writes nothing, and PNG is written.
TEST_F(WindowsTest, ChartPicturesArePngOrSvgAndJpegIsRefusedWithItsReason) {
    ASSERT_FALSE(QImageWriter::supportedImageFormats().contains("jpeg"));
    Form1().PropertyChart1->trigger();
    TForm11& chart = *Form1().Form11;
    const QString folder = HomePath();

    QStringList filters;
    ExpectModal([&](QWidget* dialog) {
        if (auto* save = qobject_cast<QFileDialog*>(dialog))
            filters = save->nameFilters();
        AnswerSaveDialog(dialog, folder + "/curve.jpg");
    });
    QString message;
    ExpectMessage(&message);
    Click(chart.Button3);
    EXPECT_EQ(filters,
              QStringList({QStringLiteral("PNG画像 (*.png)"), QStringLiteral("SVG画像 (*.svg)")}));
    EXPECT_EQ(message,
              QStringLiteral("この版は JPEG を書けません（JPEG を含まない Qt で作られています）\n"
                             "画像は名前の拡張子が .png か .svg で保存して下さい"));
    EXPECT_FALSE(QFile::exists(folder + "/curve.jpg"));

    ExpectModal([&](QWidget* dialog) { AnswerSaveDialog(dialog, folder + "/curve.png"); });
    Click(chart.Button3);
    QImageReader reader(folder + "/curve.png");
    EXPECT_EQ(reader.format(), "png");
    EXPECT_EQ(reader.size(), chart.Chart1->size() * chart.Chart1->devicePixelRatio());
}

} // namespace
