// The real sky's interfaces: the replay tool's sky table in both skies, the PC clock read as
// civil time, and the command lines of both programs.
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <unistd.h>

#include "helpview/options.h"
#include "main/options.h"
#include "platform/backend.h"
#include "real_sky/real_sky_fixture.h"
#include "sky/deep_sky.h"
#include "sky/star_field.h"

namespace {

using namespace real_sky_test;

// Splits at every comma and knows no quoting, so a name with a comma in it would shift the cells
// after it. A file that can't be opened gives no rows at all, which the callers' size assertions
// catch before they index.
std::vector<std::vector<std::string>> read_csv(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::vector<std::string>> rows;
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::stringstream ss(line);
    std::string cell;
    while (std::getline(ss, cell, ',')) cells.push_back(cell);
    // getline yields no cell after a closing comma: "a,b," would give two cells, not three. This
    // adds the empty last one, without which a row with a blank label_y would fail the count of
    // 14.
    if (!line.empty() && line.back() == ',') cells.emplace_back();
    rows.push_back(cells);
  }
  return rows;
}

const char HEADER[] =
    "kind,index,name,ra_h,dec_deg,altitude_deg,azimuth_deg,screen_x,screen_y,illuminated_fraction,"
    "magnitude,diameter_deg,label_x,label_y";
// The columns past illuminated_fraction.
constexpr std::size_t MAGNITUDE = 10, DIAMETER = 11, LABEL_X = 12, LABEL_Y = 13;

// The clock goes to --clock as text, and the row count is checked exactly, so a body added to or
// dropped from the table shows at once.
struct DumpCase {
  const char* name;
  bool real_sky;
  std::size_t rows; // after the header
  const char* clock;
};
// googletest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the struct's raw bytes.
void PrintTo(const DumpCase& c, std::ostream* os) { *os << c.name; }

// The clock is read as civil time of the zone: UTC, so that the same bodies are drawn anywhere.
class SkyDumpFile : public real_sky_test::InUtc {
protected:
  // The process number keeps test processes that run side by side from writing the same file.
  // Within one process the tests share the path in turn.
  std::string path_ = (std::filesystem::temp_directory_path() /
                       ("hemelkam-sky-" + std::to_string(::getpid()) + ".csv")).string();
  // Removing the table here keeps a later test from reading an earlier one's rows should its own
  // run write none. A test that wrote no file is fine too, as remove just returns false. The base
  // class's TearDown has to be called by hand because this one overrides it.
  void TearDown() override {
    std::filesystem::remove(path_);
    InUtc::TearDown();
  }
};

class SkyDump : public SkyDumpFile, public testing::WithParamInterface<DumpCase> {};

