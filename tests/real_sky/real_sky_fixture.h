// A session of hemelkam-main on the headless backend in the real sky, waiting in the latitude
// field, and the small helpers to set the settings and read the picture.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

#include "astro/astro.h"
#include "shared/records.h"
#include "sky/draw.h"
#include "sky/real_sky.h"
#include "sky/sky_dump.h"
#include "support/screen.h"
#include "support/sky_settings.h"

namespace real_sky_test {

// Tests that read the PC clock as civil time in UTC: TZ is UTC while each runs.
class InUtc : public testing::Test {
protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
  }
  void TearDown() override {
    unsetenv("TZ");
    tzset();
  }
};

inline ReplayOutcome run_real_sky(const std::string& keys, const std::string& display = "vga",
                                 const std::string& clock = "2000-01-01T00:00",
                                 const std::string& longitude = "5") {
  return replay_run({"--program", "main", "--precise", "--longitude", longitude, "--display",
                     display, "--clock", clock, keys});
}

inline void set_view(double direction_deg, double height_deg, double focal_mm) {
  settings.view_direction = direction_deg;
  settings.view_height = height_deg;
  settings.view_height_rad = deg_to_rad(height_deg);
  settings.focal_length = focal_mm;
}

// Altitude and azimuth (degrees) of a direction in the last drawing's frame.
struct AltAzDeg {
  double altitude, azimuth;
};
inline AltAzDeg alt_az_of(Vec3 v) {
  const double az = rad_to_deg(std::atan2(vec_dot(v, view_frame.east), vec_dot(v, view_frame.north)));
  return {90.0 - rad_to_deg(angle_between(view_frame.zenith, v)), az < 0 ? az + 360 : az};
}

// Points the camera at a direction of the last drawing (its geometric altitude and azimuth) with
// the given lens, a quarter pixel beside it across and up, and draws again. Aimed exactly, the
// direction would stand on the picture's centre, which lies half-way between two pixel columns
// (319.5 on 640) and often two rows: its pixel, and a golden of it, would turn on the last bit of
// its computed place. A quarter pixel (the film's scale at the centre) from the tie it stands clear.
inline void aim_and_draw(Vec3 v, double focal_mm) {
  const AltAzDeg h = alt_az_of(v);
  const double across_rad = 0.25 / (geometry.pixels_per_mm_x * focal_mm);
  const double up_rad = 0.25 / (std::abs(geometry.pixels_per_mm_y) * focal_mm);
  set_view(h.azimuth + rad_to_deg(across_rad) / std::cos(deg_to_rad(h.altitude)),
           h.altitude + rad_to_deg(up_rad), focal_mm);
  draw_sky();
}

} // namespace real_sky_test
