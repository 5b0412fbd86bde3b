// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtWindows.h"

#include "engine/Translation.h"
#include "platform/QtText.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>
#include <QStyleOptionFrame>

#include <string_view>

namespace keld {

namespace {

//! A piece of the core's English wording of an arithmetic fault and its Japanese source text.
struct FaultWords {
    std::string_view English;
    std::string_view Text;
};

//! How the core's faults begin; the rest names the part of the calculation (%1).
constexpr FaultWords FaultKinds[] = {
    {"Floating point overflow or invalid operation in ",
     KELD_TR_NOOP("keld", "浮動小数点のオーバーフローまたは無効な演算：%1")},
    {"Floating point division by zero in ", KELD_TR_NOOP("keld", "浮動小数点のゼロ除算：%1")},
    {"Floating point overflow in ", KELD_TR_NOOP("keld", "浮動小数点のオーバーフロー：%1")},
};

//! The parts of the calculation the core names in its faults.
constexpr FaultWords FaultPlaces[] = {
    {"the total amount", KELD_TR_NOOP("keld", "総量")},
    {"the fractions", KELD_TR_NOOP("keld", "モル分率")},
    {"the species properties", KELD_TR_NOOP("keld", "各化学種の物性値")},
    {"the mixture density or specific heat", KELD_TR_NOOP("keld", "混合気の密度または比熱")},
    {"the interaction parameters", KELD_TR_NOOP("keld", "相互作用パラメータ")},
    {"the mixture properties", KELD_TR_NOOP("keld", "混合気の物性値")},
    {"the viscosity ratio", KELD_TR_NOOP("keld", "粘性係数の比")},
    {"the pressure conversion", KELD_TR_NOOP("keld", "圧力の換算")},
    {"the amount adjustment", KELD_TR_NOOP("keld", "総量の調整")},
    {"the mass flow", KELD_TR_NOOP("keld", "質量流量")},
    {"the heat flow", KELD_TR_NOOP("keld", "熱流量")},
    {"the latent heat flow", KELD_TR_NOOP("keld", "潜熱の熱流量")},
    {"the water enthalpy", KELD_TR_NOOP("keld", "水のエンタルピー")},
    {"the water flow", KELD_TR_NOOP("keld", "水の流量")},
};

} // namespace

QString FaultText(const QString& message) {
    for (const FaultWords& kind : FaultKinds) {
        const QString start = ToQString(kind.English);
        if (!message.startsWith(start))
            continue;
        QString place = message.mid(start.size());
        for (const FaultWords& known : FaultPlaces)
            if (place == ToQString(known.English))
                place = CoreText(known.Text);
        return CoreText(kind.Text).arg(place);
    }
    return message;
}

void ShowMessage(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, QMessageBox::Ok,
                    parent);
    box.exec();
}

void ShowErrorBox(const QString& message) {
    QMessageBox::critical(QApplication::activeWindow(), QCoreApplication::applicationName(),
                          FaultText(message));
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