// The replay runs in this process, so the globals it leaves behind (ScreenStarTable,
// drawn_objects, deep_sky_places) still hold the last drawing, and each row is compared with them.
// Another run between the replay and the loop would break the comparison.
TEST_P(SkyDump, OneRowPerStarPlanetSunAndMoonWithTheDrawingsPixels) {
  const DumpCase c = GetParam();
  std::vector<std::string> args = {"--program", "main", "--clock", c.clock, "--dump-sky", path_,
                                   "2x{F1}"};
  // Put in front, the switch can't come between an option and its value, and the keys stay the
  // last argument.
  if (c.real_sky) args.insert(args.begin(), "--precise");
  EXPECT_EQ(replay_run(args).exit_code, KEYS_RAN_OUT);
  const auto rows = read_csv(path_);
  // An assertion and not an expectation, since rows[0] is read next and a table that was never
  // written has no rows.
  ASSERT_EQ(rows.size(), c.rows + 1);
  std::string header;
  for (std::size_t i = 0; i < rows[0].size(); ++i) header += (i ? "," : "") + rows[0][i];
  EXPECT_EQ(header, HEADER);
  // In the order of the table's planet index, which starts at 1 with Venus: index 4 is names[3],
  // Jupiter. It is not the order of distance from the Sun.
  const char* names[] = {"venus", "mercury", "mars", "jupiter", "saturn", "uranus", "neptune", "pluto"};
  int labelled = 0;
  int dso_rows = 0;
  // Row 0 is the header, so r is also the number of the data row. The stars come first, and for
  // them r has to equal the star's own index.
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const auto& row = rows[r];
    // The checks below index up to column 13, so a short row must end the test here.
    ASSERT_EQ(row.size(), 14u) << "row " << r;
    const int index = std::stoi(row[1]);
    const double altitude = std::stod(row[5]);
    EXPECT_GE(std::stod(row[3]), 0.0);
    EXPECT_LT(std::stod(row[3]), 24.0);
    if (row[0] == "star") {
      EXPECT_EQ(index, int(r));
      // Stars up to STAR_COUNT have a blank name; the ones past it are named by their Hipparcos
      // number.
      EXPECT_EQ(row[2], index > STAR_COUNT ? "HIP " + std::to_string(star_hipparcos(index)) : "");
      EXPECT_EQ(row[9], "");
      // star_magnitude counts in hundredths: 145 there is 1.45 in the table.
      EXPECT_NEAR(std::stod(row[MAGNITUDE]), star_magnitude(index) / 100.0, 1e-9);
      const ScreenStarEntry& e = ScreenStarTable[index];
      // OFF_PICTURE in x marks a star that was not drawn. Its row is still in the table, with its
      // screen cells blank.
      if (e.x == OFF_PICTURE) {
        EXPECT_EQ(row[7], "") << "star " << index;
      } else {
        EXPECT_EQ(std::stod(row[7]), e.x);
        EXPECT_EQ(std::stod(row[8]), e.y);
        EXPECT_GT(altitude, c.real_sky ? -1.0 : 0.0) << "a drawn star stands above the horizon";
      }
    } else if (row[0] == "planet") {
      EXPECT_EQ(row[2], names[index - 1]);
      EXPECT_EQ(row[MAGNITUDE], "");
      EXPECT_GE(std::stod(row[9]), 0.0);
      EXPECT_LE(std::stod(row[9]), 1.0);
      // A blank screen_x means the planet was not drawn, and stod or stoi would throw on it.
      // drawn_objects.planets is indexed from 1 like the table, while names above needs index - 1.
      if (!row[7].empty()) {
        EXPECT_EQ(std::stoi(row[7]), drawn_objects.planets[index].x);
      }
    } else if (row[0] == "sun") {
      EXPECT_EQ(row[9], "");
      // Drawn: the default sky's 0.6 degrees, the real sky's true size (0.542 on 1 January).
      if (!row[7].empty()) {
        EXPECT_NEAR(std::stod(row[DIAMETER]), c.real_sky ? 0.5419 : 0.6, 0.0005);
      } else {
        EXPECT_EQ(row[DIAMETER], "");
      }
    } else if (row[0] == "moon") {
      EXPECT_TRUE(c.real_sky);
      // The Moon has a diameter exactly when it has a screen place: both cells are filled or both
      // are blank.
      EXPECT_EQ(row[DIAMETER].empty(), row[7].empty());
      if (!row[DIAMETER].empty()) {
        EXPECT_NEAR(std::stod(row[DIAMETER]), drawn_objects.moon.diameter_deg, 1e-5);
      }
    } else {
      // The last branch takes whatever kind is left. Asserting the kind keeps an unknown one from
      // using its index on the deep-sky tables.
      ASSERT_EQ(row[0], "dso");
      EXPECT_TRUE(c.real_sky);
      ++dso_rows;
      // The row's index counts from 1; DeepSkyObjects and deep_sky_places count from 0 and run in
      // the same order.
      const DeepSkyObject& o = DeepSkyObjects[index - 1];
      EXPECT_EQ(row[2], o.name);
      const DeepSkyPlace& p = deep_sky_places[static_cast<std::size_t>(index - 1)];
      EXPECT_EQ(row[7].empty(), !p.drawn);
      // Being drawn is not enough for a diameter: an object whose major axis is given as 0 has a
      // blank cell even when it is in the picture.
      if (p.drawn && o.major_arcmin > 0) {
        EXPECT_NEAR(std::stod(row[DIAMETER]), p.diameter_deg, 1e-5);
      } else {
        EXPECT_EQ(row[DIAMETER], "");
      }
      // The marker for a missing magnitude is tested first because it is no brightness that could
      // be divided by 100.
      if (o.magnitude != DEEP_SKY_NO_MAGNITUDE) {
        EXPECT_NEAR(std::stod(row[MAGNITUDE]), o.magnitude / 100.0, 1e-9);
      }
    }
    if (row[0] == "star" || row[0] == "planet") {
      EXPECT_EQ(row[DIAMETER], "");
    }
    // The name's first character where one was written: the real sky's drawn bodies only.
    const DrawnObject* body = row[0] == "planet" ? &drawn_objects.planets[index]
                              : row[0] == "sun"  ? &drawn_objects.sun
                              : row[0] == "moon" ? &drawn_objects.moon
                                                 : nullptr;
    // body is null for stars and deep-sky objects, so it is tested before its label is read, and
    // those rows fall to the branch that wants both label cells blank.
    if (body != nullptr && body->label.drawn) {
      EXPECT_TRUE(c.real_sky);
      EXPECT_EQ(row[LABEL_X], std::to_string(body->label.x));
      EXPECT_EQ(row[LABEL_Y], std::to_string(body->label.y));
      ++labelled;
    } else {
      EXPECT_EQ(row[LABEL_X], "");
      EXPECT_EQ(row[LABEL_Y], "");
    }
  }
  // Counting the labels guards against a run that names nothing, in which each row on its own
  // would still agree with the drawing. The deep-sky count covers all objects, drawn or not.
  EXPECT_EQ(labelled, c.real_sky ? 2 : 0);
  EXPECT_EQ(dso_rows, c.real_sky ? DEEP_SKY_COUNT : 0);
}

