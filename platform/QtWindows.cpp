#include "platform/QtWindows.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>
#include <QStyleOptionFrame>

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

void SetResultText(QLineEdit* edit, const QString& text) {
    if (edit->text() == text)
        return;
    edit->setText(text); // the cursor at the end: the end shows
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    const QMargins margins = edit->textMargins();
    // QLineEdit keeps 2 px beside its text and 1 px for the cursor.
    const int room =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).width() -
        margins.left() - margins.right() - 2 * 2 - 1;
    qsizetype first = 0;
    while (first < text.size() && text.at(first) == u' ')
        ++first;
    if (edit->fontMetrics().horizontalAdvance(text.mid(first)) > room)
        edit->setCursorPosition(0);
}

} // namespace keld
