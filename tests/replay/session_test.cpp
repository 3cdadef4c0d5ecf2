// The replay session: the key language, the replay clock, and snapshots of both kinds of screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/png_io.h"
#include "replay/script_run.h"
#include "support/scratch_dir.h"

namespace {

using pc::ScriptItem;
using script_run::Parsed;
using script_run::parse;
using script_run::run;
using script_run::use_script;

// Key presses of a script as "ch/scan" pairs.
std::string keys_of(const Parsed& p) {
  std::string out;
  for (const ScriptItem& i : p.items) {
    if (!out.empty()) out += ' ';
    if (i.kind == ScriptItem::KeyPress)
      out += std::to_string(i.ch) + "/" + std::to_string(i.scan);
    else if (i.kind == ScriptItem::Idle)
      out += "idle" + std::to_string(i.count);
    else
      out += "snap:" + p.snap_names.at(static_cast<std::size_t>(i.count));
  }
  return out;
}

// ---- The key language ------------------------------------------------------------------------

struct NameCase {
  const char* keys;
  const char* items;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.keys; }

class KeyNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(KeyNames, ParseToTheirCodes) { EXPECT_EQ(keys_of(parse(GetParam().keys)), GetParam().items); }

INSTANTIATE_TEST_SUITE_P(
    Table, KeyNames,
    ::testing::Values(
        NameCase{"{F1}{F2}{F3}{F4}{F5}{F6}{F7}{F8}{F9}{F10}",
                 "0/59 0/60 0/61 0/62 0/63 0/64 0/65 0/66 0/67 0/68"},
        NameCase{"{Tab}{S-Tab}{Enter}{Esc}{BS}{Space}", "9/0 0/15 13/0 27/0 8/0 32/0"},
        NameCase{"{Up}{Down}{Left}{Right}", "0/72 0/80 0/75 0/77"},
        NameCase{"{Home}{End}{PgUp}{PgDn}{Ins}{Del}", "0/71 0/79 0/73 0/81 0/82 0/83"},
        NameCase{"a{{}b", "97/0 123/0 125/0 98/0"},
        NameCase{"1\n2\r\n3", "49/0 50/0 51/0"},
        NameCase{"\t", "9/0"},
        NameCase{"é°■", "130/0 248/0 254/0"},
        NameCase{"αβγδεθπσμµß", "224/0 225/0 231/0 235/0 238/0 233/0 227/0 229/0 230/0 230/0 225/0"},
        NameCase{"☺⌂", "1/0 127/0"},
        NameCase{"{idle 3}x{idle 0}{snap shot-1.a}", "idle3 120/0 snap:shot-1.a"},
        NameCase{"{snap a}{snap b}y{snap a}", "snap:a snap:b 121/0 snap:a"},
        NameCase{"", ""}));

class BadScript : public ::testing::TestWithParam<const char*> {};

TEST_P(BadScript, IsRefusedWithAMessage) {
  std::vector<ScriptItem> items;
  std::string error;
  EXPECT_FALSE(replay::parse_key_script(GetParam(), items, error));
  EXPECT_FALSE(error.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, BadScript,
                         ::testing::Values("{F11}", "{f1}", "{enter}", "{}", "ab{Enter", "{", "{idle}",
                                           "{idle x}", "{idle -1}", "{idle 1234567890}", "{snap }",
                                           "{snap ../x}", "{snap a/b}", "{snap .hidden}", "€", "\xff",
                                           "a\xc3", "\xed\xa0\x80", "\xe0\x80\xaf"));

TEST(BadScriptNul, NulCharacterIsRefused) {
  std::vector<ScriptItem> items;
  std::string error;
  EXPECT_FALSE(replay::parse_key_script(std::string("a\0b", 3), items, error));
}

// ---- The clock -------------------------------------------------------------------------------

struct ClockCase {
  const char* what;
  int year, month, day, hour, minute, second, step, readings;
  int to_year, to_month, to_day, to_hour, to_minute, to_second, day_of_week;
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.what; }

class Clock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(Clock, StepsAfterEachReadingOfTheTime) {
  const ClockCase& c = GetParam();
  replay::Setup config;
  config.year = c.year;
  config.month = c.month;
  config.day = c.day;
  config.hour = c.hour;
  config.minute = c.minute;
  config.second = c.second;
  config.clock_step_seconds = c.step;
  run("", [&] {
    const pc::Time first = pc::gettime();
    EXPECT_EQ(first.hour, c.hour);
    EXPECT_EQ(first.minute, c.minute);
    EXPECT_EQ(first.second, c.second);
    for (int i = 1; i < c.readings; ++i) pc::gettime();
    const pc::Date d = pc::getdate();
    const pc::Date again = pc::getdate();
    EXPECT_EQ(again.day, d.day) << "reading the date does not step the clock";
    const pc::Time t = pc::gettime();
    EXPECT_EQ(d.year, c.to_year);
    EXPECT_EQ(d.month, c.to_month);
    EXPECT_EQ(d.day, c.to_day);
    EXPECT_EQ(d.day_of_week, c.day_of_week);
    EXPECT_EQ(t.hour, c.to_hour);
    EXPECT_EQ(t.minute, c.to_minute);
    EXPECT_EQ(t.second, c.to_second);
    EXPECT_EQ(t.hundredths, 0);
  }, config);
}

INSTANTIATE_TEST_SUITE_P(
    Rollovers, Clock,
    ::testing::Values(
        ClockCase{"no step", 2000, 1, 1, 0, 0, 0, 0, 5, 2000, 1, 1, 0, 0, 0, 6},
        ClockCase{"into a new year", 2023, 12, 31, 23, 59, 30, 45, 1, 2024, 1, 1, 0, 0, 15, 1},
        ClockCase{"minute by minute", 2024, 3, 10, 10, 58, 0, 60, 3, 2024, 3, 10, 11, 1, 0, 0},
        ClockCase{"leap day 2024", 2024, 2, 28, 23, 59, 59, 1, 1, 2024, 2, 29, 0, 0, 0, 4},
        ClockCase{"no leap day 2023", 2023, 2, 28, 23, 59, 59, 1, 1, 2023, 3, 1, 0, 0, 0, 3},
        ClockCase{"no leap day 1900", 1900, 2, 28, 23, 59, 59, 1, 1, 1900, 3, 1, 0, 0, 0, 4},
        ClockCase{"leap day 2000", 2000, 2, 28, 23, 59, 59, 1, 1, 2000, 2, 29, 0, 0, 0, 2},
        ClockCase{"backwards over the new year", 2024, 1, 1, 0, 0, 0, -1, 1, 2023, 12, 31, 23, 59, 59, 0},
        ClockCase{"a leap year in one step", 2024, 1, 1, 12, 0, 0, 366 * 86400, 1, 2025, 1, 1, 12, 0, 0, 3},
        ClockCase{"end of a 30-day month", 2023, 4, 30, 23, 0, 0, 3600, 1, 2023, 5, 1, 0, 0, 0, 1}));

// ---- Snapshots -------------------------------------------------------------------------------

class Snapshot : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_FALSE(scratch_.path.empty());
    config_.out_dir = dir_.string();
  }
  std::string json(const std::string& name) const {
    std::ifstream in(dir_ / (name + ".json"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const test_support::ScratchDir scratch_{"hk-snap"};
  const std::filesystem::path& dir_ = scratch_.path;
  replay::Setup config_;
};

TEST_F(Snapshot, TextModeJson) {
  run("{snap t}x", [] {
    pc::textcolor(14);
    pc::textbackground(1);
    pc::gotoxy(3, 2);
    pc::write("H\x82\x01\"");
    pc::readkey();
  }, config_);
  std::string expected = "{\"mode\":\"text\",\"cursor\":[7,2],\"rows\":[";
  const std::string blank(80, ' ');
  for (int row = 1; row <= 25; ++row) {
    if (row > 1) expected += ',';
    expected += row == 2 ? "\"  H\xC3\xA9\xE2\x98\xBA\\\"" + std::string(74, ' ') + "\"" : "\"" + blank + "\"";
  }
  expected += "],\"attrs\":[";
  std::string plain;
  for (int i = 0; i < 80; ++i) plain += "07";
  for (int row = 1; row <= 25; ++row) {
    if (row > 1) expected += ',';
    std::string a = plain;
    if (row == 2) a.replace(4, 8, "1e1e1e1e");
    expected += "\"" + a + "\"";
  }
  expected += "]}\n";
  EXPECT_EQ(json("t"), expected);
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgb;
  ASSERT_TRUE(pc::read_png_rgb((dir_ / "t.png").string(), w, h, rgb));
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 400);
  // The top-left pixel of cell (3, 2) belongs to the blue background or the yellow glyph.
  const std::size_t i = (16u * 640 + 2 * 8) * 3;
  EXPECT_TRUE((rgb[i] == 0 && rgb[i + 2] == 170) || (rgb[i] == 255 && rgb[i + 2] == 85));
}

void status_rows_fixture(std::string rows[3]) {
  rows[0] = "breedtegr 52";
  rows[1] = "\x18 \"q\" \\";
  rows[2] = "";
}

TEST_F(Snapshot, GraphicsModeJsonAfterTheDrawingThatFollowedTheKey) {
  use_script(config_, "{F1}{snap g}x");
  pc::reset_graphics();
  pc::reset_console();
  pc::reset_keyboard();
  replay::install_session(config_, status_rows_fixture);
  int driver = pc::EGA, mode = pc::EGAHI;
  pc::initgraph(driver, mode, "");
  pc::setrgbpalette(1, 40, 40, 0);
  EXPECT_EQ(pc::readkey(), 0);
  EXPECT_EQ(pc::readkey(), pc::scan::F1);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "g.json")) << "not before the program asks again";
  pc::putpixel(5, 6, 1);
  pc::setactivepage(1);
  EXPECT_EQ(pc::readkey(), 'x');
  EXPECT_EQ(json("g"),
            "{\"mode\":\"graphics\",\"driver\":3,\"gmode\":1,\"width\":640,\"height\":350,"
            "\"visual_page\":0,\"active_page\":1,\"palette\":[[0,0,0],[40,40,0],[0,42,0],[0,42,42],"
            "[42,0,0],[42,0,42],[42,21,0],[42,42,42],[21,21,21],[21,21,63],[21,63,21],[21,63,63],"
            "[63,21,21],[63,21,63],[63,63,21],[63,63,63]],\"status_rows\":[\"breedtegr 52\","
            "\"\xE2\x86\x91 \\\"q\\\" \\\\\",\"\"]}\n");
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgb;
  ASSERT_TRUE(pc::read_png_rgb((dir_ / "g.png").string(), w, h, rgb));
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 350);
  const std::size_t i = (6u * 640 + 5) * 3;
  EXPECT_EQ(rgb[i], 162);
  EXPECT_EQ(rgb[i + 1], 162);
  EXPECT_EQ(rgb[i + 2], 0);
}

TEST_F(Snapshot, WithoutAStatusSourceTheRowsAreEmpty) {
  run("{snap e}", [] {
    int driver = pc::VGA, mode = pc::VGAHI;
    pc::initgraph(driver, mode, "");
    pc::keypressed();
  }, config_);
  EXPECT_NE(json("e").find("\"status_rows\":[\"\",\"\",\"\"]"), std::string::npos);
}

TEST_F(Snapshot, SnapshotsAtTheEndOfTheScriptAreStillWritten) {
  EXPECT_EQ(run("a{snap one}{snap two}", [] {
              pc::readkey();
              pc::readkey();
            }, config_),
            "keys ran out");
  EXPECT_TRUE(std::filesystem::exists(dir_ / "one.png"));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "two.json"));
}

} // namespace