// The 9 rows after the default sky's stars are the eight planets and the Sun; the real sky's 10
// includes the Moon as well.
INSTANTIATE_TEST_SUITE_P(Skies, SkyDump,
                         testing::Values(DumpCase{"default", false, STAR_COUNT + 9, "2000-01-01T00:00"},
                                         // Jupiter and Saturn high in the south, named.
                                         DumpCase{"precise", true,
                                                  std::size_t(STAR_COUNT + 8874 - 817 + 10 + 131),
                                                  "2003-01-01T00:00"}),
                         [](const testing::TestParamInfo<DumpCase>& p) {
                           // The name becomes part of the test's name, so it must be unique in the
                           // list and hold just letters, digits and underscores.
                           return std::string(p.param.name);
                         });

// The table's values where a slip would show, in the default sky on VGA at latitude 52 with the
// view turned west (270) and level (0): Jupiter setting, at 01:25 a hundredth of a degree up, its
// dot on the horizon's own row; and Venus that morning, about three quarters lit, as the real one
// was (a waxing morning star two months after its greatest elongation).
struct DumpValueCase {
  const char* name;
  const char* clock;
  const char* keys;
  int row;        // 1-based, after the header
  int column;     // 0-based
  double value;
  // Zero asks for the exact value, as the pixel columns need.
  double tolerance;
};
void PrintTo(const DumpValueCase& c, std::ostream* os) { *os << c.name; }

class SkyDumpValues : public SkyDumpFile, public testing::WithParamInterface<DumpValueCase> {};

// Seven Tabs pass the fields before the view's direction, which gets 270; one more reaches its
// height, which gets 0, and F1 draws.
constexpr const char* LOOKING_WEST_LEVEL = "2x{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}270{Tab}0  {F1}";
// Planets follow the stars, so planet n stands in row STAR_COUNT + n, with the header as row 0.
// This holds for the default sky; the real sky lists more stars and would push the planets down.
constexpr int JUPITER_ROW = STAR_COUNT + 4, VENUS_ROW = STAR_COUNT + 1;
// Positions in HEADER counted from 0: kind is 0, altitude_deg is 5 and azimuth_deg 6.
constexpr int AZIMUTH = 6, SCREEN_X = 7, SCREEN_Y = 8, FRACTION = 9;

