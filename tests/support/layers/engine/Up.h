// An include that reaches up, for the test of check-includes.
#include "driver/CalcDriver.h"
#include "engine/SpeciesTable.h"
