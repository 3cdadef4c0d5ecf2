// An exact place: --latitude with decimals starts both skies with its rounding in the latitude
// field; the real sky draws the decimals for as long as the field keeps that rounding, through
// the field's store after every drawing, and a different value typed replaces them. An exact
// moment: the real sky draws the PC clock's reading to the second, row 23 shows whole minutes,
// and a different date or time typed drops the seconds.
#include <cstdlib>
#include <ctime>

#include "astro/real_sky_engine.h"
#include "fields/status_rows.h"
#include "real_sky/real_sky_fixture.h"

namespace {

using namespace real_sky_test;

ReplayOutcome run_at_latitude(const std::string& latitude, const std::string& keys,
                              bool real_sky = true) {
  std::vector<std::string> options = {"--latitude", latitude};
  if (real_sky) options.insert(options.begin(), "--precise");
  return run_main_with(options, keys);
}

// The latitude of the drawing's zenith, degrees (the angle from the pole of the frame of date).
double zenith_latitude_deg() { return rad_to_deg(std::asin(view_frame.zenith.z)); }

class ExactLatitude : public real_sky_test::InUtc {};

// The field shows 52, the real sky draws 52.37: its zenith, and the Moon where the engine puts
// it for that place (the engine's own places are held to the reference tables; the drawing's
// interpolation between its nodes stays within a tenth of an arc second of it).
TEST_F(ExactLatitude, RealSkyDrawsTheDecimalsTheFieldShowsTheRounding) {
  ASSERT_EQ(run_at_latitude("52.37", "2x{F1}").exit_code, KEYS_RAN_OUT);
  EXPECT_EQ(settings.latitude, 52);
  EXPECT_EQ(status_row_buffer(23).substr(0, 13), "breedtegr 52 ");
  EXPECT_NEAR(zenith_latitude_deg(), 52.37, 1e-9);
  const real_sky::SkyMoment m = real_sky::sky_moment(real_sky_state.moment.time.ut_jd, deg_to_rad(52.37),
                                                   deg_to_rad(5.0));
  const real_sky::Xyz a = real_sky_state.moon.apparent;
  const real_sky::Xyz& b = m.moon.direction;
  EXPECT_NEAR(a[0], b[0], 5e-7);
  EXPECT_NEAR(a[1], b[1], 5e-7);
  EXPECT_NEAR(a[2], b[2], 5e-7);
  // The same run at 52 puts the Moon elsewhere by its parallax's change (20 arc seconds).
  ASSERT_EQ(run_at_latitude("52", "2x{F1}").exit_code, KEYS_RAN_OUT);
  const real_sky::Xyz& c = real_sky_state.moon.apparent;
  EXPECT_GT(std::fabs(a[2] - c[2]) + std::fabs(a[0] - c[0]), 2e-5);
}

// Closing the latitude field with its value (the key after a drawing stores it) keeps the
// decimals; typing the shown value again keeps them too; a different value replaces them, and
// typing the old one after it gives whole degrees.
TEST_F(ExactLatitude, TheFieldsStoreKeepsTheDecimalsUntilAnotherValue) {
  ASSERT_EQ(run_at_latitude("52.37", "2x{F1}{Enter}{F1}").exit_code, KEYS_RAN_OUT);
  EXPECT_NEAR(zenith_latitude_deg(), 52.37, 1e-9);
  ASSERT_EQ(run_at_latitude("52.37", "2x{F1}52{Enter}{F1}").exit_code, KEYS_RAN_OUT);
  EXPECT_NEAR(zenith_latitude_deg(), 52.37, 1e-9);
  ASSERT_EQ(run_at_latitude("52.37", "2x{F1}53{Enter}{F1}").exit_code, KEYS_RAN_OUT);
  EXPECT_EQ(settings.latitude, 53);
  EXPECT_NEAR(zenith_latitude_deg(), 53, 1e-9);
  ASSERT_EQ(run_at_latitude("52.37", "2x{F1}53{Enter}{F1}52{Enter}{F1}").exit_code, KEYS_RAN_OUT);
  EXPECT_NEAR(zenith_latitude_deg(), 52, 1e-9);
}

// Halves round away from zero, as the program rounds; the default sky draws the whole degrees,
// exactly as if they had been given.
TEST_F(ExactLatitude, DefaultSkyUsesTheRoundedDegrees) {
  for (const auto& [given, whole] :
       {std::pair{"52.5", 53}, {"-52.5", -53}, {"52.49", 52}, {"-0.4", 0}, {"90", 90}}) {
    ASSERT_EQ(run_at_latitude(given, "2x{F1}", false).exit_code, KEYS_RAN_OUT);
    EXPECT_EQ(settings.latitude, whole) << given;
    EXPECT_EQ(status_row_buffer(23).substr(10, 3), format_latitude_text(static_cast<std::int16_t>(whole)))
        << given;
    const ViewFrame exact = view_frame;
    ASSERT_EQ(run_at_latitude(std::to_string(whole), "2x{F1}", false).exit_code, KEYS_RAN_OUT);
    EXPECT_EQ(exact.zenith.x, view_frame.zenith.x) << given;
    EXPECT_EQ(exact.zenith.y, view_frame.zenith.y) << given;
    EXPECT_EQ(exact.zenith.z, view_frame.zenith.z) << given;
  }
}

// The clock read at 12:00:45 UTC: the real sky draws that very second (the time fields show
// 12:20, the local mean time at 5 E, and keep its 45 seconds), the default sky the whole minute.
TEST_F(ExactLatitude, RealSkyDrawsTheClocksSecond) {
  const double jd_12_00_45 = 2461055.5 + (12 * 3600 + 45) / 86400.0; // 15 January 2026, UT
  const auto run_at_12_00_45 = [](const std::string& keys) {
    return run_main_with({"--precise"}, keys, "vga", "2026-01-15T12:00:45");
  };
  ASSERT_EQ(run_at_12_00_45("2x{F1}").exit_code, KEYS_RAN_OUT);
  EXPECT_EQ(settings.hour, 12);
  EXPECT_EQ(settings.minute, 20);
  EXPECT_NEAR(settings.second, 45, 1e-9);
  EXPECT_NE(status_row_buffer(23).find("tijd 12:20 "), std::string::npos) << status_row_buffer(23);
  EXPECT_NEAR(real_sky_state.moment.time.ut_jd, jd_12_00_45, 1e-9);
  // Closing the fields with their values keeps the seconds; a different minute drops them.
  ASSERT_EQ(run_at_12_00_45("2x{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{F1}").exit_code, KEYS_RAN_OUT);
  EXPECT_NEAR(real_sky_state.moment.time.ut_jd, jd_12_00_45, 1e-9);
  ASSERT_EQ(run_at_12_00_45("2x{Tab}{Tab}{Tab}{Tab}{Tab}30{F1}").exit_code, KEYS_RAN_OUT);
  EXPECT_EQ(settings.minute, 30);
  EXPECT_EQ(settings.second, 0.0);
  EXPECT_NEAR(real_sky_state.moment.time.ut_jd, jd_12_00_45 + (10 * 60 - 45) / 86400.0, 1e-9);
}

} // namespace
