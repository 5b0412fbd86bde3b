// SPDX-License-Identifier: GPL-3.0-or-later
#include "GuiFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <array>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

constexpr std::array<const char*, 5> EnvironmentNames = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                                         "XDG_CACHE_HOME", "XDG_STATE_HOME"};
std::array<QByteArray, EnvironmentNames.size()> SavedEnvironment;

void CloseDialog(QWidget* dialog) {
    if (auto* d = qobject_cast<QDialog*>(dialog))
        d->reject();
    else
        dialog->close();
}

QString Describe(QWidget* dialog) {
    QString text = dialog->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(dialog))
        text += QStringLiteral(": ") + box->text();
    return text;
}

// A dialog left open this long after its handler ran is closed, failing the test.
constexpr qint64 DialogTimeoutMs = 5000;

#ifdef Q_OS_WIN
// Windows names the user's folders through the shell, not the environment: the Documents folder
// and the roaming application data (%APPDATA%) are the shell's "Personal" and "AppData", which
// Wine reads from the user's registry at each call. Each test points them at its home folder
// (Documents and AppData in it) and gives them back when it ends.
constexpr std::array<const wchar_t*, 2> ShellFolderNames = {L"Personal", L"AppData"};
constexpr std::array<const char*, 2> ShellFolderHomes = {"Documents", "AppData"};
std::array<std::wstring, ShellFolderNames.size()> SavedShellFolders;
const wchar_t ShellFoldersKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

std::wstring ShellFolder(const wchar_t* name) {
    wchar_t value[MAX_PATH * 2] = {};
    DWORD size = sizeof(value);
    if (::RegGetValueW(HKEY_CURRENT_USER, ShellFoldersKey, name,
                       RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND | RRF_RT_REG_SZ, nullptr, value,
                       &size) != ERROR_SUCCESS)
        return {};
    return value;
}

bool SetShellFolder(const wchar_t* name, const std::wstring& path) {
    return ::RegSetKeyValueW(HKEY_CURRENT_USER, ShellFoldersKey, name, REG_EXPAND_SZ, path.c_str(),
                             static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t))) ==
           ERROR_SUCCESS;
}
#endif

} // namespace

void GuiTest::SetUp() {
    ASSERT_TRUE(Home.isValid());
    for (std::size_t k = 0; k < EnvironmentNames.size(); ++k) {
        SavedEnvironment[k] = qgetenv(EnvironmentNames[k]);
        const QString path = k == 0 ? Home.path() : Home.filePath(EnvironmentNames[k]);
        qputenv(EnvironmentNames[k], path.toLocal8Bit());
    }
    // QSettings reads the XDG folder once per process: each test gets its own all the same.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       Home.filePath(QStringLiteral("XDG_CONFIG_HOME")));
#ifdef Q_OS_WIN
    for (std::size_t k = 0; k < ShellFolderNames.size(); ++k) {
        SavedShellFolders[k] = ShellFolder(ShellFolderNames[k]);
        const QString folder = Home.filePath(QString::fromLatin1(ShellFolderHomes[k]));
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(
            SetShellFolder(ShellFolderNames[k], QDir::toNativeSeparators(folder).toStdWString()));
    }
#endif

    Handled.clear();
    ModalWatch.setInterval(10);
    QObject::connect(&ModalWatch, &QTimer::timeout, &ModalWatch, [this] { WatchModal(); });
    ModalWatch.start();
    PrepareHome(Home.path());
    StartWindows();
}

void GuiTest::StartWindows() {
    Windows = std::make_unique<RAppWindows>(WindowLanguage());
    Form1().show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form1()));
}

void GuiTest::Restart() {
    Form1().close();
    Windows.reset();
    StartWindows();
}

void GuiTest::TearDown() {
    ModalWatch.stop();
    EXPECT_TRUE(Expected.empty()) << Expected.size() << " expected dialog(s) did not show";
    Expected.clear();
    Windows.reset();
    for (std::size_t k = 0; k < EnvironmentNames.size(); ++k)
        qputenv(EnvironmentNames[k], SavedEnvironment[k]);
#ifdef Q_OS_WIN
    for (std::size_t k = 0; k < ShellFolderNames.size(); ++k)
        if (!SavedShellFolders[k].empty())
            SetShellFolder(ShellFolderNames[k], SavedShellFolders[k]);
#endif
    if (SavedLocale) {
        QLocale::setDefault(*SavedLocale);
        SavedLocale.reset();
    }
}

void GuiTest::UseLocale(const QLocale& locale) {
    if (!SavedLocale)
        SavedLocale = QLocale();
    QLocale::setDefault(locale);
}

