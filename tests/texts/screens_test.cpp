// The driver-choice, intro and closing screens, cell by cell on the text console.
#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
#include "texts/console_cells.h"
#include "texts/screens.h"

namespace {

// A row as readable text (the code page's glyphs in UTF-8), without trailing blanks.
std::string row_utf8(int row) { return pc::cp437_to_utf8(row_trimmed(row)); }

// Every character written on the row from the given column on is in that colour, on black.
void expect_text_colour(int row, int colour, int from_column = 1) {
  for (int column = from_column; column <= pc::TEXT_COLUMNS; ++column) {
    if (cell_at(column, row).ch != ' ') {
      EXPECT_EQ(colour_at(column, row), colour) << "column " << column << ", row " << row;
    }
    EXPECT_EQ(cell_at(column, row).attr >> 4, 0) << "column " << column << ", row " << row;
  }
}

TEST(DriverChoiceScreen, LinesInColumnTwentyAndTheCursorBelow) {
  fresh_console();
  show_driver_choice_screen();
  const std::string indent(19, ' ');
  for (int row = 1; row <= 25; ++row) {
    const std::string text = row_utf8(row);
    switch (row) {
    case 8:
      EXPECT_EQ(text.rfind(indent + "Hemelkam 1.6 ", 0), 0u) << text;
      break;
    case 11: EXPECT_EQ(text, indent + "Geef aan welke monitor driver u wilt gebruiken:"); break;
    case 13: EXPECT_EQ(text, indent + "  1 = EGA driver (met automatische stappen)"); break;
    case 15: EXPECT_EQ(text, indent + "  2 = VGA driver (zonder automatische stappen)"); break;
    case 17: EXPECT_EQ(text, indent + "  3 = Automatische detectie"); break;
    case 24:
      EXPECT_EQ(text.rfind(indent, 0), 0u);
      EXPECT_GT(text.size(), indent.size() + 10) << "the credit line";
      break;
    default: EXPECT_EQ(text, "") << "row " << row;
    }
    expect_text_colour(row, 7);
  }
  EXPECT_EQ(pc::console_view().cursor_column, 1);
  EXPECT_EQ(pc::console_view().cursor_row, 25);
}

TEST(IntroScreen, TextsAtTheirPlaces) {
  fresh_console();
  show_intro_screen();
  const char* expected[26] = {
      "",
      "Dit programma toont alle sterrenbeelden vanaf iedere positie op aarde en op elk",
      "tijdstip tussen 9999 voor Christus en 99999 AD. U kunt elk sterrenbeeld doen",
      "oplichten en de naam en verdere informatie ervan opvragen. De sterren worden",
      "getekend alsof ze zijn gefotografeerd met een ideaal fototoestel.",
      "",
      "                               U kunt instellen:",
      "Breedtegraad van de plaats op aarde                          (-90 tot 90°)",
      "Datum                       (dag/maand/jaar, de jaren van -9999 tot 99999)",
      "Tijd                                          (zonnetijd, in uren/minuten)",
      "Brandpuntsafstand van de lens                                         (mm)",
      "Kijkrichting                 (0-360, 0-Noord, 90=Oost, 180=Zuid, 270=West)",
      "Kijkhoogte                           (0-180, 0=horizontaal, 90=pal omhoog)",
      "Lineaire Projectie                           (Y=ideale camera, N=fish-eye)",
      "Zon                                                          (Y=teken zon)",
      "Planeten                                                (Y=teken planeten)",
      "Kleuren van de planeten:   Functies van speciale toetsen:",
      "■ Mercurius                F1 of D = tekenen; F2 of F = oplichten sterrenbeeld",
      "■ Venus                    F3 of G = naam;    F4 of H = info over sterrenbeeld",
      "■ Mars                     Tab, Enter = volgend veld; Shift-Tab = vorig veld",
      "■ Jupiter                  Backspace, Spatiebalk, Esc = corrigeer veld",
      "■ Saturnus                 Del = verwijder onderste lijnen",
      "■ Uranus                   Esc, Ins = herschrijf onderste lijnen",
      "■ Neptunus                 ↑↓→← = beweeg cursor +",
      "■ Pluto                    End = stop programma",
      "                   Druk op een toets om verder te gaan.",
  };
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(row_utf8(row), expected[row]) << "row " << row;

  // The ranges of rows 7 to 15 end in column 74; the degree sign is byte 0xF8.
  for (int row = 7; row <= 15; ++row) {
    EXPECT_EQ(cell_at(74, row).ch, ')') << "row " << row;
    EXPECT_EQ(cell_at(75, row).ch, ' ') << "row " << row;
  }
  EXPECT_EQ(cell_at(73, 7).ch, 0xF8);
  // The key legend starts in column 28; the arrows are bytes 0x18 to 0x1B.
  for (int row = 17; row <= 24; ++row) EXPECT_NE(cell_at(28, row).ch, ' ') << "row " << row;
  for (int row = 17; row <= 24; ++row) EXPECT_EQ(cell_at(27, row).ch, ' ') << "row " << row;
  EXPECT_EQ(row_text(23, 28, 31), "\x18\x19\x1A\x1B");
  EXPECT_EQ(row_text(5), std::string(80, ' '));
}

TEST(IntroScreen, BulletsInThePlanetColoursAndTheRestLightGrey) {
  fresh_console();
  show_intro_screen();
  const struct {
    int row, colour;
  } bullets[] = {{17, 13}, {18, 14}, {19, 12}, {20, 11}, {21, 10}, {22, 2}, {23, 9}, {24, 6}};
  for (const auto& b : bullets) {
    EXPECT_EQ(cell_at(1, b.row).ch, 0xFE) << "row " << b.row;
    EXPECT_EQ(colour_at(1, b.row), b.colour) << "row " << b.row;
    expect_text_colour(b.row, 7, 2);
  }
  for (int row = 1; row <= 16; ++row) expect_text_colour(row, 7);
  expect_text_colour(25, 7);
}

TEST(IntroScreen, CursorWaitsAfterThePrompt) {
  fresh_console();
  show_intro_screen();
  const int prompt_length = 19 + 36;
  EXPECT_EQ(pc::console_view().cursor_column, prompt_length + 1);
  EXPECT_EQ(pc::console_view().cursor_row, 25);
}

TEST(ClosingScreen, ClearsTheScreenAndLeavesRowsOneAndTwentyFourBlank) {
  pc::reset_console();
  pc::textcolor(12);
  pc::textbackground(1);
  for (int row = 1; row <= 25; ++row) {
    pc::gotoxy(1, row);
    pc::write(std::string(79, 'X'));
  }
  show_closing_screen();
  EXPECT_EQ(row_text(1), std::string(80, ' '));
  EXPECT_EQ(row_text(24), std::string(80, ' '));
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column)
      ASSERT_NE(cell_at(column, row).ch, 'X') << "column " << column << ", row " << row;
    expect_text_colour(row, 7);
  }
  EXPECT_EQ(row_utf8(25), "                        Druk op een toets om te stoppen");
  EXPECT_EQ(pc::console_view().cursor_column, 80);
  EXPECT_EQ(pc::console_view().cursor_row, 25);
}

