// SPDX-License-Identifier: GPL-3.0-or-later
// Every window of the application, built in one step: the main window first, so that it is the
// application's main window, and by it the dialogs it shows, which it owns.
#pragma once

#include "main/AboutBox.h"
#include "main/AdjustTotalDialog.h"
#include "main/MainWindow.h"
#include "settings/PreferencesDialog.h"
#include "tools/ChartWindow.h"
#include "tools/CombustionWindow.h"
#include "tools/DutyWindow.h"
#include "tools/FlowWindow.h"
#include "tools/WaterWindow.h"

struct RAppWindows {
    TForm1 Form1;
    TForm2& Form2{*Form1.Form2};
    TForm10& Form10{*Form1.Form10};
    TForm7& Form7{*Form1.Form7};
    TForm8& Form8{*Form1.Form8};
    TForm9& Form9{*Form1.Form9};
    TForm11& Form11{*Form1.Form11};
    TForm12& Form12{*Form1.Form12};
    TForm3& Form3{*Form1.Form3};

    //! The windows in language; its translator, if any, is installed already.
    explicit RAppWindows(keld::Language language = keld::Language::Japanese)
        : Form1(nullptr, language) {}
    RAppWindows(const RAppWindows&) = delete;
    RAppWindows& operator=(const RAppWindows&) = delete;
};
