// The names the real sky writes on its picture: the Sun's, the Moon's and the planets' beside
// their discs, and the compass points above the horizon, in the language of the run.
#pragma once
#include <string_view>

// The name of a body: 0 the Sun, 9 the Moon, 1..8 the planet table's entries (Venus, Mercury,
// Mars, Jupiter, Saturn, Uranus, Neptune, Pluto). Anything else: empty.
std::string_view sky_body_name(int body);

// The letters of the compass point at azimuth 45 x point degrees (0 North, 2 East, 4 South,
// 6 West; 0..7). Anything else: empty.
std::string_view compass_point_name(int point);
