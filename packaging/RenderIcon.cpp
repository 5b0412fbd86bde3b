// keld-icon: the program's picture as a square PNG for the desktop's icon theme, drawn by the
// same code that draws the window icon. Usage: keld-icon SIZE FILE
#include "main/AppIcon.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
    // The build has no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    bool number = false;
    const int size = arguments.size() == 3 ? arguments[1].toInt(&number) : 0;
    if (!number || size < 1 || size > 1024) {
        std::fputs("Usage: keld-icon SIZE FILE (SIZE in pixels, 1 to 1024)\n", stderr);
        return 2;
    }
    if (!KeldPicture(size).save(arguments[2], "PNG")) {
        std::fprintf(stderr, "keld-icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