TEST(ClosingScreen, TextsAtTheirPlaces) {
  fresh_console();
  show_closing_screen();
  const char* expected[26] = {
      "",
      "",
      "  De twaalf tekens van de dierenriem zijn zo'n 2500 jaar oud; al 3000 jaar",
      "geleden volgden de Babyloniërs de maan langs zeventien of achttien beelden.",
      "Van de sterrenbeelden zijn er 48 uit de oudheid; veel heldere sterren dragen",
      "oude namen, maar Sualocin (1814) en Regor (jaren zestig) zijn nieuw.",
      "  De sterrenkundigen van vandaag houden de oude namen van de helderste sterren",
      "aan, ook waar niemand meer weet wat ze betekenen of waar de betekenis niet bij",
      "het beeld past. Zo heet α Orionis nog altijd Betelgeuze en α Tauri Aldebaran,",
      "namen die via het Arabisch tot ons gekomen zijn.",
      "  Volgens de Bijbel zijn de namen van de sterren nog ouder: God telt de sterren",
      "en roept ze allemaal bij hun naam (Psalm 147:4, Jesaja 40:26). Het boek Job",
      "noemt de Beer, Orion, het Zevengesternte en de Mazzaroth, vaak vertaald als de",
      "tekens van de dierenriem (Job 9:9, Job 38:31-32); Amos prijst Hem die het",
      "Zevengesternte en Orion maakte (Amos 5:8).",
      "  Een negentiende-eeuwse symbolische uitleg van de hemel ziet in 48 beelden,",
      "bijna alle oud, een geheel: de twaalf tekens van de dierenriem, elk met drie",
      "beelden ten noorden of ten zuiden ervan, zoals bij de Stier Orion, Eridanus en",
      "de Voerman. Uit die uitleg komen de tweede namen, zoals De Vorst en Slachtoffer.",
      "  Later kwamen er nog 40 sterrenbeelden bij, de meeste aan de zuidelijke hemel,",
      "die de zeevaarders vanaf de zestiende eeuw in kaart brachten.",
      "  Dit programma toont alle sterrenbeelden vanaf iedere positie op aarde en op",
      "elk tijdstip tussen 9999 voor Christus en 99999 AD. U kunt elk sterrenbeeld",
      "doen oplichten en de naam en verdere informatie ervan opvragen.",
      "",
      "                        Druk op een toets om te stoppen",
  };
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(row_utf8(row), expected[row]) << "row " << row;
  // The Greek letter is the code page's alpha, byte 0xE0.
  EXPECT_EQ(cell_at(25, 8).ch, 0xE0);
}

// 22 lines in paragraphs of 4, 4, 5, 4, 2 and 3, each first line indented by two blanks.
TEST(ClosingScreen, SixParagraphsOfProse) {
  fresh_console();
  show_closing_screen();
  const int paragraph_starts[] = {2, 6, 10, 15, 19, 21};
  int next_start = 0;
  std::string all_text;
  for (int row = 2; row <= 23; ++row) {
    const std::string text = row_trimmed(row);
    ASSERT_GT(text.size(), 2u) << "row " << row << " is empty";
    const bool starts_paragraph = next_start < 6 && paragraph_starts[next_start] == row;
    if (starts_paragraph) {
      EXPECT_EQ(text.substr(0, 3).find_first_not_of(' '), 2u) << "row " << row;
      ++next_start;
    } else {
      EXPECT_NE(text[0], ' ') << "row " << row;
    }
    all_text += pc::cp437_to_utf8(text) + " ";
  }
  for (const char* reference :
       {"Psalm 147:4", "Jesaja 40:26", "Job 9:9", "Job 38:31-32", "Amos 5:8"})
    EXPECT_NE(all_text.find(reference), std::string::npos) << reference;

  // The last paragraph tells what the program does, in the words of the intro screen.
  const std::string last_paragraph = row_trimmed(21).substr(2) + " " + row_trimmed(22) + " " +
                                     row_trimmed(23);
  EXPECT_EQ(last_paragraph,
            "Dit programma toont alle sterrenbeelden vanaf iedere positie op aarde en op elk "
            "tijdstip tussen 9999 voor Christus en 99999 AD. U kunt elk sterrenbeeld doen "
            "oplichten en de naam en verdere informatie ervan opvragen.");
}

} // namespace
