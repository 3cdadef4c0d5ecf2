// The real sky's deep sky: each object carried to its apparent place, lifted by refraction, drawn
// as the symbol of its kind at its true size, and found again for F3.
#include "sky/deep_sky.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "astro/constants.h"
#include "astro/real_sky_engine.h"
#include "shared/drawing.h"
#include "shared/records.h"
#include "sky/draw.h"
#include "sky/real_sky.h"
#include "sky/star_field.h"

std::vector<DeepSkyPlace> deep_sky_places;

namespace {

constexpr double ARCMIN_PER_DEG = 60.0;
constexpr double REACH_MARGIN_DEG = 2.0;
const double REACH_MARGIN_SINE = std::sin(deg_to_rad(REACH_MARGIN_DEG));

// Whether the pixel (cx + dx, cy + dy) lies inside the symbol's ellipse.
bool inside(const SymbolShape& s, double cosine, double sine, int dx, int dy) {
  const double x = dx, y = dy * s.aspect;
  const double u = (x * cosine + y * sine) / s.major_px, v = (-x * sine + y * cosine) / s.minor_px;
  return u * u + v * v <= 1.0;
}

struct Plotter {
  int colour;
  ClipBox clip;
  int set = 0;
  void operator()(int x, int y) {
    if (x <= clip.left || x >= clip.right || y <= clip.top || y >= clip.bottom) return;
    put_pixel_clamped(x, y, colour);
    ++set;
  }
};

} // namespace

int draw_deep_sky_symbol(DeepSkyKind kind, int cx, int cy, const SymbolShape& shape, int colour,
                         const ClipBox& clip) {
  Plotter plot{colour, clip};
  const double a = shape.major_px;
  const int reach_x = static_cast<int>(std::ceil(a));
  const int reach_y = static_cast<int>(std::ceil(a / shape.aspect));
  if (kind == DeepSkyKind::Nebula) {
    const int hx = static_cast<int>(std::lround(a)), hy = static_cast<int>(std::lround(a / shape.aspect));
    for (int dx = -hx; dx <= hx; ++dx) {
      plot(cx + dx, cy - hy);
      if (hy != 0) plot(cx + dx, cy + hy);
    }
    for (int dy = -hy + 1; dy <= hy - 1; ++dy) {
      plot(cx - hx, cy + dy);
      if (hx != 0) plot(cx + hx, cy + dy);
    }
    return plot.set;
  }
  SymbolShape s = shape;
  if (kind != DeepSkyKind::Galaxy) s.minor_px = s.major_px; // the clusters and planetaries are round
  const double cosine = std::cos(s.angle_rad), sine = std::sin(s.angle_rad);
  const int sectors = 2 * std::max(4, static_cast<int>(std::lround(astro::PI * a / 2)));
  // Only the rows and columns that can reach the clip box are visited.
  const int top = std::max(-reach_y, clip.top + 1 - cy), bottom = std::min(reach_y, clip.bottom - 1 - cy);
  const int left = std::max(-reach_x, clip.left + 1 - cx), right = std::min(reach_x, clip.right - 1 - cx);
  for (int dy = top; dy <= bottom; ++dy) {
    for (int dx = left; dx <= right; ++dx) {
      if (!inside(s, cosine, sine, dx, dy)) continue;
      const bool edge = !inside(s, cosine, sine, dx - 1, dy) || !inside(s, cosine, sine, dx + 1, dy) ||
                        !inside(s, cosine, sine, dx, dy - 1) || !inside(s, cosine, sine, dx, dy + 1);
      if (!edge) {
        const bool cross = kind == DeepSkyKind::GlobularCluster && 2 * a + 1 >= GLOBULAR_CROSS_FROM &&
                           (dx == 0 || dy == 0);
        if (cross) plot(cx + dx, cy + dy);
        continue;
      }
      if (kind == DeepSkyKind::OpenCluster) {
        double t = std::atan2(dy * s.aspect, double(dx));
        if (t < 0) t += 2 * astro::PI;
        const int sector = std::min(sectors - 1, static_cast<int>(t / (2 * astro::PI) * sectors));
        if (sector % 2 != 0) continue;
      }
      plot(cx + dx, cy + dy);
    }
  }
  if (kind == DeepSkyKind::PlanetaryNebula) {
    int corner = 0; // the last inside pixel of the diagonal
    while (inside(s, cosine, sine, corner + 1, corner + 1)) ++corner;
    for (int k = 1; k <= SPOKE_LENGTH; ++k) {
      const int d = corner + k;
      plot(cx + d, cy + d);
      plot(cx - d, cy + d);
      plot(cx + d, cy - d);
      plot(cx - d, cy - d);
    }
  }
  return plot.set;
}

