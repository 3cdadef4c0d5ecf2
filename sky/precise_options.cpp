// The real sky's options of this run (the default sky until the command line or the page says).
#include "sky/precise_options.h"

PreciseOptions precise_options = {false, astro::DEFAULT_LONGITUDE_DEG, astro::DEFAULT_LATITUDE_DEG};
