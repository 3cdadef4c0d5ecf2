// One info panel as the user reads it on the screen: the page of CANIS MAJOR, character by
// character from the pixels of the panel colour, against the text as it was written.
#include <gtest/gtest.h>

#include <string>

#include "cursor/cursor_fixture.h"
#include "platform/cp437.h"
#include "support/screen.h"
#include "texts/catalogue.h"

namespace {

// At the defaults on 640 x 480 the cursor comes to Sirius one step left and 13 down.
const std::string TO_SIRIUS = "{F1}{Left}" + repeat("{Down}", 13);

// A run with --lang en leaves its language behind in this process: Dutch again afterwards, for
// the tests of this binary that write the screens directly.
struct DutchAfterwards {
  ~DutchAfterwards() { use_language(Language::Dutch); }
};

// The panel's 22 lines as they read back: at the right edge, one line every 15 pixels, in
// colour 3.
void expect_panel_lines(const char* const (&expected)[22]) {
  for (int k = 0; k < 22; ++k) {
    const std::string cells = text_in_colour(304, 15 * k, 40, 3);
    EXPECT_EQ(trimmed(pc::cp437_to_utf8(cells)), expected[k]) << "line " << k + 1;
  }
}

TEST(InfoPanelText, CanisMajorReadBackFromTheScreen) {
  ASSERT_EQ(run_main("2x" + TO_SIRIUS + "{F2}{F4}").exit_code, KEYS_RAN_OUT);
  // As the glyphs read back: beta, gamma and theta are drawn with the code page's sharp s, tau
  // and capital theta.
  const char* expected[22] = {
      "CANIS MAJOR  Grote Hond (De Vorst)",
      "De Grote Hond, de jachthond van Orion,",
      "volgt zijn meester over de hemel en",
      "draagt de helderste ster, α Sirius",
      "(-1,4). De bijnaam De Vorst komt uit de",
      "negentiende-eeuwse symbolische uitleg",
      "van de hemel. De Grieken noemden Sirius",
      "\"de verzengende\"; in Egypte kondigde",
      "zijn eerste opkomst bij dageraad de",
      "overstroming van de Nijl aan; onze",
      "hondsdagen dragen zijn naam. Sirius",
      "staat op 8,6 lichtjaar en heeft een",
      "witte dwerg als begeleider. Laag in het",
      "zuiden fonkelt hij op winteravonden in",
      "alle kleuren. ß Mirzam (2,0),",
      "\"aankondiger\", komt vlak voor Sirius op.",
      "ε Adhara (1,5), \"de maagden\", δ Wezen",
      "(1,8), \"gewicht\", en Aludra vormen het",
      "achterlijf en de staart; σ Unurgunite",
      "(3,5) is een rode superreus. τ Muliphein",
      "(4,1) en Θ (4,1) staan in de kop. Ten",
      "zuiden van Sirius ligt M41 (4,5).",
  };
  expect_panel_lines(expected);
  // Nothing of the panel's colour below its last line.
  EXPECT_EQ(count_colour(3, 304, 330, 639, 479), 0);
}

// The same panel in English: the English page of CANIS MAJOR in the same place and colour.
TEST(InfoPanelText, CanisMajorInEnglish) {
  const DutchAfterwards dutch;
  const ReplayOutcome run = run_main_with({"--lang", "en"}, "2x" + TO_SIRIUS + "{F2}{F4}");
  ASSERT_EQ(run.exit_code, KEYS_RAN_OUT);
  const char* expected[22] = {
      "CANIS MAJOR  Great Dog (The Prince)",
      "The Great Dog, the hunting dog of",
      "Orion, follows his master across the",
      "sky and carries the brightest star,",
      "α Sirius (-1.4). The second name The",
      "Prince comes from the nineteenth-century",
      "symbolic reading of the sky. The Greeks",
      "called Sirius \"the scorching one\";",
      "in Egypt its first rising at dawn",
      "announced the flooding of the Nile;",
      "our dog days bear its name. Sirius is",
      "8.6 light years away and has a white",
      "dwarf companion. Low in the south on",
      "winter evenings it twinkles in every",
      "colour. ß Mirzam (2.0), \"the herald\",",
      "rises just before Sirius. ε Adhara",
      "(1.5), \"the virgins\", δ Wezen (1.8),",
      "\"the weight\", and Aludra form the",
      "hindquarters and the tail; σ Unurgunite",
      "(3.5) is a red supergiant. τ Muliphein",
      "(4.1) and Θ (4.1) stand in the head.",
      "South of Sirius lies M41 (4.5).",
  };
  expect_panel_lines(expected);
}

// The status rows in English on both kinds of display, read back from the screen: the values in
// their columns, the English labels between them, the status word in its slot.
TEST(StatusRowsText, InEnglishOnVgaAndEga) {
  const DutchAfterwards dutch;
  struct Case {
    const char* display;
    const char* choice;
    const char* row25;
  };
  for (const Case& c :
       {Case{"vga", "2", "D,F1=draw \x18\x19\x1A\x1B=cursor F,F2=light up  G,F3=name  H,F4=info  "
                         "Esc=restore End=stop "},
        Case{"ega", "1", "  auto stepping N     clock N  years 0    months 0  days 0   hours 0  "
                         "minutes 0 "}}) {
    const ReplayOutcome run = run_main_with({"--lang", "en"}, std::string(c.choice) + "x{F1}", c.display);
    ASSERT_EQ(run.exit_code, KEYS_RAN_OUT) << c.display;
    EXPECT_EQ(screen_text(23), "latitude  52       date   01/01/2000    time 00:00    focal length "
                               "12    ready  ")
        << c.display;
    EXPECT_EQ(screen_text(24), "direction      180       height  45     linear projection Y    "
                               "sun Y   planets Y")
        << c.display;
    EXPECT_EQ(screen_text(25), c.row25) << c.display;
  }
}

} // namespace
