// The top floor may include every floor below it.
#include "driver/Sweep.h"
#include "engine/PropertyState.h"
#include "output/Report.h"
#include "platform/TextFile.h"
#include "settings/Session.h"
#include "tools/PropertyChart.h"
