#include "main/Application.h"

#include "main/AppIcon.h"
#include "platform/Version.h"

#include <QFileDialog>
#include <QMessageBox>

#include <exception>

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("KELD-2"));
    // Lets the desktop match the windows with the installed menu entry and its icon.
    setDesktopFileName(QString::fromLatin1(keld::KeldDesktopId()));
    setWindowIcon(KeldIcon());
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowException(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowException(QString());
    }
    return false;
}

void TApplication::ShowException(const QString& message) {
    QMessageBox::critical(activeWindow(), applicationName(), message);
}

void ShowMessage(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, QMessageBox::Ok,
                    parent);
    box.exec();
}

QString AskSaveFileName(QWidget* parent, const char* name, const QStringList& filters,
                        const QString& folder, const QString& suggested) {
    QFileDialog dialog(parent);
    dialog.setObjectName(QString::fromLatin1(name));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    auto suffixOf = [](const QString& filter) {
        const qsizetype dot = filter.lastIndexOf(u'.');
        return filter.mid(dot + 1).chopped(1); // "PNG image (*.png)" -> "png"
    };
    dialog.setDefaultSuffix(suffixOf(filters.constFirst()));
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog, suffixOf](const QString& filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
