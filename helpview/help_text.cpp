// The manual and its table: the footer of row 25 and the 77 lines, code page 437.
#include <cstddef>

#include "helpview/help.h"
#include "platform/backend.h"

namespace helpview {

HelpText help_text{};

namespace {

// The key-help line; 0x18 and 0x19 are the up and down arrows of the code page.
constexpr std::string_view FOOTER =
    "   Gebruik PgUp, PgDn, \x18, \x19, Home en End om te scrollen,  P=Print,  Esc=Stop";

// The manual. Paragraphs begin with three blanks; lines 51 to 55 are the planet colours.
constexpr std::string_view MANUAL[] = {
    "   Hemelkam 1.6 vraagt eerst welk beeldscherm u wilt gebruiken. Toets 1 kiest",
    "EGA (640 x 350 punten, twee beeldpagina's en een derde invoerregel voor het",
    "automatisch stappen), toets 2 kiest VGA (640 x 480 punten, zonder",
    "automatisch stappen) en toets 3 of een andere toets laat het programma zelf",
    "de beste stand kiezen. Daarna volgt een helpscherm met de instellingen, de",
    "toetsen en de kleuren van de planeten; een toets brengt u bij het tekenscherm.",
    " ",
    "   F1 of D tekent de sterrenhemel. Met de pijltjestoetsen beweegt u daarna het",
    "cursorkruisje \"+\" over de foto. F2 of F laat het sterrenbeeld oplichten",
    "waarvan een ster het dichtst bij de cursor staat; F3 of G geeft dan de naam",
    "en F4 of H verdere informatie, met de Griekse letters van de sterren. Esc of",
    "een pijltjestoets haalt alles weer weg.",
    " ",
    "   Onder de foto staan de invoervelden; het veld dat openstaat is groen. Wat",
    "u typt, overschrijft de oude inhoud. Een vergissing herstelt u met",
    "Backspace, met de spatiebalk of met Esc, waarmee de oude inhoud terugkomt. Tab",
    "en Enter gaan naar het volgende veld, Shift-Tab naar het vorige. Een veld",
    "met een ongeldige inhoud, zoals twee mintekens, geeft een piep en blijft",
    "open. Na elke tekening staat het veld van de breedtegraad open.",
    " ",
    "   Breedtegraad: de geografische breedte van uw standplaats in hele graden,",
    "zuiderbreedte negatief. Voor Nederland is dat 52 (de beginwaarde), voor",
    "Parijs 49 en voor Jeruzalem 32.",
    " ",
    "   Datum en tijd: dag/maand/jaar en uren:minuten. Jaren voor Christus typt u",
    "met een minteken: 445 v.Chr. is -445. Tussen 99 v.Chr. en 4 oktober 1582",
    "rekent het programma met de juliaanse kalender, vanaf 15 oktober 1582 met",
    "de gregoriaanse en v\xa2\xa2r 99 v.Chr. met een schrikkeljaarregel naar",
    "gregoriaans voorbeeld. De dagen 5 tot en met 14 oktober 1582 hebben nooit",
    "bestaan. De tijd is de middelbare zonnetijd ter plaatse, niet de tijd van",
    "de klok: in Nederland loopt de zonnetijd ongeveer 40 minuten achter op de",
    "wintertijd.",
    " ",
    "   Brandpuntsafstand: die van de lens van een camera voor 24 x 36 mm. De",
    "beginwaarde 12 mm geeft verticaal een beeldhoek van precies 90\xf8; hoe",
    "langer de brandpuntsafstand, hoe kleiner het stuk hemel op de foto.",
    " ",
    "   Kijkrichting: de richting waarin u kijkt, in graden vanaf het noorden met",
    "de klok mee. Noord is 0, oost 90, zuid 180 (de beginwaarde), zuidwest 225",
    "en west 270.",
    " ",
    "   Kijkhoogte: 0 tot 180\xf8. Bij 0 kijkt u recht vooruit, bij 90 naar het zenit",
    "en bij 180 weer horizontaal, achter u. De beginwaarde 45 laat bij 12 mm",
    "juist de horizon en het zenit zien.",
    " ",
    "   Lineaire projectie: Y geeft de foto van een ideale camera, N een fish-eye,",
    "die bij sterke groothoeklenzen minder vervormt.",
    " ",
    "   Zon en planeten: Y tekent ze, N laat ze weg. De zon is een witte schijf;",
    "de planeten hebben deze kleuren:",
    "      Kleur          Planeet          Kleur          Planeet",
    "      Geel           Venus            Helder groen   Saturnus",
    "      Violet         Mercurius        Groen          Uranus",
    "      Rood           Mars             Blauw          Neptunus",
    "      Blauwgroen     Jupiter          Bruin          Pluto",
    " ",
    "   Del haalt de drie onderste invoerregels weg, zodat u de hele foto ziet;",
    "Ins of Esc schrijft ze weer. End stopt het tekenprogramma; de laatste foto",
    "blijft staan tot u nog een toets indrukt.",
    " ",
    "   Op EGA staat er een derde invoerregel. Zet \"automat stappen\" op Y en vul",
    "in hoeveel jaren, maanden, dagen, uren en minuten er per stap bijkomen;",
    "de waarden mogen negatief zijn en worden gecombineerd. F1 of D tekent dan",
    "de ene hemel na de andere, tot u een toets indrukt. Met \"kloktijd\" op Y",
    "volgt de hemel de klok van de pc: elke minuut komt er een nieuwe tekening.",
    "Staan beide op Y, dan gaat de kloktijd voor.",
    " ",
    "   In dit helpprogramma drukt P de hele handleiding af, 60 regels per",
    "bladzijde. Op dit systeem noemt de omgevingsvariabele HEMELKAM_PRINTER een",
    "apparaat of bestand, of \"lp\" of \"lp:NAAM\" voor de afdrukwachtrij; zonder",
    "die variabele gaat de afdruk naar de wachtrij als die er is.",
    " ",
    "   Iedereen mag Hemelkam vrij gebruiken en aan anderen doorgeven, het liefst",
    "samen met dit helpprogramma, zodat de handleiding meegaat.",
    " ",
    "   Nieuw in deze versie: naast F1 tot en met F4 werken ook de letters D, F, G",
    "en H, omdat sommige toetsenborden de functietoetsen zelf gebruiken.",
};

} // namespace

void append_help_line(std::string_view cp437) {
  if (help_text.help_line_count >= HELP_LINE_CAPACITY) pc::exit_program(EXIT_MANUAL_TOO_LONG);
  help_text.help_line_count = static_cast<std::int16_t>(help_text.help_line_count + 1);
  help_text.help_lines[static_cast<std::size_t>(help_text.help_line_count)] =
      std::string(cp437.substr(0, HELP_LINE_WIDTH));
}

void build_help_lines() {
  help_text.help_footer = std::string(FOOTER);
  for (std::string_view line : MANUAL) append_help_line(line);
}

} // namespace helpview
