// The real sky of one drawing: the observer's frame from the true sidereal time, the stars'
// apparent places lifted by refraction, the Sun, the Moon and the planets.
#pragma once
#include <cstdint>
#include <vector>

#include "astro/astro.h"
#include "astro/constants.h"
#include "astro/real_sky_engine.h"
#include "sky/catalogue.h"
#include "sky/real_sky_options.h"
#include "sky/star_field.h"

// Back to the default sky at the default longitude.
void reset_real_sky_options();

// One body of the real sky as the last drawing used it.
struct RealSkyBody {
  Vec3 drawn;                  // the direction drawn: apparent place of date lifted by refraction
  real_sky::Xyz apparent;       // apparent place of date (topocentric for the Moon), unrefracted
  double illuminated_fraction; // 0..1
  double radius_rad;           // true angular radius from the distance (Sun and Moon; 0 for the
                               // planets, which are drawn as dots)
};

// Everything the last real-sky drawing computed.
struct RealSkyState {
  bool valid;                  // a real-sky drawing has been made
  real_sky::SkyMoment moment;
  double latitude_rad, longitude_rad;
  // Entries 1..last_drawn_star() of the last drawing: the records, then the added stars.
  Vec3 star_drawn[ALL_STAR_COUNT + 1];              // as RealSkyBody::drawn
  real_sky::Xyz star_apparent[ALL_STAR_COUNT + 1];   // unrefracted
  // By cell of star_zones(): whether the camera may show its added stars; the stars of the other
  // cells keep their unrefracted place in star_drawn and the drawing skips them.
  std::vector<char> zone_reach;
  RealSkyBody sun, moon;
  RealSkyBody planets[9];                       // by planet table entry 1..8 (0 unused)
};
extern RealSkyState real_sky_state;

// The PC clock's civil date and time (of the system's time zone, or of the fixed offset) turned
// into the local mean solar time at the chosen longitude when the real sky is on, to the second
// with the longitude's exact offset (240 s a degree): second comes in as the clock's seconds
// (0..59) and goes out as the seconds of the local mean time within its minute (0 <= s < 60).
// Unchanged otherwise (second then 0: the default sky keeps whole minutes), or when the system
// cannot convert the date.
void clock_to_local_mean_time(int& year, int& month, int& day, int& hour, int& minute,
                              double& second);

// The latitude the real sky draws: the exact one while the latitude field holds its rounding
// (halves away from zero), else the field's whole degrees. Radians.
double real_sky_latitude_rad();

// The UT of an observer's date and local mean solar time at the chosen longitude, with the seconds
// of the clock reading that set the time (settings.second; 0 once a date or time is typed).
double real_sky_ut_julian_date(const Observer& observer);

// Computes the real sky of the observer's moment into real_sky_state and returns the drawing's frame:
// zenith, north and east of the true equator of date, the line of sight from the view direction
// and height as in the program's own model; the sidereal angle is the local apparent sidereal time
// (radians), the sidereal day count the UT Julian date.
ViewFrame prepare_real_sky(const Observer& observer);

// Lifts a direction of the frame of date by the refraction at its altitude.
//   direction  unit vector, engine convention
//   zenith     the observer's zenith, the same frame
//   result     the direction raised toward the zenith by refraction_deg of its altitude
Vec3 refracted(Vec3 direction, Vec3 zenith);

// The Moon's disc on the picture: a disc of radius radius_px at (x, y), its
// lit part toward the Sun in colour 7 with the terminator of its phase, the dark part in colour 8;
// on a two-colour display only the lit part, in colour 1.
//   moon, sun   drawn directions of the Moon and the Sun
//   frame       the drawing's frame; the camera's up and right follow from it
//   result      the number of pixels drawn (0: nothing of the Moon is on the picture)
int draw_moon_disc(int x, int y, int radius_px, Vec3 moon, Vec3 sun, const ViewFrame& frame,
                    double view_height_rad, double illuminated_fraction);
