// settings/ may use the floors below it and its own files.
#include "platform/TextFile.h"
#include "settings/Session.h"
