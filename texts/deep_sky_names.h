// The common names of the real sky's deep-sky objects, in the language of the run.
#pragma once
#include <string_view>

// The common name of the object with this catalogue name ("M31", "h Per"), code page 437; empty
// when it has none.
std::string_view deep_sky_common_name(std::string_view catalogue_name);
