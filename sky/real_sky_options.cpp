// The real sky's options of this run (the default sky until the command line or the page says).
#include "sky/real_sky_options.h"

RealSkyOptions real_sky_options;