namespace {

int colour_of(DeepSkyKind kind) {
  switch (kind) {
  case DeepSkyKind::Galaxy: return GALAXY_COLOUR;
  case DeepSkyKind::OpenCluster:
  case DeepSkyKind::GlobularCluster: return CLUSTER_COLOUR;
  default: return NEBULA_COLOUR;
  }
}

// The screen angle of the direction toward position angle pa (degrees from north through east)
// at the place v: the camera's derivative of the linear projection along it, the rows counted
// downward and the height of a pixel made equal to its width.
double screen_angle(Vec3 v, double pa_deg, const PreparedProjection& c) {
  const Vec3 pole = real_sky::to_sky_vec({0, 0, 1}); // the pole of the equator of date
  const double along = vec_dot(pole, v);
  Vec3 north = {pole.x - along * v.x, pole.y - along * v.y, pole.z - along * v.z};
  const double n = std::sqrt(vec_dot(north, north));
  if (!(n > 1e-9)) return 0;
  north = {north.x / n, north.y / n, north.z / n};
  const Vec3 east = vec_cross(north, v);
  const double pa = deg_to_rad(pa_deg);
  const Vec3 p = {north.x * std::cos(pa) + east.x * std::sin(pa), north.y * std::cos(pa) + east.y * std::sin(pa),
                  north.z * std::cos(pa) + east.z * std::sin(pa)};
  const double d = vec_dot(v, c.view);
  const double du = vec_dot(p, c.right) * d - vec_dot(v, c.right) * vec_dot(p, c.view);
  const double dw = vec_dot(p, c.up) * d - vec_dot(v, c.up) * vec_dot(p, c.view);
  // Screen x grows with pixels_per_mm_x f u, rows with -pixels_per_mm_y f w (a negative lens turns
  // both); in pixel widths the rows count |pixels_per_mm_x / pixels_per_mm_y| each.
  const double f = c.focal_length_mm;
  const double x = c.frame.pixels_per_mm_x * f * du;
  const double y = -c.frame.pixels_per_mm_y * f * dw * std::fabs(c.frame.pixels_per_mm_x / c.frame.pixels_per_mm_y);
  return std::atan2(y, x);
}

// The objects' ICRS unit vectors, once per process.
const std::vector<real_sky::Xyz>& deep_sky_icrs() {
  static const std::vector<real_sky::Xyz> v = [] {
    std::vector<real_sky::Xyz> out(static_cast<std::size_t>(DEEP_SKY_COUNT));
    for (int k = 0; k < DEEP_SKY_COUNT; ++k)
      out[k] = real_sky::unit_from_ra_dec(
          DeepSkyObjects[k].ra_e4deg * astro::DEGREES_PER_E4DEG / astro::DEGREES_PER_HOUR,
          DeepSkyObjects[k].dec_e4deg * astro::DEGREES_PER_E4DEG);
    return out;
  }();
  return v;
}

} // namespace

int draw_deep_sky(const ViewFrame& frame, const PreparedProjection& camera) {
  deep_sky_places.assign(static_cast<std::size_t>(DEEP_SKY_COUNT), DeepSkyPlace{});
  const real_sky::SkyMoment& m = real_sky_state.moment;
  const double pixels_per_rad = geometry.pixels_per_mm_x * std::fabs(settings.focal_length);
  const double aspect = std::fabs(geometry.pixels_per_mm_x / geometry.pixels_per_mm_y);
  const ClipBox clip{geometry.frame_left, geometry.frame_top, geometry.frame_right, geometry.frame_bottom};
  const bool colour = geometry.colour_display;
  const std::vector<real_sky::Xyz>& icrs = deep_sky_icrs();
  const double reach_cosine = std::cos(std::fmin(astro::PI, camera_reach_rad() + deg_to_rad(REACH_MARGIN_DEG)));
  // The true size: the angle times the film's scale at the middle (a radius in pixels per arc
  // minute of diameter), at least the smallest symbol.
  const double to_px = pixels_per_rad * deg_to_rad(1.0 / ARCMIN_PER_DEG) / 2;
  int drawn = 0;
  for (int k = 0; k < DEEP_SKY_COUNT; ++k) {
    const DeepSkyObject& o = DeepSkyObjects[k];
    DeepSkyPlace& place = deep_sky_places[static_cast<std::size_t>(k)];
    place.apparent = real_sky::to_sky_vec(real_sky::apparent_star(icrs[k], m.aberration, m.earth.icrs_to_date));
    // Without a position angle the symbol takes the mean of the two diameters for both axes.
    const bool oriented = o.position_angle_deg >= 0;
    const double drawn_arcmin = oriented ? o.major_arcmin : (o.major_arcmin + o.minor_arcmin) / 2;
    const double minor_arcmin = oriented ? o.minor_arcmin : drawn_arcmin;
    place.diameter_deg = drawn_arcmin / ARCMIN_PER_DEG;
    // Only an object that may reach the picture is lifted and projected (a margin of 2 degrees
    // for refraction and the largest symbol's centre).
    if (vec_dot(place.apparent, frame.zenith) < -REACH_MARGIN_SINE ||
        vec_dot(place.apparent, frame.view) < reach_cosine)
      continue;
    const Vec3 v = refracted(place.apparent, frame.zenith);
    const ScreenPoint p = project_prepared(camera, v, false);
    if (!p.visible) continue;
    SymbolShape shape;
    shape.major_px = std::max(double(DEEP_SKY_MIN_RADIUS), drawn_arcmin * to_px);
    shape.minor_px = std::max(double(DEEP_SKY_MIN_RADIUS), minor_arcmin * to_px);
    shape.angle_rad = oriented ? screen_angle(v, o.position_angle_deg, camera) : 0.0;
    shape.aspect = aspect;
    draw_deep_sky_symbol(o.kind, p.x, p.y, shape, colour ? colour_of(o.kind) : 1, clip);
    place.drawn = true;
    place.x = p.x;
    place.y = p.y;
    ++drawn;
  }
  return drawn;
}
