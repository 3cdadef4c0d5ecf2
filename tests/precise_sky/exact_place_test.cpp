// An exact place: --latitude with decimals starts both skies with its rounding in the latitude
// field; the real sky draws the decimals for as long as the field keeps that rounding, through
// the field's store after every drawing, and a different value typed replaces them.
#include <cstdlib>
#include <ctime>

#include "astro/precise.h"
#include "fields/status_rows.h"
#include "precise_sky/precise_fixture.h"

namespace {

using namespace precise_test;

ReplayOutcome run_at_latitude(const std::string& latitude, const std::string& keys,
                              bool precise = true) {
  std::vector<std::string> args = {"--program", "main", "--latitude", latitude, "--display", "vga",
                                   "--clock", "2000-01-01T00:00", keys};
  if (precise) args.insert(args.begin(), "--precise");
  return replay_run(args);
}

// The latitude of the drawing's zenith, degrees (the angle from the pole of the frame of date).
double zenith_latitude_deg() { return rad_to_deg(std::asin(view_frame.zenith.z)); }

class ExactLatitude : public testing::Test {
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

// The field shows 52, the real sky draws 52.37: its zenith, and the Moon where the engine puts
// it for that place (the engine's own places are held to the reference tables; the drawing's
// interpolation between its nodes stays within a tenth of an arc second of it).
TEST_F(ExactLatitude, RealSkyDrawsTheDecimalsTheFieldShowsTheRounding) {
  ASSERT_EQ(run_at_latitude("52.37", "2x{F1}").exit_code, KEYS_RAN_OUT);
  EXPECT_EQ(settings.latitude, 52);
  EXPECT_EQ(status_row_buffer(23).substr(0, 13), "breedtegr 52 ");
  EXPECT_NEAR(zenith_latitude_deg(), 52.37, 1e-9);
  const precise::SkyMoment m = precise::sky_moment(precise_sky.moment.time.ut_jd, deg_to_rad(52.37),
                                                   deg_to_rad(5.0));
  const precise::Xyz a = precise_sky.moon.apparent;
  const precise::Xyz& b = m.moon.direction;
  EXPECT_NEAR(a[0], b[0], 5e-7);
  EXPECT_NEAR(a[1], b[1], 5e-7);
  EXPECT_NEAR(a[2], b[2], 5e-7);
  // The same run at 52 puts the Moon elsewhere by its parallax's change (20 arc seconds).
  ASSERT_EQ(run_at_latitude("52", "2x{F1}").exit_code, KEYS_RAN_OUT);
  const precise::Xyz& c = precise_sky.moon.apparent;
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

} // namespace