TEST_P(SkyDumpValues, AreTheDrawingsOwn) {
  const DumpValueCase& c = GetParam();
  ASSERT_EQ(replay_run({"--display", "vga", "--clock", c.clock, "--dump-sky", path_, c.keys}).exit_code,
            KEYS_RAN_OUT);
  const auto rows = read_csv(path_);
  // Guards the indexing below, also against a table that was not written.
  ASSERT_GT(rows.size(), static_cast<std::size_t>(c.row));
  const std::string& cell = rows[c.row][c.column];
  // stod throws on an empty cell; stopping here names the body and the column instead.
  ASSERT_FALSE(cell.empty()) << rows[c.row][2] << " column " << c.column;
  EXPECT_NEAR(std::stod(cell), c.value, c.tolerance) << rows[c.row][2];
}

// The azimuth has to come out between 0 and 360: Jupiter, a little past west, is 283.34231 and not
// the equal angle -76.65769.
INSTANTIATE_TEST_SUITE_P(
    Table, SkyDumpValues,
    testing::Values(
        DumpValueCase{"azimuth_wrapped_into_0_to_360", "2000-01-01T01:25", LOOKING_WEST_LEVEL, JUPITER_ROW,
                      AZIMUTH, 283.34231, 1e-4},
        DumpValueCase{"planet_dot_on_the_horizon_row_is_drawn_x", "2000-01-01T01:25", LOOKING_WEST_LEVEL,
                      JUPITER_ROW, SCREEN_X, 369, 0},
        DumpValueCase{"planet_dot_on_the_horizon_row_is_drawn_y", "2000-01-01T01:25", LOOKING_WEST_LEVEL,
                      JUPITER_ROW, SCREEN_Y, 210, 0},
        DumpValueCase{"venus_lit_fraction", "2000-01-01T00:00", "2x{F1}", VENUS_ROW, FRACTION, 0.76243, 5e-5}),
    [](const testing::TestParamInfo<DumpValueCase>& p) { return std::string(p.param.name); });

// The moment of the rows above as the picture shows it: row 210 is the horizon, and Jupiter's dot
// is on it.
TEST_F(SkyDumpFile, JupitersDotIsOnTheHorizonRow) {
  // The same clock and keys as in the Jupiter rows above, but without --dump-sky: this checks the
  // picture itself against the pixel those rows give.
  ASSERT_EQ(replay_run({"--display", "vga", "--clock", "2000-01-01T01:25", LOOKING_WEST_LEVEL}).exit_code,
            KEYS_RAN_OUT);
  const pc::GraphicsView v = pc::graphics_view();
  // The pixels lie row after row, so (369, 210) is at 210 * width + 369.
  const auto at = [&](int x, int y) { return v.visual[static_cast<std::size_t>(y) * v.width + x]; };
  EXPECT_EQ(at(100, 210), 8) << "the horizon line";
  // The row above the line is still background, so the horizon begins at row 210 exactly.
  EXPECT_EQ(at(100, 209), 0);
  // Entry 4 is Jupiter, by the same index as in the table. Its colour shows here in place of the
  // line's 8, so the dot is drawn over the horizon.
  EXPECT_EQ(at(369, 210), planet_table[4].colour);
}

// The PC clock is civil time of the system's zone; the real sky turns it into local mean solar
// time at the observer's longitude, the default sky takes it as it is.
struct ClockCase {
  const char* name;
  const char* zone;
  const char* clock;
  bool real_sky;
  const char* longitude;
  // The values expected in the time fields after the start. The day is included because the
  // longitude can carry the time across midnight.
  int day, hour, minute;
  double second; // the real sky's seconds within the minute
};
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class ClockTime : public testing::TestWithParam<ClockCase> {
protected:
  // TZ belongs to the whole process, and tzset makes the C library take up the change. Without
  // both, later tests would read their clocks in this case's zone.
  void TearDown() override {
    unsetenv("TZ");
    tzset();
  }
};

