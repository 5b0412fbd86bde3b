// settings/ lies below driver/.
#include "driver/CalcDriver.h"
