// The PC clock, as the installed backend keeps it.
#include "platform/clock.h"

#include "platform/backend.h"

namespace pc {

Date getdate() { return backend().date(); }
Time gettime() { return backend().time(); }

} // namespace pc
