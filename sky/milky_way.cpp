// The Milky Way of the real sky: its contours carried to the frame of date, clipped on the sphere
// at the horizon and the camera's hemisphere, projected, clipped to the photo frame and filled.
#include "sky/milky_way.h"

#include <cmath>
#include <vector>

#include "astro/astro.h"
#include "astro/constants.h"
#include "astro/real_sky_engine.h"
#include "platform/graphics.h"
#include "shared/records.h"
#include "sky/real_sky.h"

namespace {

// The linear camera keeps what lies within 89.9 degrees of the line of sight (the film reaches
// at most atan(21.63 mm / f) from it), the fish-eye the whole hemisphere in front.
constexpr double LINEAR_FRONT_COSINE = 0.0017453283658983088; // cos 89.9 degrees
// The fish-eye bends great circles: edges are cut into pieces of at most 2 degrees before they
// are projected.
constexpr double FISH_EYE_PIECE_COSINE = 0.99939082701909576; // cos 2 degrees
// The camera's hemisphere's rim as a polygon of this many corners, for the region the clipping
// keeps.
constexpr int RIM_CORNERS = 72;
constexpr double RIM_INSIDE = 1.0E-6; // in the cosine: under a ten-thousandth of a degree

// 8 x 8 ordered dither thresholds (Bayer): a pattern of density d takes the pixels below d.
constexpr int BAYER8[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
                              {12, 44, 4, 36, 14, 46, 6, 38},  {60, 28, 52, 20, 62, 30, 54, 22},
                              {3, 35, 11, 43, 1, 33, 9, 41},   {51, 19, 59, 27, 49, 17, 57, 25},
                              {15, 47, 7, 39, 13, 45, 5, 37},  {63, 31, 55, 23, 61, 29, 53, 21}};

pc::FillPattern dither(int density) {
  pc::FillPattern p{};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (BAYER8[y][x] < density) p.rows[y] = static_cast<std::uint8_t>(p.rows[y] | (1u << x));
  return p;
}

Vec3 scaled(Vec3 v, double k) { return {v.x * k, v.y * k, v.z * k}; }
Vec3 sum(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 unit(Vec3 v) { return scaled(v, 1 / std::sqrt(vec_dot(v, v))); }

// A J2000 direction of the engine's axes carried to the frame of date by the matrix, in the
// drawing's convention.
Vec3 carried_to_date(const real_sky::Matrix& m, const real_sky::Xyz& v) {
  return real_sky::to_sky_vec(real_sky::times(m, v));
}

// The contours' J2000 unit vectors, once per process.
const std::vector<real_sky::Xyz>& vertices_j2000() {
  static const std::vector<real_sky::Xyz> v = [] {
    std::vector<real_sky::Xyz> out(static_cast<std::size_t>(MILKY_WAY_VERTEX_COUNT));
    for (int k = 0; k < MILKY_WAY_VERTEX_COUNT; ++k)
      out[k] = real_sky::unit_from_ra_dec(
          MilkyWayVertices[2 * k] * astro::DEGREES_PER_E4DEG / astro::DEGREES_PER_HOUR,
          MilkyWayVertices[2 * k + 1] * astro::DEGREES_PER_E4DEG);
    return out;
  }();
  return v;
}

// The camera of the drawing: its axes and the film-to-screen mapping.
struct Camera {
  Vec3 view, right, up, zenith;
  bool linear;
  double front_cosine;
  double kx, ky;  // pixels per unit of the film's tangent (linear) or angle (fish-eye)
  double cx, cy;
  double left, right_edge, top, bottom; // the pixel centres strictly inside the frame lines, less half a pixel
};

// The drawing's prepared camera gives the axes and the kind of lens.
Camera camera_of(const PreparedProjection& p) {
  Camera c;
  c.view = p.view;
  c.zenith = p.zenith;
  c.up = p.up;
  c.right = p.right;
  c.linear = p.linear;
  c.front_cosine = c.linear ? LINEAR_FRONT_COSINE : 0.0;
  c.kx = geometry.pixels_per_mm_x * settings.focal_length;
  c.ky = geometry.pixels_per_mm_y * settings.focal_length;
  c.cx = geometry.centre_x;
  c.cy = geometry.centre_y;
  c.left = geometry.frame_left + 0.5;
  c.right_edge = geometry.frame_right - 0.5;
  c.top = geometry.frame_top + 0.5;
  c.bottom = geometry.frame_bottom - 0.5;
  return c;
}

// A direction in front of the camera to its pixel position (fractions kept): x = cx + kx u,
// y = cy + ky w, with (u, w) = (v.right, v.up) / v.view for the linear camera and
// alpha (v.right, v.up) / sin alpha for the fish-eye, alpha the angle from the line of sight.
pc::FillPoint project(const Camera& c, Vec3 v) {
  const double a = vec_dot(v, c.right), b = vec_dot(v, c.up), d = vec_dot(v, c.view);
  double k;
  if (c.linear) {
    k = 1 / d;
  } else {
    const double s = std::hypot(a, b);
    k = s > 0 ? std::atan2(s, d) / s : 1 / d;
  }
  return {c.cx + c.kx * k * a, c.cy + c.ky * k * b};
}

// A pixel centre back to its direction (the inverse of project), for a point on the film.
Vec3 direction_of(const Camera& c, double x, double y) {
  const double u = (x - c.cx) / c.kx, w = (y - c.cy) / c.ky;
  if (c.linear) return unit(sum(c.view, sum(scaled(c.right, u), scaled(c.up, w))));
  const double alpha = std::hypot(u, w);
  const double k = alpha > 0 ? std::sin(alpha) / alpha : 1;
  return sum(scaled(c.view, std::cos(alpha)), sum(scaled(c.right, k * u), scaled(c.up, k * w)));
}

// Sutherland-Hodgman: the part of a polygon (3D corners, chords between them) where
// v . normal >= limit.
void clip_by_plane(const std::vector<Vec3>& in, Vec3 normal, double limit, std::vector<Vec3>& out) {
  out.clear();
  const std::size_t n = in.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec3 a = in[i], b = in[(i + 1) % n];
    const double da = vec_dot(a, normal) - limit, db = vec_dot(b, normal) - limit;
    if ((da >= 0) != (db >= 0)) out.push_back(sum(a, scaled(sum(b, scaled(a, -1)), da / (da - db))));
    if (db >= 0) out.push_back(b);
  }
}

// The same in the picture: the part where side(p) >= 0, side linear in p.
template <typename Side>
void clip_by_line(const std::vector<pc::FillPoint>& in, Side side, std::vector<pc::FillPoint>& out) {
  out.clear();
  const std::size_t n = in.size();
  for (std::size_t i = 0; i < n; ++i) {
    const pc::FillPoint a = in[i], b = in[(i + 1) % n];
    const double da = side(a), db = side(b);
    if ((da >= 0) != (db >= 0)) {
      const double t = da / (da - db);
      out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
    if (db >= 0) out.push_back(b);
  }
}

// A polygon on the sphere through the camera into the photo frame: kept above the horizon and in
// front of the camera, its edges cut for the fish-eye, projected and cut at the frame lines.
struct Clipper {
  Camera c;
  std::vector<Vec3> a, b;
  std::vector<pc::FillPoint> p, q;

  const std::vector<pc::FillPoint>& run(const std::vector<Vec3>& ring) {
    clip_by_plane(ring, c.zenith, 0.0, a);
    clip_by_plane(a, c.view, c.front_cosine, b);
    p.clear();
    if (b.size() < 3) return p;
    for (std::size_t i = 0; i < b.size(); ++i) {
      if (c.linear) { // the linear camera's rule holds for a direction of any length
        p.push_back(project(c, b[i]));
        continue;
      }
      const Vec3 from = unit(b[i]);
      p.push_back(project(c, from));
      const Vec3 to = unit(b[(i + 1) % b.size()]);
      const double cosine = vec_dot(from, to);
      if (cosine >= FISH_EYE_PIECE_COSINE) continue;
      const int pieces = static_cast<int>(std::ceil(std::acos(std::fmax(-1.0, cosine)) /
                                                    std::acos(FISH_EYE_PIECE_COSINE)));
      for (int k = 1; k < pieces; ++k) {
        const double t = double(k) / pieces;
        const Vec3 m = sum(scaled(from, 1 - t), scaled(to, t));
        if (vec_dot(m, m) > 1e-12) p.push_back(project(c, unit(m)));
      }
    }
    clip_by_line(p, [&](pc::FillPoint v) { return v.x - c.left; }, q);
    clip_by_line(q, [&](pc::FillPoint v) { return c.right_edge - v.x; }, p);
    clip_by_line(p, [&](pc::FillPoint v) { return v.y - c.top; }, q);
    clip_by_line(q, [&](pc::FillPoint v) { return c.bottom - v.y; }, p);
    return p;
  }
};

// A cap on the sphere that holds a whole ring: its centre (J2000) and the sine of its radius.
struct RingCap {
  Vec3 centre;
  double sine;
};

const std::vector<RingCap>& ring_caps() {
  static const std::vector<RingCap> caps = [] {
    std::vector<RingCap> out;
    const std::vector<real_sky::Xyz>& v = vertices_j2000();
    for (int r = 0; r < MILKY_WAY_RING_COUNT; ++r) {
      const MilkyWayRing& mr = MilkyWayRings[r];
      Vec3 centre{};
      for (int k = mr.first; k < mr.first + mr.count; ++k) centre = sum(centre, real_sky::to_sky_vec(v[k]));
      centre = unit(centre);
      double lowest = 1;
      for (int k = mr.first; k < mr.first + mr.count; ++k)
        lowest = std::fmin(lowest, vec_dot(centre, real_sky::to_sky_vec(v[k])));
      // The edges are chords: a margin for their bulge toward the centre's far side.
      const double sine = lowest > 0.05 ? std::sqrt(1 - lowest * lowest) + 0.01 : 2.0;
      out.push_back({centre, sine});
    }
    return out;
  }();
  return caps;
}

// Whether a cap lies wholly on the side of the plane through the centre of the sphere with the
// given normal where v . normal < 0.
bool cap_behind(Vec3 centre, double sine, Vec3 normal) { return vec_dot(centre, normal) < -sine; }

// Whether the fill would set pixel (x, y) for this ring alone: an odd number of its crossings on
// row y lie at or left of x once rounded up (fill_polygon's rule).
bool fill_covers(const std::vector<pc::FillPoint>& ring, int x, int y) {
  bool inside = false;
  const std::size_t n = ring.size();
  for (std::size_t i = 0; i < n; ++i) {
    pc::FillPoint a = ring[i], b = ring[(i + 1) % n];
    if (a.y == b.y) continue;
    if (b.y < a.y) std::swap(a, b);
    if (!(a.y <= y && y < b.y)) continue;
    const double cross = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
    if (std::ceil(cross) <= x) inside = !inside;
  }
  return inside;
}

// Whether a ring on the sphere encloses the direction r, seen from the galactic pole nearest to
// it: an odd number of the ring's edges cross the arc from r to that pole.
bool ring_encloses(const Vec3* ring, std::size_t count, Vec3 r, Vec3 pole) {
  const Vec3 n = vec_cross(r, pole);
  bool inside = false;
  double sa = vec_dot(ring[count - 1], n);
  for (std::size_t i = 0; i < count; ++i) {
    const Vec3 a = ring[(i + count - 1) % count], b = ring[i];
    const double sb = vec_dot(b, n);
    if ((sa >= 0) != (sb >= 0)) {
      const Vec3 q = sum(a, scaled(sum(b, scaled(a, -1)), sa / (sa - sb)));
      if (vec_dot(vec_cross(r, q), n) > 0 && vec_dot(vec_cross(q, pole), n) > 0) inside = !inside;
    }
    sa = sb;
  }
  return inside;
}

// A pixel centre well inside the frame that the clipping keeps (above the horizon, in front), to
// compare the fill with the sphere; false when none of the tried ones is.
bool reference_pixel(const Camera& c, int& x, int& y, Vec3& direction) {
  const double fx[] = {0.5, 0.5, 0.5, 0.25, 0.75, 0.5, 0.1, 0.9};
  const double fy[] = {0.5, 0.25, 0.1, 0.5, 0.5, 0.75, 0.1, 0.1};
  for (int k = 0; k < 8; ++k) {
    x = static_cast<int>(std::lround(c.left + (c.right_edge - c.left) * fx[k]));
    y = static_cast<int>(std::lround(c.top + (c.bottom - c.top) * fy[k]));
    direction = direction_of(c, x, y);
    if (vec_dot(direction, c.zenith) > 1e-6 && vec_dot(direction, c.view) > c.front_cosine + 1e-6)
      return true;
  }
  return false;
}

} // namespace

void apply_real_sky_palette() {
  if (!real_sky_options.on || !geometry.colour_display) return;
  pc::setrgbpalette(MILKY_WAY_COLOUR, MILKY_WAY_RGB[0], MILKY_WAY_RGB[1], MILKY_WAY_RGB[2]);
}

int draw_milky_way(const PreparedProjection& camera) {
  if (!(settings.focal_length != 0)) return 0;
  const Camera c = camera_of(camera);
  int rx, ry;
  Vec3 reference;
  if (!reference_pixel(c, rx, ry, reference)) return 0;
  const real_sky::Matrix& m = real_sky_state.moment.earth.icrs_to_date;
  const Vec3 pole_date = carried_to_date(
      m, real_sky::unit_from_ra_dec(astro::NORTH_GALACTIC_POLE_RA_DEG / astro::DEGREES_PER_HOUR,
                                    astro::NORTH_GALACTIC_POLE_DEC_DEG));
  const Vec3 pole = vec_dot(reference, pole_date) >= 0 ? pole_date : scaled(pole_date, -1);

  // The region the clipping keeps, as a ring: the rim of the camera's kept hemisphere.
  // Its corners lie a hair inside the kept hemisphere, so that none of them sits on the plane
  // that cuts it.
  std::vector<Vec3> rim;
  const double cosine = c.front_cosine + RIM_INSIDE;
  const double sine = std::sqrt(1 - cosine * cosine);
  for (int k = 0; k < RIM_CORNERS; ++k) {
    const double t = 2 * astro::PI * k / RIM_CORNERS;
    rim.push_back(sum(scaled(c.view, cosine),
                      sum(scaled(c.right, sine * std::cos(t)), scaled(c.up, sine * std::sin(t)))));
  }
  static Clipper clipper;
  clipper.c = c;
  const std::vector<pc::FillPoint> kept_region = clipper.run(rim);

  // The vertices in the frame of date, and the buffers, kept from one drawing to the next.
  const std::vector<real_sky::Xyz>& j2000 = vertices_j2000();
  static std::vector<Vec3> of_date(static_cast<std::size_t>(MILKY_WAY_VERTEX_COUNT));
  for (int k = 0; k < MILKY_WAY_VERTEX_COUNT; ++k) of_date[k] = carried_to_date(m, j2000[k]);
  const std::vector<RingCap>& caps = ring_caps();
  const Vec3 arc_normal = unit(vec_cross(reference, pole));
  const bool colour = geometry.colour_display;
  int set = 0;
  static std::vector<Vec3> ring;
  static std::vector<pc::FillPoint> points;
  static std::vector<int> sizes;
  for (int level = 1; level <= MILKY_WAY_LEVELS; ++level) {
    points.clear();
    sizes.clear();
    bool sphere_inside = false, fill_inside = false;
    for (int r = 0; r < MILKY_WAY_RING_COUNT; ++r) {
      const MilkyWayRing& mr = MilkyWayRings[r];
      if (mr.level != level) continue;
      const Vec3* corners = of_date.data() + mr.first;
      const Vec3 centre = carried_to_date(m, real_sky::from_sky_vec(caps[r].centre));
      const double reach = caps[r].sine;
      // A ring can cross the arc from the reference to the pole only when its cap reaches the
      // arc's great circle, and can show only when its cap reaches above the horizon and in front.
      if (std::fabs(vec_dot(centre, arc_normal)) <= reach)
        sphere_inside ^= ring_encloses(corners, static_cast<std::size_t>(mr.count), reference, pole);
      if (cap_behind(centre, reach, c.zenith) || cap_behind(centre, reach, c.view)) continue;
      ring.assign(corners, corners + mr.count);
      const std::vector<pc::FillPoint>& kept = clipper.run(ring);
      if (kept.size() < 3) continue;
      fill_inside ^= fill_covers(kept, rx, ry);
      points.insert(points.end(), kept.begin(), kept.end());
      sizes.push_back(static_cast<int>(kept.size()));
    }
    // Where the clipping closed a ring around the other side of the kept region, the fill holds
    // the region's complement: the kept region's own outline turns it over.
    if (sphere_inside != fill_inside && kept_region.size() >= 3) {
      points.insert(points.end(), kept_region.begin(), kept_region.end());
      sizes.push_back(static_cast<int>(kept_region.size()));
    }
    if (sizes.empty()) continue;
    const int density = colour ? MILKY_WAY_DENSITY[level - 1] : MILKY_WAY_TWO_COLOUR_DENSITY[level - 1];
    set += pc::fill_polygon(points.data(), sizes.data(), static_cast<int>(sizes.size()),
                            dither(density), colour ? MILKY_WAY_COLOUR : 1);
  }
  return set;
}
