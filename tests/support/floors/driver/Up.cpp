// driver/ lies below tools/ and output/.
#include "output/Report.h"
