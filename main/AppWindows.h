// Every window of the application, created in start-up order: the main window first, so that
// it is the application's main window, then the dialogs it shows.
#pragma once

#include "main/Unit1.h"
#include "main/Unit2.h"
#include "settings/Unit10.h"

struct RAppWindows {
    TForm1 Form1;
    TForm2 Form2{Form1};
    TForm10 Form10{Form1.Config, Form1.PreferenceResult, Form1.ConfigPath, &Form1};

    RAppWindows() {
        Form1.Form2 = &Form2;
        Form1.Form10 = &Form10;
    }
    RAppWindows(const RAppWindows&) = delete;
    RAppWindows& operator=(const RAppWindows&) = delete;
};
