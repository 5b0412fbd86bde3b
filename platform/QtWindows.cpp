#include "platform/QtWindows.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace keld {

void ShowMessage(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, QMessageBox::Ok,
                    parent);
    box.exec();
}

void ShowErrorBox(const QString& message) {
    QMessageBox::critical(QApplication::activeWindow(), QCoreApplication::applicationName(),
                          message);
}

void SetUpDialog(QDialog* dialog, const char* name, const QString& caption, int width, int height) {
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setWindowTitle(caption);
    if (QWidget* parent = dialog->parentWidget())
        dialog->setFont(parent->font());
    dialog->setFixedSize(width, height);
    dialog->setModal(true);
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

void SetFieldText(QLineEdit* edit, const QString& text) {
    if (edit->text() != text)
        edit->setText(text);
}

} // namespace keld