TEST_P(ClockTime, StartValuesOfTheTimeFields) {
  const ClockCase c = GetParam();
  // The last argument, 1, replaces a TZ that is already set in the environment.
  setenv("TZ", c.zone, 1);
  tzset();
  std::vector<std::string> args = {"--program", "main", "--clock", c.clock, "--longitude",
                                   c.longitude, "2x"};
  if (c.real_sky) args.insert(args.begin(), "--precise");
  EXPECT_EQ(replay_run(args).exit_code, KEYS_RAN_OUT);
  EXPECT_EQ(settings.day, c.day);
  EXPECT_EQ(settings.hour, c.hour);
  EXPECT_EQ(settings.minute, c.minute);
  // The default sky's case gives the clock as 12:00:45 and expects 0 here: its seconds are
  // dropped.
  EXPECT_NEAR(settings.second, c.second, 1e-6);
}

// Each degree of longitude is 4 minutes. Noon in Amsterdam in July is 10:00 UT, and 5 degrees east
// add 20 minutes: 10:20. At -120 degrees, 8 hours come off 01:00 on the 15th, which gives 17:00 on
// the 14th.
INSTANTIATE_TEST_SUITE_P(
    Zones, ClockTime,
    testing::Values(
        ClockCase{"summer_time_amsterdam", "Europe/Amsterdam", "2026-07-01T12:00", true, "5", 1, 10, 20, 0},
        ClockCase{"winter_time_amsterdam", "Europe/Amsterdam", "2026-01-15T12:00", true, "5", 15, 11, 20, 0},
        ClockCase{"utc_far_west_day_before", "UTC", "2026-01-15T01:00", true, "-120", 14, 17, 0, 0},
        // 4.9 degrees are 19 minutes 36 seconds, no longer rounded to 20 minutes.
        ClockCase{"longitude_offset_to_the_second", "UTC", "2026-01-15T12:00", true, "4.9", 15, 12, 19, 36},
        ClockCase{"clock_seconds_kept", "UTC", "2026-01-15T12:00:45", true, "5", 15, 12, 20, 45},
        // -73.9857 degrees: 4 h 55 min 56.568 s west; 12:00:30 less that is 7:04:33.432.
        ClockCase{"seconds_and_offset_across_a_minute", "UTC", "2026-01-15T12:00:30", true, "-73.9857", 15, 7, 4, 33.432},
        ClockCase{"default_sky_takes_the_clock", "Europe/Amsterdam", "2026-07-01T12:00:45", false, "5", 1, 12, 0, 0}),
    [](const testing::TestParamInfo<ClockCase>& p) { return std::string(p.param.name); });

// A clock whose zone is given as a fixed offset from UT (a link shared from another zone) is
// turned into UT by that offset, whatever the system's zone says.
struct FixedZoneCase {
  const char* name;
  const char* system_zone;
  // Minutes ahead of UT, positive to the east: 120 for Amsterdam in summer, -300 for five hours
  // behind.
  int utc_offset_min;
  int year, month, day, hour, minute;          // the clock's civil time
  int lmt_day, lmt_hour, lmt_minute;           // local mean solar time at longitude 5
};
void PrintTo(const FixedZoneCase& c, std::ostream* os) { *os << c.name; }

class FixedClockZone : public testing::TestWithParam<FixedZoneCase> {
protected:
  // The options are global like TZ. A fixed zone left on would decide how later tests read their
  // clocks.
  void TearDown() override {
    reset_real_sky_options();
    unsetenv("TZ");
    tzset();
  }
};

