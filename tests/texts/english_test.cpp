// The English edition: the text screens read back cell by cell, the catalogue of both languages
// (every key in each, the labels of the status rows in the gaps between the fields), and the
// choice of the language from the command line and the setting.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "fields/status_rows.h"
#include "helpview/options.h"
#include "main/options.h"
#include "platform/cp437.h"
#include "platform/frames.h"
#include "platform/graphics.h"
#include "platform/platform_texts.h"
#include "platform/printer.h"
#include "support/console_cells.h"
#include "texts/catalogue.h"
#include "texts/screens.h"

namespace {

// English for the screens of one test; Dutch again afterwards, for the rest of the binary.
class InEnglish : public testing::Test {
protected:
  void SetUp() override {
    text_language = Language::English;
    fresh_console();
  }
  void TearDown() override { text_language = Language::Dutch; }
};

TEST_F(InEnglish, DriverChoiceScreen) {
  show_driver_choice_screen();
  const std::string indent(19, ' ');
  const std::vector<std::pair<int, std::string>> lines = {
      {8, "Hemelkam 1.6  -  a planetarium on your PC"},
      {11, "Choose the monitor driver you want to use:"},
      {13, "  1 = EGA driver (with automatic stepping)"},
      {15, "  2 = VGA driver (without automatic stepping)"},
      {17, "  3 = Automatic detection"},
      {24, "Free to use and to pass on; see the manual."}};
  for (int row = 1; row <= 25; ++row) {
    std::string expected;
    for (const auto& [at, text] : lines)
      if (at == row) expected = indent + text;
    EXPECT_EQ(row_utf8(row), expected) << "row " << row;
  }
  EXPECT_EQ(pc::console_view().cursor_row, 25);
}

TEST_F(InEnglish, IntroScreenWithThePlanetColours) {
  show_intro_screen();
  const char* expected[26] = {
      "",
      "This program shows every constellation from any place on Earth at any moment",
      "between 9999 BC and AD 99999. You can light up any constellation and ask for",
      "its name and further information. The stars are drawn as if photographed",
      "with an ideal camera.",
      "",
      "                               You can set:",
      "Latitude of the place on Earth                                (-90 to 90°)",
      "Date                       (day/month/year, the years from -9999 to 99999)",
      "Time                                        (solar time, in hours/minutes)",
      "Focal length of the lens                                              (mm)",
      "Direction                   (0-360, 0=North, 90=East, 180=South, 270=West)",
      "Height                               (0-180, 0=horizontal, 90=straight up)",
      "Linear Projection                             (Y=ideal camera, N=fish-eye)",
      "Sun                                                       (Y=draw the Sun)",
      "Planets                                               (Y=draw the planets)",
      "Colours of the planets:    Functions of special keys:",
      "■ Mercury                  F1 or D = draw;     F2 or F = light up constellation",
      "■ Venus                    F3 or G = name;     F4 or H = about the constellation",
      "■ Mars                     Tab, Enter = next field; Shift-Tab = previous field",
      "■ Jupiter                  Backspace, Space bar, Esc = correct field",
      "■ Saturn                   Del = remove the bottom lines",
      "■ Uranus                   Esc, Ins = write the bottom lines again",
      "■ Neptune                  ↑↓→← = move cursor +",
      "■ Pluto                    End = stop the program",
      "                   Press a key to continue.",
  };
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(row_utf8(row), expected[row]) << "row " << row;
  // The ranges of rows 7 to 15 end in column 74, as in Dutch.
  for (int row = 7; row <= 15; ++row) EXPECT_EQ(row_trimmed(row).size(), 74u) << "row " << row;
  // The bullets in the colours the planets are drawn in, the rest light grey.
  const int colours[8] = {13, 14, 12, 11, 10, 2, 9, 6};
  for (int row = 17; row <= 24; ++row) {
    EXPECT_EQ(cell_at(1, row).ch, 0xFE);
    EXPECT_EQ(colour_at(1, row), colours[row - 17]) << "row " << row;
    EXPECT_EQ(colour_at(3, row), 7) << "row " << row;
  }
}

TEST_F(InEnglish, ClosingScreenInSixParagraphs) {
  show_closing_screen();
  const char* expected[26] = {
      "",
      "",
      "  The twelve signs of the zodiac are some 2500 years old; 3000 years ago the",
      "Babylonians already followed the Moon along seventeen or eighteen figures. Of",
      "the constellations 48 come from antiquity; many bright stars bear old names,",
      "but Sualocin (1814) and Regor (the nineteen-sixties) are new.",
      "  Today's astronomers keep the old names of the brightest stars, even where no",
      "one knows any more what they mean or where the meaning does not fit the",
      "figure. So α Orionis is still called Betelgeuse and α Tauri Aldebaran, names",
      "that came down to us through Arabic.",
      "  According to the Bible the names of the stars are older still: God counts the",
      "stars and calls them all by name (Psalm 147:4, Isaiah 40:26). The book of Job",
      "names the Bear, Orion, the Pleiades and the Mazzaroth, often translated as the",
      "signs of the zodiac (Job 9:9, Job 38:31-32); Amos praises Him who made the",
      "Pleiades and Orion (Amos 5:8).",
      "  A nineteenth-century symbolic reading of the sky sees in 48 figures, nearly",
      "all of them old, one whole: the twelve signs of the zodiac, each with three",
      "figures north or south of it, such as Orion, Eridanus and the Charioteer with",
      "the Bull. From that reading come the second names, such as The Prince.",
      "  Later another 40 constellations were added, most of them in the southern sky,",
      "which seafarers charted from the sixteenth century on.",
      "  This program shows every constellation from any place on Earth at any moment",
      "between 9999 BC and AD 99999. You can light up any constellation and ask for",
      "its name and further information.",
      "",
      "                        Press a key to stop",
  };
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(row_utf8(row), expected[row]) << "row " << row;
  EXPECT_EQ(cell_at(12, 8).ch, 0xE0); // the code page's alpha
  EXPECT_EQ(pc::console_view().cursor_column, 80);
  EXPECT_EQ(pc::console_view().cursor_row, 25);
}

// Every key has a text in both languages, with as many places for a value.
TEST(Catalogue, EveryKeyInBothLanguages) {
  for (int k = 0; k < TEXT_KEY_COUNT; ++k) {
    const Text key = static_cast<Text>(k);
    const std::string_view dutch = text_in(Language::Dutch, key);
    const std::string_view english = text_in(Language::English, key);
    EXPECT_FALSE(dutch.empty()) << "key " << k;
    EXPECT_FALSE(english.empty()) << "key " << k;
    const auto slots = [](std::string_view t) {
      int n = 0;
      for (std::size_t at = t.find("{}"); at != std::string_view::npos; at = t.find("{}", at + 2)) ++n;
      return n;
    };
    EXPECT_EQ(slots(dutch), slots(english)) << "key " << k;
  }
}

// The templates of the status rows in each language: the right length, the template values of
// every field at the field's columns as in Dutch (so the labels stand in the gaps between them),
// a blank before every field (no label touches a value) and the status word's slot free.
TEST(Catalogue, EachLabelInItsGap) {
  // Row 23 as build_row23 puts it together, with a date and time in their fields.
  const auto row23_of = [](Language language) {
    return std::string(text_in(language, Text::status_row23_head)) + "01/01/2000 " +
           std::string(text_in(language, Text::status_row23_time)) + "00:00" +
           std::string(text_in(language, Text::status_row23_tail));
  };
  for (const Language language : {Language::Dutch, Language::English}) {
    SCOPED_TRACE(std::string(language_code(language)));
    const std::string head(text_in(language, Text::status_row23_head));
    const std::string time(text_in(language, Text::status_row23_time));
    const std::string tail(text_in(language, Text::status_row23_tail));
    ASSERT_EQ(head.size(), 26u);
    ASSERT_EQ(time.size(), 8u);
    ASSERT_EQ(tail.size(), 30u);
    const std::string row23 = row23_of(language);
    const std::string row24(text_in(language, Text::status_row24));
    const std::string row25(text_in(language, Text::status_row25_stepping));
    const std::string key_help(text_in(language, Text::status_key_help));
    ASSERT_EQ(row23.size(), 80u);
    ASSERT_EQ(row24.size(), 80u);
    ASSERT_EQ(row25.size(), 80u);
    EXPECT_EQ(key_help.size(), 80u);
    const std::string* rows[3] = {&row23, &row24, &row25};
    const std::string dutch[3] = {row23_of(Language::Dutch), std::string(text_in(Language::Dutch, Text::status_row24)),
                                  std::string(text_in(Language::Dutch, Text::status_row25_stepping))};
    for (int f = 0; f < FIELD_COUNT; ++f) {
      const FieldLayout& layout = FIELD_LAYOUT[f];
      const int r = layout.row - 23;
      const std::string& row = *rows[r];
      EXPECT_EQ(row.substr(static_cast<std::size_t>(layout.first_column - 1),
                           static_cast<std::size_t>(layout.last_column - layout.first_column + 1)),
                dutch[r].substr(static_cast<std::size_t>(layout.first_column - 1),
                                static_cast<std::size_t>(layout.last_column - layout.first_column + 1)))
          << "field " << f;
      // The separators of the date and the time, or else a blank.
      if (layout.first_column > 1) {
        const char before = dutch[r][static_cast<std::size_t>(layout.first_column - 2)];
        EXPECT_EQ(row[static_cast<std::size_t>(layout.first_column - 2)],
                  before == '/' || before == ':' ? before : ' ')
            << "before field " << f;
      }
    }
    // Columns 73-80 of row 23: blanks, for the status word.
    EXPECT_EQ(row23.substr(72), std::string(8, ' '));
    for (const Text word : {Text::status_drawing, Text::status_stepping, Text::status_clock,
                            Text::status_ready})
      EXPECT_EQ(text_in(language, word).size(), 7u);
  }
}

// The choice: (arguments, setting) -> language, and whether a warning line was given.
struct Choice {
  const char* name;
  std::vector<const char*> args;
  const char* setting;
  Language expected;
  bool warned;
};

TEST(LanguageChoice, FromTheCommandLineOrTheSetting) {
  const Choice cases[] = {
      {"nothing asked", {}, nullptr, Language::Dutch, false},
      {"--lang en", {"--lang", "en"}, nullptr, Language::English, false},
      {"--lang=en", {"--lang=en"}, nullptr, Language::English, false},
      {"--lang nl", {"--lang", "nl"}, nullptr, Language::Dutch, false},
      {"the setting", {}, "en", Language::English, false},
      {"an empty setting", {}, "", Language::Dutch, false},
      {"the command line over the setting", {"--lang", "nl"}, "en", Language::Dutch, false},
      {"a bad value", {"--lang", "de"}, nullptr, Language::Dutch, true},
      {"capitals are no name", {"--lang", "EN"}, nullptr, Language::Dutch, true},
      {"a locale name is no name", {}, "en_GB.UTF-8", Language::Dutch, true},
      {"no value", {"--lang"}, nullptr, Language::Dutch, true},
      {"a bad value over a good setting", {"--lang=xx"}, "en", Language::Dutch, true},
  };
  for (const Choice& c : cases) {
    std::vector<const char*> argv = {"hemelkam-main"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string warning;
    const Language got = choose_language(static_cast<int>(argv.size()), argv.data(), c.setting,
                                         "hemelkam-main", warning);
    EXPECT_EQ(got, c.expected) << c.name;
    EXPECT_EQ(!warning.empty(), c.warned) << c.name;
    if (c.warned) {
      // One line, in Dutch, naming the program and the value.
      EXPECT_EQ(warning.find('\n'), warning.size() - 1) << c.name;
      EXPECT_EQ(warning.rfind("hemelkam-main: taal \"", 0), 0u) << warning;
    }
  }
}

// The programs' command lines: English usage with --lang en, --lang taken and not called
// unknown, and Dutch whatever the locale says when nothing asks for English.
TEST(LanguageChoice, TheProgramsCommandLines) {
  ::unsetenv(LANGUAGE_SETTING);
  ::setenv("LANG", "en_GB.UTF-8", 1);
  ::setenv("LC_ALL", "en_GB.UTF-8", 1);
  {
    const char* argv[] = {"hemelkam-main", "--help"};
    std::ostringstream out, err;
    read_main_arguments(2, argv, out, err);
    EXPECT_EQ(text_language, Language::Dutch);
    EXPECT_EQ(out.str().rfind("Gebruik: hemelkam-main", 0), 0u) << out.str();
    EXPECT_EQ(err.str(), "");
  }
  {
    const char* argv[] = {"hemelkam-main", "--lang", "en", "--help"};
    std::ostringstream out, err;
    read_main_arguments(4, argv, out, err);
    EXPECT_EQ(text_language, Language::English);
    EXPECT_EQ(out.str().rfind("Usage: hemelkam-main", 0), 0u) << out.str();
    // Lines end in line ends, not in the code page's glyph for the byte.
    EXPECT_NE(out.str().find("\n  --lang nl|en "), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("\u25D9"), std::string::npos) << out.str();
    EXPECT_EQ(err.str(), "");
  }
  {
    ::setenv(LANGUAGE_SETTING, "en", 1);
    const char* argv[] = {"hemelkam-help", "--bogus"};
    std::ostringstream out, err;
    EXPECT_TRUE(helpview::read_help_arguments(2, argv, out, err));
    EXPECT_EQ(text_language, Language::English);
    EXPECT_EQ(err.str(), "hemelkam-help: unknown argument \"--bogus\" ignored\n");
    ::unsetenv(LANGUAGE_SETTING);
  }
  {
    const char* argv[] = {"hemelkam-help", "--lang", "fr", "--version"};
    std::ostringstream out, err;
    EXPECT_FALSE(helpview::read_help_arguments(4, argv, out, err));
    EXPECT_EQ(text_language, Language::Dutch);
    EXPECT_EQ(err.str(), "hemelkam-help: taal \"fr\" onbekend (nl of en); het blijft Nederlands\n");
    EXPECT_EQ(out.str().rfind("hemelkam-help ", 0), 0u);
  }
  ::unsetenv("LANG");
  ::unsetenv("LC_ALL");
  text_language = Language::Dutch;
}

// The platform layer's own messages come from the catalogue of the run's language: each text of
// the layer's record filled, differently in each language, and whole lines of the layer read back.
TEST(PlatformTexts, FromTheCatalogueOfTheRunsLanguage) {
  using Field = std::string pc::PlatformTexts::*;
  const Field fields[] = {&pc::PlatformTexts::step_rate_not_a_number, &pc::PlatformTexts::step_rate_below_one,
                          &pc::PlatformTexts::step_rate_above_display, &pc::PlatformTexts::step_rate_not_whole,
                          &pc::PlatformTexts::drawings_per_second,    &pc::PlatformTexts::one_drawing_per_second,
                          &pc::PlatformTexts::printer_names_none,     &pc::PlatformTexts::screen_saved_as,
                          &pc::PlatformTexts::screen_not_saved_as,    &pc::PlatformTexts::screen_not_saved_note,
                          &pc::PlatformTexts::display_lost,           &pc::PlatformTexts::address_space_limited,
                          &pc::PlatformTexts::graphics_no_error,      &pc::PlatformTexts::graphics_not_started,
                          &pc::PlatformTexts::graphics_not_detected,  &pc::PlatformTexts::graphics_invalid_driver,
                          &pc::PlatformTexts::graphics_invalid_mode,  &pc::PlatformTexts::graphics_refused,
                          &pc::PlatformTexts::graphics_unknown_error,
                          &pc::PlatformTexts::terminal_too_small,     &pc::PlatformTexts::terminal_enlarge};
  use_language(Language::Dutch);
  const pc::PlatformTexts dutch = pc::platform_texts;
  use_language(Language::English);
  const pc::PlatformTexts english = pc::platform_texts;
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    EXPECT_NE(dutch.*fields[i], "") << "field " << i;
    EXPECT_NE(english.*fields[i], dutch.*fields[i]) << "field " << i;
  }

  struct Case {
    Language language;
    const char* not_a_number;  // HEMELKAM_STEP_RATE=abc on a display of 60 a second
    const char* fraction_one;  // HEMELKAM_STEP_RATE=1.4
    const char* no_printer;    // HEMELKAM_PRINTER=lp0
    const char* no_graphics;   // the graphics layer's text for grNotDetected
  };
  const Case cases[] = {
      {Language::Dutch, "HEMELKAM_STEP_RATE=abc: geen getal; 60 tekeningen per seconde",
       "HEMELKAM_STEP_RATE=1.4: geen geheel getal; 1 tekening per seconde",
       "HEMELKAM_PRINTER=\"lp0\" is geen printer (lp, lp:NAAM of een pad als ./handleiding.txt); afdrukken mislukt",
       "geen grafische hardware gevonden"},
      {Language::English, "HEMELKAM_STEP_RATE=abc: not a number; 60 drawings per second",
       "HEMELKAM_STEP_RATE=1.4: not a whole number; 1 drawing per second",
       "HEMELKAM_PRINTER=\"lp0\" names no printer (lp, lp:NAME or a path such as ./manual.txt); printing fails",
       "No graphics hardware found"},
  };
  for (const Case& c : cases) {
    use_language(c.language);
    std::string warning;
    EXPECT_EQ(pc::step_rate_from_setting("abc", 60, warning), 60);
    EXPECT_EQ(warning, c.not_a_number);
    EXPECT_EQ(pc::step_rate_from_setting("1.4", 60, warning), 1);
    EXPECT_EQ(warning, c.fraction_one);
    EXPECT_EQ(pc::printer_target_from_setting("lp0").problem, c.no_printer);
    EXPECT_STREQ(pc::grapherrormsg(pc::grNotDetected), c.no_graphics);
  }
  use_language(Language::Dutch);
}

} // namespace
