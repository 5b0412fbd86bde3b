// SPDX-License-Identifier: GPL-3.0-or-later
// keld-icon: the program's picture as a square PNG for the desktop's icon theme, or as a Windows
// icon file of several sizes for keld-calc.exe, drawn by the same code that draws the window
// icon. Usage: keld-icon SIZE FILE.png | keld-icon SIZE,SIZE,... FILE.ico
#include "main/AppIcon.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

void AppendWord(QByteArray& bytes, std::uint16_t value) {
    bytes.append(char(value & 0xff)).append(char(value >> 8));
}

void AppendLong(QByteArray& bytes, std::uint32_t value) {
    AppendWord(bytes, std::uint16_t(value & 0xffff));
    AppendWord(bytes, std::uint16_t(value >> 16));
}

//! One image of an icon file: PNG from 256 px up (Windows reads those since Vista), a 32-bit
//! bitmap with its alpha channel below, which every part of Windows reads.
QByteArray IconImage(const QImage& picture) {
    QByteArray bytes;
    if (picture.width() >= 256) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        return bytes;
    }
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const int size = image.width();
    const int maskRow = ((size + 31) / 32) * 4; // 1 bit a pixel, rows of whole 32-bit words
    AppendLong(bytes, 40);                      // BITMAPINFOHEADER
    AppendLong(bytes, std::uint32_t(size));
    AppendLong(bytes, std::uint32_t(2 * size)); // the colours and the mask below them
    AppendWord(bytes, 1);
    AppendWord(bytes, 32);
    AppendLong(bytes, 0); // BI_RGB
    AppendLong(bytes, std::uint32_t(size * size * 4 + size * maskRow));
    for (int i = 0; i < 4; ++i)
        AppendLong(bytes, 0);
    // Bottom row first, each pixel blue, green, red, alpha: QImage's ARGB32 in memory order on
    // a little-endian machine, written byte by byte so that it is so on any machine.
    for (int y = size - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < size; ++x)
            bytes.append(char(qBlue(row[x])))
                .append(char(qGreen(row[x])))
                .append(char(qRed(row[x])))
                .append(char(qAlpha(row[x])));
    }
    bytes.append(QByteArray(size * maskRow, '\0')); // the alpha channel decides, not the mask
    return bytes;
}

//! An icon file (ICONDIR, its entries, then the images) of the picture in the given sizes.
QByteArray IconFile(const std::vector<int>& sizes) {
    std::vector<QByteArray> images;
    for (int size : sizes)
        images.push_back(IconImage(KeldPicture(size).toImage()));
    QByteArray bytes;
    AppendWord(bytes, 0);
    AppendWord(bytes, 1); // an icon, not a cursor
    AppendWord(bytes, std::uint16_t(sizes.size()));
    std::uint32_t offset = 6 + 16 * std::uint32_t(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const char side = char(sizes[i] >= 256 ? 0 : sizes[i]); // 0 stands for 256
        bytes.append(side).append(side).append('\0').append('\0');
        AppendWord(bytes, 1);  // planes
        AppendWord(bytes, 32); // bits a pixel
        AppendLong(bytes, std::uint32_t(images[i].size()));
        AppendLong(bytes, offset);
        offset += std::uint32_t(images[i].size());
    }
    for (const QByteArray& image : images)
        bytes.append(image);
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    // The build has no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    const bool icoFile = arguments.size() == 3 && arguments[2].endsWith(QStringLiteral(".ico"));
    std::vector<int> sizes;
    bool valid = arguments.size() == 3;
    if (valid) {
        for (const QString& part : arguments[1].split(u',')) {
            bool number = false;
            const int size = part.toInt(&number);
            // An icon file holds sizes up to 256 px.
            valid = valid && number && size >= 1 && size <= (icoFile ? 256 : 1024);
            sizes.push_back(size);
        }
    }
    if (!valid || (!icoFile && sizes.size() != 1)) {
        std::fputs("Usage: keld-icon SIZE FILE.png | keld-icon SIZE,SIZE,... FILE.ico\n"
                   "(SIZE in pixels, 1 to 1024 for a PNG, 1 to 256 for an icon file)\n",
                   stderr);
        return 2;
    }
    bool written = false;
    if (icoFile) {
        QFile file(arguments[2]);
        const QByteArray bytes = IconFile(sizes);
        written =
            file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
    } else {
        written = KeldPicture(sizes.front()).save(arguments[2], "PNG");
    }
    if (!written) {
        std::fprintf(stderr, "keld-icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