// Calls the conversion directly, without a replay, with the system's zone set to one that would
// give a different answer if it were used.
TEST_P(FixedClockZone, TurnsTheClockIntoLocalMeanTime) {
  const FixedZoneCase c = GetParam();
  setenv("TZ", c.system_zone, 1);
  tzset();
  // Clears what earlier tests set and brings back the longitude of 5 degrees that the expected
  // times rest on.
  reset_real_sky_options();
  real_sky_options.on = true;
  real_sky_options.zone_fixed = true;
  real_sky_options.utc_offset_min = c.utc_offset_min;
  // The function takes these by reference and writes the local mean time back into them, so it
  // needs variables it may change.
  int year = c.year, month = c.month, day = c.day, hour = c.hour, minute = c.minute;
  double second = 0;
  clock_to_local_mean_time(year, month, day, hour, minute, second);
  EXPECT_EQ(second, 0.0) << "longitude 5 is 20 minutes exactly";
  EXPECT_EQ(day, c.lmt_day);
  EXPECT_EQ(hour, c.lmt_hour);
  EXPECT_EQ(minute, c.lmt_minute);
}

// 22:00 at -300 minutes is 03:00 UT the next day, and 20 minutes more make 03:20 on the 16th. At
// 02:30 on 29 March 2026 Amsterdam's clocks skip from 2 to 3, yet with a fixed 60 minutes it is
// plainly 01:30 UT, so 01:50.
INSTANTIATE_TEST_SUITE_P(
    Offsets, FixedClockZone,
    testing::Values(
        FixedZoneCase{"amsterdam_summer_clock_read_in_new_york", "America/New_York", 120, 2026, 7, 1, 12, 0, 1, 10, 20},
        FixedZoneCase{"west_of_greenwich_into_the_next_day", "Europe/Amsterdam", -300, 2026, 1, 15, 22, 0, 16, 3, 20},
        FixedZoneCase{"an_hour_the_system_zone_skips", "Europe/Amsterdam", 60, 2026, 3, 29, 2, 30, 29, 1, 50},
        FixedZoneCase{"half_hour_offset", "UTC", 330, 2026, 1, 15, 12, 0, 15, 6, 50}),
    [](const testing::TestParamInfo<FixedZoneCase>& p) { return std::string(p.param.name); });

// hemelkam-main's command line.
struct ArgumentsCase {
  const char* name;
  std::vector<const char*> args;
  // run is false when the program should stop after its command line, as for --help and --version.
  bool run, real_sky;
  double longitude;
  const char* out_starts;  // what standard output begins with ("" none)
  int warnings;            // lines on standard error
  // The members from here on have defaults, so most cases leave them out. The values are given by
  // position: a case that sets the latitude has to write out the three before it.
  int limit_tenths = LIMIT_DEFAULT_TENTHS;
  bool milky_way = true, deep_sky = true;
  double latitude = 52;
};
void PrintTo(const ArgumentsCase& c, std::ostream* os) { *os << c.name; }

class MainCommandLine : public testing::TestWithParam<ArgumentsCase> {};

// read_main_arguments returns whether to run and puts the rest in the global real_sky_options,
// which is why the test resets them before and after.
TEST_P(MainCommandLine, OptionsAndWarnings) {
  const ArgumentsCase& c = GetParam();
  reset_real_sky_options();
  // The first entry stands for the program's name. The list has no null pointer at its end as
  // main's argv has, so the count passed below is what bounds the reading.
  std::vector<const char*> argv = {"hemelkam-main"};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  std::ostringstream out, err;
  const MainArguments a = read_main_arguments(int(argv.size()), argv.data(), out, err);
  EXPECT_EQ(a.run, c.run);
  EXPECT_EQ(real_sky_options.on, c.real_sky);
  EXPECT_DOUBLE_EQ(real_sky_options.longitude_deg, c.longitude);
  EXPECT_EQ(real_sky_options.limit_tenths, c.limit_tenths);
  EXPECT_EQ(real_sky_options.milky_way, c.milky_way);
  EXPECT_EQ(real_sky_options.deep_sky, c.deep_sky);
  EXPECT_DOUBLE_EQ(real_sky_options.latitude_deg, c.latitude);
  // Searching backwards from position 0 can match just at the start, so 0 means that the output
  // begins with the text. An empty text matches anything, hence the separate check below that
  // nothing was printed.
  EXPECT_EQ(out.str().rfind(c.out_starts, 0), 0u) << out.str();
  if (c.out_starts[0] == 0) {
    EXPECT_EQ(out.str(), "");
  }
  const std::string e = err.str();
  // Each warning is one line, so the newlines count them.
  EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), c.warnings) << e;
  reset_real_sky_options();
}

