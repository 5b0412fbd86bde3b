// cli/ and main/ share the top floor and do not include each other.
#include "main/CommandLine.h"
