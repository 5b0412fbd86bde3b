// tools/ and output/ share a floor and do not include each other.
#include "output/ClipboardText.h"
#include "tools/FlowCalc.h"
