// settings/ may use the session object of driver/.
#include "driver/Session.h"
