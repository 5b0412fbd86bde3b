// Includes that stay on their floor or below, and one that reaches the top.
#include "settings/Session.h"
#include "main/MainWindow.h"
