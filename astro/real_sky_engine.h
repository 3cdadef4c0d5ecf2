// The real sky: time scales, the Earth's orientation, the Sun, the Moon, the planets and the
// apparent places of the stars, for the real sky of the planetarium.
//
// Frames. Every vector here is Cartesian with x toward right ascension 0 h, y toward 6 h and z
// toward the north pole of its equator (the convention of the standard routines it calls):
//   ICRS        the catalogue's J2000 frame (the standard routines' GCRS/BCRS axes);
//   date        the true equator and equinox of the date (precession and nutation applied).
// to_sky_vec turns such a vector into the Vec3 convention of the rest of the engine.
//
// Time. Julian dates are plain doubles (days); UT means UT1, TT terrestrial time.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "astro/astro.h"

namespace real_sky {

using Xyz = std::array<double, 3>;
using Matrix = std::array<Xyz, 3>;

// ---- Time ---------------------------------------------------------------------------------------

// The two clocks of one moment.
struct TimeScales {
  double ut_jd;      // UT1, Julian date
  double tt_jd;      // terrestrial time, Julian date
  double delta_t_s;  // TT - UT1, seconds
};

// UT of a date and a local mean solar time at a longitude.
//   day_count      day count of the program's calendar (day_number: 0 = 1 January 1)
//   hour, minute   local mean solar time at the observer
//   longitude_deg  the observer's longitude, degrees, east positive
//   result         UT1, Julian date: the local time less longitude / 15 hours
double ut_julian_date(std::int32_t day_count, double hour, double minute, double longitude_deg);

// The decimal year of a UT moment, as the Delta T polynomials count it.
//   ut_jd   UT1, Julian date
//   result  years (2000.0 near 15 January 2000)
double decimal_year(double ut_jd);

// Delta T = TT - UT1 by the polynomials of Espenak and Meeus, with their long-term parabola
// outside -500..2150.
//   year    decimal year (decimal_year)
//   result  seconds
double delta_t_seconds(double year);

// Both clocks of a UT moment.
TimeScales time_scales(double ut_jd);

// ---- The Earth's orientation ----------------------------------------------------------------------

struct EarthOrientation {
  Matrix icrs_to_date;           // ICRS -> true equator and equinox of date (bias, long-term
                                 // precession, nutation)
  double earth_rotation_rad;     // Earth rotation angle, radians 0..2 pi
  double equation_of_origins_rad;// ERA - GAST, radians
  double gast_rad;               // Greenwich apparent sidereal time, radians 0..2 pi
};

// The CIO locator s of the long-term precession's pole.
//   tt_jd   TT, Julian date, years -10000..100000 (clamped beyond)
//   result  radians
double cio_locator_rad(double tt_jd);

// The CIO locator's table integrated whole outward from J2000, s at each of its steps (radians);
// the source of the anchors its lazy fill starts from (tools/make_cio_anchors.cpp).
std::vector<double> cio_locator_steps_from_j2000();

// Bias, long-term precession and nutation: the catalogue's axes to the true equator and equinox
// of a date.
//   tt_jd   TT, Julian date
Matrix icrs_to_date_matrix(double tt_jd);

// The orientation of the Earth at one moment.
//   t       the moment's time scales
//   result  the matrix to the true equator of date and the sidereal time: the Earth rotation
//           angle less the equation of the origins of that matrix
EarthOrientation earth_orientation(const TimeScales& t);

// ---- Bodies -------------------------------------------------------------------------------------

// Position and velocity, ICRS axes.
struct StateVector {
  Xyz position_au;
  Xyz velocity_au_d;
};

// The bodies of the planet table's models, in the order of the mean-element tables.
enum class Body : std::uint8_t { Mercury, Venus, EarthMoon, Mars, Jupiter, Saturn, Uranus, Neptune,
                                 Pluto };
constexpr int BODY_COUNT = 9;

// A heliocentric state from the mean orbital elements (Keplerian elements for approximate
// positions of the major planets, 3000 BC - AD 3000, with the extra terms of the giant planets);
// extrapolated outside that span.
//   body    the body; EarthMoon is the Earth-Moon barycentre
//   tt_jd   TT, Julian date
//   result  heliocentric position (au) and velocity (au/day), ICRS axes
StateVector mean_elements_state(Body body, double tt_jd);

// Pluto from the same author's 1800-2050 table (within 0.02 degrees of the ephemerides there).
//   tt_jd   TT, Julian date
//   result  heliocentric position (au) and velocity (au/day), ICRS axes
StateVector pluto_short_table_state(double tt_jd);

// The Moon from its mean arguments and principal periodic terms.
//   tt_jd   TT, Julian date
//   result  geocentric position, au, ICRS axes (mean ecliptic of date turned to J2000)
Xyz mean_elements_moon(double tt_jd);

// The weight of a routine at a moment near the ends of its span: 1 inside, 0 outside, a smooth
// step over ramp_days just inside each end.
double span_weight(double jd, double first_jd, double last_jd, double ramp_days);

// The Earth's heliocentric state: the standard routines' Earth series within 1900-2100, their
// planetary series' Earth-Moon barycentre within 1000-3000, the mean elements elsewhere; blended.
StateVector earth_heliocentric(double tt_jd);

// A planet's heliocentric state: the standard routines' planetary series within 1000-3000 for
// Mercury..Neptune, the mean elements elsewhere; Pluto from the 1800-2050 table within those
// years, the long table outside; blended.
//   body    any body but EarthMoon
StateVector planet_heliocentric(Body body, double tt_jd);

// The Moon's geocentric state: the standard routines' lunar series within 1900-2100, the mean
// arguments elsewhere; blended.
//   result  position (au) and velocity (au/day), ICRS axes
StateVector moon_geocentric_state(double tt_jd);
// Its position alone.
Xyz moon_geocentric(double tt_jd);

// A state between two states of the same body, by cubic Hermite interpolation of their positions
// and velocities.
//   a, b       the states at the start and the end of the span
//   span_days  the span's length
//   u          0 at a, 1 at b
StateVector interpolated_state(const StateVector& a, const StateVector& b, double span_days,
                               double u);

// A point of a body's path: its state and its acceleration and jerk, for interpolation over
// spans longer than its velocities alone allow.
struct OrbitPoint {
  StateVector state;
  Xyz acceleration_au_d2;
  Xyz jerk_au_d3;
};

// A state between two points of the same body's path, by Hermite interpolation of degree 7: the
// curve through both with their positions, velocities, accelerations and jerks.
//   a, b       the points at the start and the end of the span
//   span_days  the span's length
//   u          0 at a, 1 at b
StateVector interpolated_orbit(const OrbitPoint& a, const OrbitPoint& b, double span_days, double u);

// How much the Earth's and the Moon's series count at a moment (span_weight over their years): 1
// where they alone give the Earth and the Moon.
double earth_series_weight(double tt_jd);

// The barycentre of the Earth and the Moon: the Earth moved toward the Moon by the Moon's share
// of their masses. Its path is free of the Earth's monthly swing about it (4700 km).
//   earth   the Earth's heliocentric state, moon  the Moon's geocentric state (ICRS axes)
//   result  the barycentre's heliocentric state
StateVector earth_moon_barycentre(const StateVector& earth, const StateVector& moon);
// The Earth back from the barycentre's heliocentric state and the Moon's geocentric one.
StateVector earth_from_barycentre(const StateVector& barycentre, const StateVector& moon);

// A point of the Earth-Moon barycentre's heliocentric path: its acceleration and jerk from the
// Sun's pull on the pair and the pulls of Venus and Jupiter on it less theirs on the Sun. Between
// points 32 days apart interpolated_orbit stays within 6 km of the Earth's series (the Sun's
// place within 0.01 arc seconds).
//   barycentre, venus, jupiter  heliocentric states, ICRS axes
OrbitPoint barycentre_point(const StateVector& barycentre, const StateVector& venus,
                            const StateVector& jupiter);

// ---- Places -------------------------------------------------------------------------------------

// The Earth's motion that aberration needs.
struct Aberration {
  Xyz velocity_c;       // the Earth's velocity, units of the speed of light, ICRS axes
  double sun_distance_au;
  double inverse_lorentz; // sqrt(1 - |v|^2)
};
Aberration aberration_of(const StateVector& earth);

// A catalogue star's apparent direction.
//   icrs     unit vector, ICRS (J2000 catalogue place)
//   result   unit vector, true equator and equinox of date, with annual aberration
Xyz apparent_star(const Xyz& icrs, const Aberration& ab, const Matrix& icrs_to_date);
// The same for entries first..last of a table of stars, each to the same bit, in one call.
//   icrs    unit vectors, ICRS
//   out     their apparent places, the same entries
void apparent_stars(const Xyz* icrs, int first, int last, const Aberration& ab,
                    const Matrix& icrs_to_date, Xyz* out);

// The observer's geocentric position in the frame of date.
//   latitude_rad, longitude_rad  geodetic, radians (east positive), height 0 on the WGS84
//                                ellipsoid
//   gast_rad                     Greenwich apparent sidereal time
//   result                       au, true equator and equinox of date
Xyz observer_position(double latitude_rad, double longitude_rad, double gast_rad);

// Illuminated fraction of a body seen from the Earth.
//   body_from_sun, earth_from_sun  heliocentric positions (any unit, the same for both)
//   result                         0..1: (1 + cos i) / 2 for the phase angle i
double illuminated_fraction(const Xyz& body_from_sun, const Xyz& earth_from_sun);

// The angular radius of a sphere.
//   body_radius_km  the sphere's radius, km
//   distance_au     the distance of its centre, au
//   result          radians: asin(radius / distance), pi/2 when the observer is inside it
double angular_radius_rad(double body_radius_km, double distance_au);

// Refraction by Saemundsson's formula for 10 degrees Celsius and 1010 hPa.
//   true_altitude_deg  geometric altitude, degrees
//   result             the lift, degrees; below -1 degree it falls smoothly to 0 at -2 degrees
double refraction_deg(double true_altitude_deg);

// The apparent places of one moment for one observer.
struct BodyPlace {
  Xyz direction;               // unit vector, frame of date, seen from the observer's place
  double illuminated_fraction; // 0..1 (1 for the Sun)
  double distance_au;
};
struct SkyMoment {
  TimeScales time;
  EarthOrientation earth;
  Aberration aberration;
  double local_sidereal_rad;   // GAST + longitude, radians 0..2 pi
  Xyz zenith;                  // unit vector, frame of date
  BodyPlace sun;
  BodyPlace moon;
  BodyPlace planets[BODY_COUNT]; // EarthMoon unused
};

// The part of a moment that is the same for every observer: the matrix to the frame of date, the
// equation of the origins and the heliocentric and geocentric states of the bodies.
struct MomentBasis {
  TimeScales time;
  Matrix icrs_to_date;
  double equation_of_origins_rad;
  StateVector earth;                  // heliocentric
  StateVector planets[BODY_COUNT];    // heliocentric; EarthMoon unused
  StateVector moon;                   // geocentric, ICRS axes
};
MomentBasis moment_basis(const TimeScales& t);
// The same with the Earth's heliocentric state given: the Earth's series is the costly part, and
// between its values four days apart interpolated_state stays within five hundredths of an arc
// second of it.
MomentBasis moment_basis(const TimeScales& t, const StateVector& earth);
// The part of a basis that interpolated_basis interpolates: moment_basis with the Earth's
// heliocentric state given, but for the Moon and Mercury, which are left at zero (at nodes of the
// interpolation their series would be spent for nothing).
MomentBasis slow_basis(const TimeScales& t, const StateVector& earth);
// The basis of a moment between two bases of moments span_days apart, for moments drawn one
// after another: the matrix and the equation of the origins linear between them, the planets'
// states but Mercury's by interpolated_state; Mercury, whose orbit bends too fast for that,
// computed for the moment itself, the Earth and the Moon given. Within four days the planets it
// gives stay within a fifth of an arc second of moment_basis's.
//   t            the moment's time scales
//   a, b         slow_basis (or moment_basis) of the moments at the start and the end of the span
//   span_days    the span, days (TT)
//   u            where t lies in it: 0 at a, 1 at b
//   earth, moon  the Earth's heliocentric and the Moon's geocentric state at t
MomentBasis interpolated_basis(const TimeScales& t, const MomentBasis& a, const MomentBasis& b,
                               double span_days, double u, const StateVector& earth,
                               const StateVector& moon);

// The apparent places of a basis's moment for one observer: the Earth rotation angle from its UT
// and the sidereal time, the Sun and the planets with light time and aberration, and every body
// seen from the observer's place (the parallax: the Moon's up to a degree, Venus's 0.01).
//   latitude_rad, longitude_rad  the observer, radians, east positive
SkyMoment sky_moment_of(const MomentBasis& basis, double latitude_rad, double longitude_rad);

// Everything of one moment: sky_moment_of(moment_basis(time_scales(ut_jd)), ...).
//   ut_jd                        UT1, Julian date
//   latitude_rad, longitude_rad  the observer, radians, east positive
SkyMoment sky_moment(double ut_jd, double latitude_rad, double longitude_rad);

// Altitude and azimuth of a direction for an observer.
struct AltAz {
  double altitude_deg; // geometric, degrees above the horizon
  double azimuth_deg;  // degrees from North through East, 0..360
};
//   direction           unit vector, frame of date
//   latitude_rad        the observer's latitude
//   local_sidereal_rad  local apparent sidereal time
AltAz alt_az(const Xyz& direction, double latitude_rad, double local_sidereal_rad);

// ---- Conversions --------------------------------------------------------------------------------

// A vector of these frames to the engine's Vec3 convention (+y to 0 h, +x to 18 h, +z north), and
// back. Inline: the real sky turns every one of its stars with it at each drawing.
inline Vec3 to_sky_vec(const Xyz& v) { return {-v[1], v[0], v[2]}; }
inline Xyz from_sky_vec(Vec3 v) { return {v.y, -v.x, v.z}; }
// A matrix times a vector (m v), and its transpose times the vector (the inverse of a rotation):
// each row or column against the vector, its terms added from the first. Inline, for the same
// reason.
inline Xyz times(const Matrix& m, const Xyz& v) {
  return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
          m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
          m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}
inline Xyz times_transposed(const Matrix& m, const Xyz& v) {
  return {m[0][0] * v[0] + m[1][0] * v[1] + m[2][0] * v[2],
          m[0][1] * v[0] + m[1][1] * v[1] + m[2][1] * v[2],
          m[0][2] * v[0] + m[1][2] * v[1] + m[2][2] * v[2]};
}
// Right ascension (hours 0..24) and declination (degrees) of a direction.
struct RaDec {
  double ra_h;
  double dec_deg;
};
RaDec ra_dec_of(const Xyz& v);
Xyz unit_from_ra_dec(double ra_h, double dec_deg);

} // namespace real_sky
