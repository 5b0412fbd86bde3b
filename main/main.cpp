// Program entry of KELD-2: the application object, the windows, the message loop.
#include "main/AppWindows.h"
#include "main/Application.h"

#include <exception>

int main(int argc, char* argv[]) {
    TApplication app(argc, argv);
    try {
        RAppWindows windows;
        windows.Form1.show();
        TApplication::exec();
    } catch (const std::exception& e) {
        TApplication::ShowException(QString::fromUtf8(e.what()));
    } catch (...) {
        TApplication::ShowException(QString());
    }
    return 0;
}