// The parameterized tests get the prefix "Arguments/", so this plain test can share their suite's
// name.
TEST(MainCommandLine, RealSkyNamesTheWindow) {
  reset_real_sky_options();
  // The title is kept for the whole process; it is remembered here and put back at the end.
  const std::string before = pc::window_title();
  const char* plain[] = {"hemelkam-main"};
  std::ostringstream out, err;
  read_main_arguments(1, plain, out, err);
  EXPECT_EQ(pc::window_title(), before);
  const char* real_sky[] = {"hemelkam-main", "--precise"};
  read_main_arguments(2, real_sky, out, err);
  EXPECT_EQ(pc::window_title(), "Hemelkam - nauwkeurige hemel");
  pc::set_window_title(before);
  reset_real_sky_options();
}

// A refused value costs one warning and leaves the default: --longitude 200 keeps 5. The limits
// themselves are accepted (180, -180, 90, 8.0). A limit is held in tenths, so 8.0 becomes 80,
// while 6.25 is refused and not rounded. Unknown arguments warn one by one and don't stop a later
// --precise from working.
INSTANTIATE_TEST_SUITE_P(
    Arguments, MainCommandLine,
    testing::Values(
        ArgumentsCase{"none", {}, true, false, 5, "", 0},
        ArgumentsCase{"precise", {"--precise"}, true, true, 5, "", 0},
        ArgumentsCase{"longitude_apart", {"--precise", "--longitude", "4.9"}, true, true, 4.9, "", 0},
        ArgumentsCase{"longitude_joined", {"--longitude=-73.5"}, true, false, -73.5, "", 0},
        ArgumentsCase{"longitude_east_limit", {"--longitude", "180"}, true, false, 180, "", 0},
        ArgumentsCase{"longitude_west_limit", {"--longitude=-180"}, true, false, -180, "", 0},
        ArgumentsCase{"longitude_just_past_the_limit", {"--longitude", "180.000001"}, true, false, 5, "", 1},
        ArgumentsCase{"longitude_out_of_range", {"--longitude", "200"}, true, false, 5, "", 1},
        ArgumentsCase{"longitude_not_a_number", {"--longitude", "oost"}, true, false, 5, "", 1},
        ArgumentsCase{"longitude_missing", {"--longitude"}, true, false, 5, "", 1},
        ArgumentsCase{"unknown_ones_ignored", {"-x", "stars", "--precise"}, true, true, 5, "", 2},
        ArgumentsCase{"limit_apart", {"--precise", "--limit", "8.0"}, true, true, 5, "", 0, 80},
        ArgumentsCase{"limit_joined", {"--limit=3"}, true, false, 5, "", 0, 30},
        ArgumentsCase{"limit_too_faint", {"--limit", "8.1"}, true, false, 5, "", 1},
        ArgumentsCase{"limit_with_hundredths", {"--limit=6.25"}, true, false, 5, "", 1},
        ArgumentsCase{"limit_missing", {"--limit"}, true, false, 5, "", 1},
        ArgumentsCase{"without_milky_way_and_deep_sky", {"--no-milky-way", "--no-deep-sky"}, true,
                      false, 5, "", 0, 65, false, false},
        ArgumentsCase{"latitude_apart", {"--latitude", "52.37"}, true, false, 5, "", 0,
                      LIMIT_DEFAULT_TENTHS, true, true, 52.37},
        ArgumentsCase{"latitude_joined_south", {"--precise", "--latitude=-33.9"}, true, true, 5, "", 0,
                      LIMIT_DEFAULT_TENTHS, true, true, -33.9},
        ArgumentsCase{"latitude_north_pole", {"--latitude", "90"}, true, false, 5, "", 0,
                      LIMIT_DEFAULT_TENTHS, true, true, 90},
        ArgumentsCase{"latitude_past_the_pole", {"--latitude", "90.5"}, true, false, 5, "", 1},
        ArgumentsCase{"latitude_not_a_number", {"--latitude", "52N"}, true, false, 5, "", 1},
        ArgumentsCase{"latitude_missing", {"--latitude"}, true, false, 5, "", 1},
        ArgumentsCase{"help", {"--help"}, false, false, 5, "Gebruik: hemelkam-main", 0},
        ArgumentsCase{"version", {"--version"}, false, false, 5, "hemelkam-main ", 0}),
    [](const testing::TestParamInfo<ArgumentsCase>& p) { return std::string(p.param.name); });

