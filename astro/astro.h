// The astronomy engine: calendar, vectors, Earth orientation, camera projection, Sun and planets.
// Pure functions; angles in radians unless a name says degrees; right ascension in hours. Each
// function's inputs and result are described where it is defined (astro/*.cpp); the planet
// elements table and the steps of the planet model are in astro/planets.h, the constants in
// astro/constants.h.
#pragma once
#include <cstdint>

struct Vec3 {
  double x, y, z;
};

// The observer's frame of one drawing; every vector a unit vector in the catalogue frame.
struct ViewFrame {
  Vec3 zenith;               // straight up
  Vec3 north;                // the north point of the horizon
  Vec3 east;                 // the east point of the horizon, north x zenith
  Vec3 horizontal;           // the point of the horizon straight ahead (the view direction)
  Vec3 view;                 // the camera's line of sight
  double sidereal_day_count; // sidereal days since the reference moment
  double sidereal_angle;     // radians, 2 pi frac(sidereal_day_count)
};

struct ScreenPoint {
  bool visible;
  std::int16_t x, y;
};

std::int32_t day_number(std::int32_t day, std::int32_t month, std::int32_t year);
std::int32_t days_between(std::int16_t day1, std::int16_t month1, std::int32_t year1,
                          std::int16_t day2, std::int16_t month2, std::int32_t year2);

double frac(double x);
double deg_to_rad(double degrees);
double rad_to_deg(double radians);
// vec_dot: the dot product; inline, as every drawing takes it for each star and each vertex.
//   a, b    vectors, any frame (both the same)
//   result  a.x b.x + a.y b.y + a.z b.z; for unit vectors the cosine of the angle between them
inline double vec_dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 vec_cross(Vec3 a, Vec3 b);
Vec3 turn_toward(Vec3 a, Vec3 b, double t_rad);
Vec3 turn_toward_deg(Vec3 a, Vec3 b, double t_deg);
double arc_cos(double x);
double angle_between(Vec3 a, Vec3 b);

Vec3 radec_to_vec(double declination_rad, double right_ascension_h);
double sidereal_day_count(std::int16_t day, std::int16_t month, std::int32_t year,
                          std::int16_t hour, std::int16_t minute);
double sidereal_angle(double sidereal_days);
double precession_angle(std::int32_t day_count);
Vec3 precess_to_catalogue(std::int32_t day_count, Vec3 v);
Vec3 zenith_vector(double latitude_rad, double sidereal_angle_rad, std::int16_t day,
                   std::int16_t month, std::int32_t year);
struct HorizonAxes {
  Vec3 north, east;
};
HorizonAxes horizon_axes(double latitude_rad, double sidereal_angle_rad, std::int16_t day,
                         std::int16_t month, std::int32_t year, Vec3 zenith);

// The observer of one drawing: where on the Earth, when, and where the camera looks.
struct Observer {
  double latitude_rad;       // radians, north positive
  std::int16_t day;          // date and clock time, local mean solar time
  std::int16_t month;
  std::int32_t year;
  std::int16_t hour;
  std::int16_t minute;
  double view_direction_deg; // azimuth of the line of sight, degrees from north through east
  double view_height_deg;    // height of the line of sight, degrees above the horizon
};
ViewFrame build_view_frame(const Observer& observer);

// The photo-frame mapping that a projection uses: film millimetres to screen pixels.
struct FrameMapping {
  // The film centre, pixels.
  double centre_x, centre_y;
  // Pixels per film millimetre; y is negative, as screen rows grow downwards.
  double pixels_per_mm_x, pixels_per_mm_y;
  // The four frame lines, pixels; a visible point lies strictly between them.
  std::int16_t frame_left, frame_right, frame_top, frame_bottom;
};
ScreenPoint project_to_screen(Vec3 horizontal, Vec3 zenith, Vec3 view, Vec3 s,
                              bool below_horizon_allowed, bool linear, const FrameMapping& frame,
                              double focal_length_mm, double view_height_rad);
double film_angle_rad(double radius_mm, double focal_length_mm, bool linear);

// One drawing's camera, prepared once for many projections with the same inputs: the camera's up
// and right, and the dot product with the line of sight below which an object is surely rejected.
struct PreparedProjection {
  Vec3 zenith, view;
  Vec3 up, right;             // the camera's up and right, unit vectors
  bool linear;
  FrameMapping frame;
  double focal_length_mm;
  double reject_below_cos;    // a dot product with `view` below this: surely not on the picture
};
PreparedProjection prepare_projection(Vec3 horizontal, Vec3 zenith, Vec3 view, bool linear,
                                      const FrameMapping& frame, double focal_length_mm,
                                      double view_height_rad);
ScreenPoint project_prepared(const PreparedProjection& camera, Vec3 s, bool below_horizon_allowed);

Vec3 sun_direction(double sidereal_day_count);
Vec3 planet_direction(char letter, std::int16_t day, std::int16_t month, std::int32_t year,
                      std::int16_t hour, std::int16_t minute, double sidereal_day_count);

// The camera turned by hand (astro/aim.cpp): the way back from a pixel to the sky, and the aim
// that puts a direction of the sky on a given pixel. The camera is never rolled.

// A direction seen from the camera, unit vector: along the line of sight, toward the picture's
// right and toward its top.
struct CameraRay {
  double forward, right, up;
};
// A direction in the observer's horizon frame, unit vector: toward the north point, the east
// point and the zenith.
struct HorizonDirection {
  double north, east, up;
};
// Where the camera looks: azimuth from north through east and height above the horizon, radians.
struct CameraAim {
  double direction_rad, height_rad;
};
CameraRay camera_ray_at_pixel(double x, double y, const FrameMapping& frame, double focal_length_mm,
                              bool linear);
HorizonDirection ray_on_sky(const CameraRay& ray, const CameraAim& aim);
double direction_for_height(const HorizonDirection& target, const CameraRay& ray, double height_rad,
                            double fallback_direction_rad);
CameraAim aim_ray_at(const HorizonDirection& target, const CameraRay& ray, const CameraAim& near,
                     double lowest_height_rad, double highest_height_rad);