void GuiTest::WatchModal() {
    std::erase_if(Handled, [](const OpenDialog& d) { return d.Dialog.isNull(); });
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    for (const OpenDialog& open : Handled) {
        if (open.Dialog == modal) {
            if (open.Since.elapsed() > DialogTimeoutMs) {
                ADD_FAILURE() << "dialog left open: " << Describe(modal).toStdString();
                CloseDialog(modal);
            }
            return;
        }
    }

    OpenDialog open{modal, {}};
    open.Since.start();
    Handled.push_back(open);
    // Forget the dialog when it closes, so that its next opening counts as a new one.
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        QObject::connect(
            dialog, &QDialog::finished, &ModalWatch,
            [this, dialog] {
                std::erase_if(Handled,
                              [dialog](const OpenDialog& d) { return d.Dialog == dialog; });
            },
            Qt::SingleShotConnection);
    }

    if (Expected.empty()) {
        ADD_FAILURE() << "unexpected modal dialog: " << Describe(modal).toStdString();
        CloseDialog(modal);
        return;
    }
    auto handler = std::move(Expected.front());
    Expected.pop_front();
    // Run the handler outside this timer, so that a dialog it opens in turn is seen.
    QTimer::singleShot(0, modal, [handler = std::move(handler), modal] { handler(modal); });
}

void GuiTest::ExpectModal(std::function<void(QWidget*)> handler) {
    Expected.push_back(std::move(handler));
}

void GuiTest::ExpectMessage(QString* text) {
    ExpectModal([text](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        if (!box) {
            ADD_FAILURE() << "expected a message box, got " << Describe(dialog).toStdString();
            CloseDialog(dialog);
            return;
        }
        *text = box->text();
        Click(box->button(QMessageBox::Ok));
    });
}

void GuiTest::TypeText(QLineEdit* edit, const QString& text) {
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

bool GuiTest::Fits(const QLabel* label, const QString& text) {
    const QRect room = label->contentsRect();
    if (!label->wordWrap())
        return label->fontMetrics().horizontalAdvance(text) <= room.width();
    const QRect needed = label->fontMetrics().boundingRect(
        room, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    return needed.height() <= room.height() && needed.width() <= room.width();
}

void GuiTest::ChooseUnit(QWidget* comboBox, int from, int to) {
    for (int k = from; k < to; ++k)
        QTest::keyClick(comboBox, Qt::Key_Down);
    for (int k = from; k > to; --k)
        QTest::keyClick(comboBox, Qt::Key_Up);
}

QLineEdit* GuiTest::ClickAmount(int species) {
    QTableWidget* table = Form1().ValueListEditor1;
    const QRect cell = table->visualItemRect(table->item(species + 1, 1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    EXPECT_TRUE(editor && editor->parentWidget() == table->viewport())
        << "no cell editor has the focus after a click on amount " << species;
    return editor;
}

void GuiTest::Click(QWidget* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

void GuiTest::AnswerSaveDialog(QWidget* dialog, const QString& name) {
    auto* save = qobject_cast<QFileDialog*>(dialog);
    ASSERT_TRUE(save) << "expected the save dialog, got " << dialog->windowTitle().toStdString();
    auto* edit = save->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(edit);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, name);
    if (QWidget* popup = QApplication::activePopupWidget())
        QTest::keyClick(popup, Qt::Key_Escape);
    auto* buttons = save->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_TRUE(buttons);
    Click(buttons->button(QDialogButtonBox::Save));
}

void GuiTest::SetComposition(std::initializer_list<std::pair<int, const char*>> amounts) {
    TForm1& f = Form1();
    f.CalcReady = false;
    for (int i = 0; i < keld::SpeciesCount; ++i)
        f.SetAmountText(i, QStringLiteral("0"));
    for (const auto& [species, amount] : amounts)
        f.SetAmountText(species, QString::fromUtf8(amount));
    f.CalcReady = true;
    f.DisplayProperty();
    ASSERT_EQ(f.CalcResult, keld::CalcOk);
}

QString GuiTest::Status() const {
    return Windows->Form1.StatusPanel[0]->text();
}

QString GuiTest::GridText(int species, int column) const {
    return Windows->Form1.StringGrid1->item(species + 1, column)->text();
}

QString GuiTest::MixText(int k) const {
    return Windows->Form1.MixEdit[k]->text();
}

bool GuiTest::ResultCommandsEnabled() const {
    const TForm1& f = Windows->Form1;
    return f.Button1->isEnabled() && f.SpeedButton4->isEnabled() && f.SpeedButton5->isEnabled() &&
           f.SpeedButton7->isEnabled() && f.SpeedButton8->isEnabled();
}

bool GuiTest::ResultCommandsDisabled() const {
    const TForm1& f = Windows->Form1;
    return !f.Button1->isEnabled() && !f.SpeedButton4->isEnabled() &&
           !f.SpeedButton5->isEnabled() && !f.SpeedButton7->isEnabled() &&
           !f.SpeedButton8->isEnabled();
}

bool GuiTest::GridRowsEmpty() const {
    for (int i = 0; i < keld::SpeciesCount; ++i) {
        for (int column = 0; column < keld::GridColumnCount; ++column) {
            if (!GridText(i, column).isEmpty())
                return false;
        }
    }
    return true;
}
