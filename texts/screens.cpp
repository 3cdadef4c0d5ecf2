// The three text screens around a run: the driver choice, the intro with the settings, keys and
// planet colours, and the closing text. Texts are code page 437 bytes.
#include "texts/screens.h"

#include "platform/console.h"

namespace {

struct PlacedLine {
  int column, row;
  const char* text;
};

constexpr PlacedLine driver_choice_lines[6] = {
    {20, 8, "Hemelkam 1.6  -  een planetarium op uw pc"},
    {20, 11, "Geef aan welke monitor driver u wilt gebruiken:"},
    {20, 13, "  1 = EGA driver (met automatische stappen)"},
    {20, 15, "  2 = VGA driver (zonder automatische stappen)"},
    {20, 17, "  3 = Automatische detectie"},
    {20, 24, "Vrij te gebruiken en te verspreiden; zie de handleiding."},
};

// Rows 1..25; the bullets of rows 17..24 are written again in their planet's colour.
constexpr const char* intro_lines[26] = {
    "",
    "Dit programma toont alle sterrenbeelden vanaf iedere positie op aarde en op elk",
    "tijdstip tussen 9999 voor Christus en 99999 AD. U kunt elk sterrenbeeld doen",
    "oplichten en de naam en verdere informatie ervan opvragen. De sterren worden",
    "getekend alsof ze zijn gefotografeerd met een ideaal fototoestel.",
    "",
    "                               U kunt instellen:",
    "Breedtegraad van de plaats op aarde                          (-90 tot 90\xF8)",
    "Datum                       (dag/maand/jaar, de jaren van -9999 tot 99999)",
    "Tijd                                          (zonnetijd, in uren/minuten)",
    "Brandpuntsafstand van de lens                                         (mm)",
    "Kijkrichting                 (0-360, 0-Noord, 90=Oost, 180=Zuid, 270=West)",
    "Kijkhoogte                           (0-180, 0=horizontaal, 90=pal omhoog)",
    "Lineaire Projectie                           (Y=ideale camera, N=fish-eye)",
    "Zon                                                          (Y=teken zon)",
    "Planeten                                                (Y=teken planeten)",
    "Kleuren van de planeten:   Functies van speciale toetsen:",
    "\xFE Mercurius                F1 of D = tekenen; F2 of F = oplichten sterrenbeeld",
    "\xFE Venus                    F3 of G = naam;    F4 of H = info over sterrenbeeld",
    "\xFE Mars                     Tab, Enter = volgend veld; Shift-Tab = vorig veld",
    "\xFE Jupiter                  Backspace, Spatiebalk, Esc = corrigeer veld",
    "\xFE Saturnus                 Del = verwijder onderste lijnen",
    "\xFE Uranus                   Esc, Ins = herschrijf onderste lijnen",
    "\xFE Neptunus                 \x18\x19\x1A\x1B = beweeg cursor +",
    "\xFE Pluto                    End = stop programma",
    "                   Druk op een toets om verder te gaan.",
};

constexpr char PLANET_BULLET[] = "\xFE";
// The bullets of rows 17..24 are the planets of PLANET_COLOURS, Mercurius to Pluto.
constexpr int FIRST_BULLET_ROW = 17;

// Lines 1..23 go to rows 2..24; line 23 stays empty.
constexpr const char* closing_lines[24] = {
    "",
    "  De twaalf tekens van de dierenriem zijn zo'n 2500 jaar oud; al 3000 jaar",
    "geleden volgden de Babyloni\x89rs de maan langs zeventien of achttien beelden.",
    "Van de sterrenbeelden zijn er 48 uit de oudheid; veel heldere sterren dragen",
    "oude namen, maar Sualocin (1814) en Regor (jaren zestig) zijn nieuw.",
    "  De sterrenkundigen van vandaag houden de oude namen van de helderste sterren",
    "aan, ook waar niemand meer weet wat ze betekenen of waar de betekenis niet bij",
    "het beeld past. Zo heet \xE0 Orionis nog altijd Betelgeuze en \xE0 Tauri Aldebaran,",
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
};

constexpr const char* closing_prompt = "                        Druk op een toets om te stoppen";

} // namespace

// Light grey on black, set by the caller; every line ends with a line end, so the cursor waits at
// column 1 of row 25 for the choice.
void show_driver_choice_screen() {
  for (const PlacedLine& line : driver_choice_lines) {
    pc::gotoxy(line.column, line.row);
    pc::writeln(line.text);
  }
}

// Written in the caller's light grey; then each planet bullet again in its planet's colour; the
// cursor stays after the prompt on row 25.
void show_intro_screen() {
  for (int row = 1; row <= 24; ++row) {
    pc::gotoxy(1, row);
    pc::write(intro_lines[row]);
  }
  for (int row = FIRST_BULLET_ROW; row <= 24; ++row) {
    pc::gotoxy(1, row);
    pc::textcolor(PLANET_COLOURS[row - FIRST_BULLET_ROW].colour);
    pc::write(PLANET_BULLET);
  }
  pc::textcolor(7);
  pc::gotoxy(1, 25);
  pc::write(intro_lines[25]);
}

// Rows 1 and 24 stay blank; the cursor is parked in the bottom-right corner.
void show_closing_screen() {
  pc::textcolor(0);
  pc::textbackground(0);
  pc::clrscr();
  pc::textcolor(7);
  for (int n = 1; n <= 23; ++n) {
    pc::gotoxy(1, n + 1);
    pc::write(closing_lines[n]);
  }
  pc::gotoxy(1, 25);
  pc::write(closing_prompt);
  pc::gotoxy(80, 25);
}
