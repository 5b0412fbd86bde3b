// SPDX-License-Identifier: GPL-3.0-or-later
#include "main/AppIcon.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace {

const QString PictureResource = QStringLiteral(":/keld-2/keld-2.svg");

} // namespace

QPixmap KeldPicture(int size, qreal devicePixelRatio) {
    const int pixels = qRound(size * devicePixelRatio);
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(PictureResource);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    QPixmap picture = QPixmap::fromImage(image);
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
}

QIcon KeldIcon() {
    // Rendered here rather than left to an SVG icon engine, which a system may not have.
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(KeldPicture(size));
    return icon;
}