// False means that the program has printed its answer and should not start. Each call has its own
// streams, so one call's output can't satisfy the check of the next.
TEST(HelpCommandLine, HelpVersionAndWarnings) {
  std::ostringstream out, err;
  const char* help[] = {"hemelkam-help", "--help"};
  EXPECT_FALSE(helpview::read_help_arguments(2, help, out, err));
  EXPECT_EQ(out.str().rfind("Gebruik: hemelkam-help", 0), 0u);
  std::ostringstream out2, err2;
  const char* version[] = {"hemelkam-help", "--version"};
  EXPECT_FALSE(helpview::read_help_arguments(2, version, out2, err2));
  EXPECT_EQ(out2.str().rfind("hemelkam-help ", 0), 0u);
  std::ostringstream out3, err3;
  // Neither argument is known to the help program, not even the main program's --precise: two
  // warnings, and it still starts.
  const char* other[] = {"hemelkam-help", "handleiding", "--precise"};
  EXPECT_TRUE(helpview::read_help_arguments(3, other, out3, err3));
  EXPECT_EQ(out3.str(), "");
  const std::string e = err3.str();
  EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 2);
}

// An argument is repeated on the user's terminal: an escape sequence in it arrives as text, and a
// long one is cut.
TEST(CommandLines, ArgumentWithAnEscapeSequenceIsRepeatedEscapedAndCut) {
  reset_real_sky_options();
  // ESC ]0; followed by text and BEL tells many terminals to change their window title, so
  // printing it raw would act on the terminal.
  const std::string title = "\x1b]0;pwned\x07";
  // No number, so it is refused as a longitude and repeated in the warning, of which 60 characters
  // and "..." must remain.
  const std::string long_one(5000, 'x');
  const char* main_argv[] = {"hemelkam-main", title.c_str(), "--longitude", long_one.c_str()};
  std::ostringstream out, err;
  read_main_arguments(4, main_argv, out, err);
  // The control bytes come out as four visible characters each, with capital hex digits, and the
  // warnings stand in the order of the arguments.
  EXPECT_EQ(err.str(), "hemelkam-main: onbekend argument \"\\x1B]0;pwned\\x07\" genegeerd\n"
                       "hemelkam-main: lengtegraad \"" + std::string(60, 'x') +
                           "...\" genegeerd (graden oost, -180 tot 180)\n");
  // The help program reads its arguments with its own function, so the escaping is checked there
  // too.
  const char* help_argv[] = {"hemelkam-help", title.c_str()};
  std::ostringstream help_out, help_err;
  helpview::read_help_arguments(2, help_argv, help_out, help_err);
  EXPECT_EQ(help_err.str(), "hemelkam-help: onbekend argument \"\\x1B]0;pwned\\x07\" genegeerd\n");
  reset_real_sky_options();
}

} // namespace
