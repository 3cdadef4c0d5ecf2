// Whole screens after a drawing, compared pixel for pixel with the pictures under tests/golden/.
#include <gtest/gtest.h>

#include <string>

#include "support/golden.h"
#include "support/screen.h"

namespace {

struct GoldenCase {
  const char* file;
  const char* keys;
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.file; }

class WholeScreen : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(WholeScreen, MatchesTheGolden) {
  const GoldenCase& c = GetParam();
  ASSERT_EQ(run_main(c.keys).exit_code, KEYS_RAN_OUT);
  EXPECT_TRUE(matches_golden(c.file, pc::render_screen()));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WholeScreen,
    ::testing::Values(
        // The defaults on VGA: 12 mm, south, 45 degrees up, 1 January 2000 at midnight.
        GoldenCase{"main_defaults_vga.png", "2x{F1}"},
        // EGA 640 x 350 after F1: the finished picture on page 1 with the stepping row.
        GoldenCase{"main_ega_after_f1.png", "1x{F1}"},
        // Fish-eye: nine fields on to the projection switch, N, then F1.
        GoldenCase{"main_fisheye_vga.png", "2x{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}n{F1}"},
        // A 50 mm lens on Orion and Monoceros.
        GoldenCase{"main_long_lens_vga.png", "2x{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}50{F1}"}),
    [](const auto& param_info) {
      std::string name = param_info.param.file;
      name = name.substr(0, name.find('.'));
      return name;
    });

} // namespace
