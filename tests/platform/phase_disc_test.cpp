// The lit sphere's disc, hand-plotted: the pixels of the radius-4 disc of 640 x 350 (three rows up
// and down), each lit or dark by the terminator of its phase.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/layer.h"

namespace {

struct PhaseDiscCase {
  const char* name;
  double sun_dx, sun_dy, lit_fraction;
  int dark_colour;
  std::vector<std::string> rows; // centred on (10, 10)
};

void PrintTo(const PhaseDiscCase& c, std::ostream* os) { *os << c.name; }

class PhaseDisc : public ::testing::TestWithParam<PhaseDiscCase> {};

TEST_P(PhaseDisc, LitTowardTheSunDarkBeyondTheTerminator) {
  const PhaseDiscCase& c = GetParam();
  start_graphics(pc::EGA, pc::EGAHI);
  const int set = pc::phase_disc(10, 10, 4, c.sun_dx, c.sun_dy, c.lit_fraction, 7, c.dark_colour);
  EXPECT_EQ(picture(5, 6, 15, 14), grid(c.rows)) << c.name;
  int n = 0;
  for (const std::string& r : c.rows)
    for (const char ch : r) n += ch != '.';
  EXPECT_EQ(set, n);
  EXPECT_EQ(count_lit(), n) << "nothing outside the disc";
}

INSTANTIATE_TEST_SUITE_P(
    Phases, PhaseDisc,
    ::testing::Values(
        PhaseDiscCase{"full", 1, 0, 1.0, 8,
                      {"...........", ".....7.....", "...77777...", "..7777777..", ".777777777.",
                       "..7777777..", "...77777...", ".....7.....", "..........."}},
        PhaseDiscCase{"new", 1, 0, 0.0, 8,
                      {"...........", ".....8.....", "...88888...", "..8888888..", ".888888888.",
                       "..8888888..", "...88888...", ".....8.....", "..........."}},
        PhaseDiscCase{"new without a dark colour draws nothing", 1, 0, 0.0, -1,
                      {"...........", "...........", "...........", "...........", "...........",
                       "...........", "...........", "...........", "..........."}},
        PhaseDiscCase{"quarter, Sun to the right: the centre column is dark", 3, 0, 0.5, 8,
                      {"...........", ".....8.....", "...88877...", "..8888777..", ".888887777.",
                       "..8888777..", "...88877...", ".....8.....", "..........."}},
        PhaseDiscCase{"quarter, Sun above, no dark colour", 0, -1, 0.5, -1,
                      {"...........", ".....7.....", "...77777...", "..7777777..", "...........",
                       "...........", "...........", "...........", "..........."}},
        PhaseDiscCase{"three quarters lit, Sun to the right", 1, 0, 0.75, 8,
                      {"...........", ".....7.....", "...87777...", "..8777777..", ".887777777.",
                       "..8777777..", "...87777...", ".....7.....", "..........."}}));

} // namespace
