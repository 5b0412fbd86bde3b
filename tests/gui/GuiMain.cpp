// SPDX-License-Identifier: GPL-3.0-or-later
// Entry of the window tests: the application object of the program (with its top-level error
// display), offscreen unless told otherwise, in the C locale.
#include "main/Application.h"

#include <QLocale>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale::c());
    TApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
