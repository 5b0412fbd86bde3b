// An include that reaches up, for the test of check-includes.
#include "settings/ConfigFile.h"
