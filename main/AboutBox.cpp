// SPDX-License-Identifier: GPL-3.0-or-later
#include "main/AboutBox.h"

#include "main/AppIcon.h"
#include "platform/QtText.h"
#include "platform/QtWindows.h"
#include "platform/Version.h"

#include <QDesktopServices>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace {

constexpr int ClientWidth = 448;
constexpr int ClientHeight = 185;
constexpr int PictureSize = 128;

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                 int width, int height) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(left, top, width, height);
    return label;
}

//! Puts text into label in the box's font, or a little smaller when that is too wide for the
//! label: a desktop without Tahoma stands in a wider font, and a cut text says less than a
//! smaller one.
void SetFittingText(QLabel* label, const QString& text, const QString& shown) {
    constexpr qreal SmallestSize = 6;
    QFont font = label->parentWidget()->font();
    while (QFontMetrics(font).horizontalAdvance(text) > label->width() &&
           font.pointSizeF() - 0.5 >= SmallestSize)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    label->setFont(font);
    label->setText(shown);
}

void SetFittingText(QLabel* label, const QString& text) {
    SetFittingText(label, text, text);
}

QFont ProductNameFont() {
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic")});
    font.setPointSize(18);
    return font;
}

} // namespace

TForm3::TForm3(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    keld::SetUpDialog(this, "Form3", tr("About Keld-2"), ClientWidth, ClientHeight);

    Image1 = AddLabel(this, "Image1", {}, 8, 8, PictureSize, PictureSize);
    Image1->setPixmap(KeldPicture(PictureSize, devicePixelRatio()));
    Label1 = AddLabel(this, "Label1", tr("KELD-2"), 144, 8, 296, 33);
    Label1->setFont(ProductNameFont());
    Label2 = AddLabel(this, "Label2", {}, 152, 40, 121, 17);
    Label3 = AddLabel(this, "Label3", {}, 152, 72, 161, 17);
    SetFittingText(Label3, tr("Designed and written by"));
    Label4 = AddLabel(this, "Label4", {}, 152, 96, 161, 17);
    SetFittingText(Label4, tr("KELD-2 engineering team"));
    Label5 = AddLabel(this, "Label5", {}, 16, 152, 337, 17);
    SetFittingText(Label5, tr("© 2026 the KELD-2 authors. Free software: GPL-3.0-or-later."));
    LinkLabel1 = AddLabel(this, "LinkLabel1", {}, 319, 96, 78, 17);
    LinkLabel1->setTextFormat(Qt::RichText);
    LinkLabel1->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(LinkLabel1, &QLabel::linkActivated, this, &TForm3::LinkLabel1LinkClick);

    Button1 = new QPushButton(tr("Close"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(359, 144, 81, 33);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);

    SetHomepage(keld::ToQString(keld::KeldHomepageUrl()));
}

void TForm3::SetHomepage(const QString& url) {
    HomepageUrl = url;
    const QString text = tr("Visit website ...");
    SetFittingText(
        LinkLabel1, text,
        QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), text.toHtmlEscaped()));
    LinkLabel1->setVisible(!url.isEmpty());
}

void TForm3::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TForm3::FormShow() {
    SetFittingText(Label2, keld::ToQString(keld::VersionLine(keld::VersionInfo())));
    Button1->setFocus();
}

void TForm3::Button1Click() {
    done(Accepted);
}

void TForm3::LinkLabel1LinkClick(const QString& link) {
    QDesktopServices::openUrl(QUrl(link));
}
