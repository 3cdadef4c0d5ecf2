// hk-textconv: turns one file of constellation descriptions (UTF-8, see the comment at the top of
// each texts/constellations_*.txt) into a C++ source with one fill function that hands the
// records, as code page 437 bytes, to add_text_record in reading order.
//
//   hk-textconv [--lang en] FIRST LAST FUNCTION INPUT OUTPUT
//   hk-textconv --catalogue DUTCH ENGLISH HEADER SOURCE [SCRIPT]
//
// FIRST and LAST are the constellation numbers the file must hold, FUNCTION the name of the fill
// function to write. The Dutch headers are the table below; an English file (--lang en) has the
// same Latin names in capitals, two blanks and its own English name, and the same record counts. Every fault in the file is reported as "file:line: message" on stderr; then
// no output is written and the exit code is 1 (2 for a bad command line or an unreadable file).
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace {

constexpr int TEXT_WIDTH = 40;       // characters of text in a record, after the two digits
constexpr int SHORT_TEXT_WIDTH = 39; // the two unpadded records at the ends of 83 and 84

struct ConstellationEntry {
  const char* header; // the header text without its trailing blanks, UTF-8
  int records;        // records of the constellation, header included
};

// Index 1..89.
constexpr ConstellationEntry constellations[90] = {
  {"", 0},
  {"ANDROMEDA Andromeda (Geketende Vrouw)", 22},
  {"ANTLIA  Pomp", 1},
  {"APUS  Paradijsvogel", 4},
  {"AQUARIUS  Waterman", 22},
  {"AQUILA  Arend", 22},
  {"ARA  Altaar", 22},
  {"ARIES  Ram", 21},
  {"AURIGA  Voerman (Herder)", 22},
  {"BOOTES  Hoeder (De Komende)", 22},
  {"CAELUM  Beitel", 4},
  {"CAMELOPARDALIS  Giraf", 5},
  {"CANCER  Kreeft", 22},
  {"CANES VENATICI  Jachthonden", 3},
  {"CANIS MAJOR  Grote Hond (De Vorst)", 22},
  {"CANIS MINOR  Kleine Hond (De Verlosser)", 22},
  {"CAPRICORNUS  Steenbok", 22},
  {"CARINA  Kiel (van schip Argo)", 22},
  {"CASSIOPEIA  Cassiopeia (Tronende Vrouw)", 22},
  {"CENTAURUS  Centaur", 22},
  {"CEPHEUS  Cepheus (Koning)", 22},
  {"CETUS  Walvis (Zeemonster)", 22},
  {"CHAMAELEON  Kameleon", 3},
  {"CIRCINUS  Passer", 5},
  {"COLUMBA  Duif", 5},
  {"COMA BERENICES  Haar van Berenice", 22},
  {"CORONA AUSTRALIS  Zuiderkroon", 3},
  {"CORONA BOREALIS  Noorderkroon", 21},
  {"CORVUS  Raaf", 22},
  {"CRATER  Beker", 22},
  {"CRUX  Zuiderkruis", 22},
  {"CYGNUS  Zwaan", 21},
  {"DELPHINUS  Dolfijn", 22},
  {"DORADO  Goudvis", 6},
  {"DRACO  Draak", 22},
  {"EQUULEUS  Veulen", 3},
  {"ERIDANUS  Eridanus", 22},
  {"FORNAX  Oven", 5},
  {"GEMINI  Tweeling", 22},
  {"GRUS  Kraanvogel", 4},
  {"HERCULES  Hercules", 22},
  {"HOROLOGIUM  Klok", 3},
  {"HYDRA  Waterslang", 22},
  {"HYDRUS  Kleine Waterslang", 3},
  {"INDUS  Indiër", 3},
  {"LACERTA  Hagedis", 3},
  {"LEO  Leeuw", 22},
  {"LEO MINOR  Kleine Leeuw", 3},
  {"LEPUS  Haas (Vijand)", 22},
  {"LIBRA  Weegschaal", 22},
  {"LUPUS  Wolf (Slachtoffer)", 22},
  {"LYNX  Lynx", 4},
  {"LYRA  Lier", 22},
  {"MENSA  Tafel", 4},
  {"MICROSCOPIUM  Microscoop", 3},
  {"MONOCEROS  Eenhoorn", 3},
  {"MUSCA  Vlieg", 4},
  {"NORMA  Winkelhaak", 5},
  {"OCTANS  Octant", 4},
  {"OPHIUCHUS  Slangendrager", 22},
  {"ORION  Orion", 22},
  {"PAVO  Pauw", 3},
  {"PEGASUS  Gevleugeld Paard", 22},
  {"PERSEUS  Perseus (Breker)", 22},
  {"PHOENIX  Feniks", 3},
  {" PICTOR  Schildersezel", 1},
  {"PISCES  Vissen", 22},
  {"PISCIS AUSTRINUS  Zuidervis", 22},
  {"PUPPIS  Achtersteven (van schip Argo)", 22},
  {"PYXIS  Kompas", 3},
  {"RETICULUM  Net", 3},
  {"SAGITTA  Pijl", 22},
  {"SAGITTARIUS  Boogschutter", 22},
  {"SCORPIUS  Schorpioen", 22},
  {"SCULPTOR  Beeldhouwer", 3},
  {"SCUTUM  Schild", 3},
  {"SERPENS  Slang", 20},
  {"SEXTANS  Sextant", 3},
  {"TAURUS  Stier", 22},
  {" TELESCOPIUM  Verrekijker", 1},
  {" TRIANGULUM  Driehoek", 1},
  {"TRIANGULUM AUSTRALE  Zuiderdriehoek", 3},
  {" TUCANA  Toekan", 1},
  {"URSA MAJOR  Grote Beer (Grote Kudde)", 22},
  {"URSA MINOR  Kleine Beer (Kleine Kudde)", 22},
  {"VELA  Zeilen (van schip Argo)", 22},
  {"VIRGO  Maagd", 22},
  {"VOLANS  Vliegende Vis", 3},
  {"VULPECULA  Kleine Vos", 3},
  {"ARGO  Schip", 3},
};

struct FillStep {
  int first, last, records;
};

constexpr FillStep fill_steps[4] = {{1, 15, 236}, {16, 30, 257}, {31, 60, 367}, {61, 89, 343}};

constexpr int records_between(int first, int last) {
  int sum = 0;
  for (int n = first; n <= last; ++n) sum += constellations[n].records;
  return sum;
}

static_assert(records_between(1, 89) == 1203);
static_assert(records_between(1, 15) == fill_steps[0].records);
static_assert(records_between(16, 30) == fill_steps[1].records);
static_assert(records_between(31, 60) == fill_steps[2].records);
static_assert(records_between(61, 89) == fill_steps[3].records);

// The Latin name of a constellation: the words in capitals that begin its Dutch header.
std::string latin_name(int number) {
  std::string header = constellations[number].header;
  std::string latin;
  std::size_t i = header.find_first_not_of(' ');
  while (i < header.size()) {
    std::size_t end = header.find(' ', i);
    if (end == std::string::npos) end = header.size();
    const std::string word = header.substr(i, end - i);
    bool capitals = !word.empty();
    for (char ch : word) capitals = capitals && std::isupper(static_cast<unsigned char>(ch));
    if (!capitals) break;
    latin += (latin.empty() ? "" : " ") + word;
    i = header.find_first_not_of(' ', end);
  }
  return latin;
}

// Constellations whose last record keeps 39 characters of text, unpadded.
bool ends_with_short_record(int number) { return number == 83 || number == 84; }

struct Record {
  std::string bytes; // "NN" + text, code page 437
  int line;
  std::string source; // the line as written, for the comment in the output
};

struct OpenConstellation {
  int number = 0; // 0: none yet
  int header_line = 0;
  bool belongs = false; // inside FIRST..LAST
  int records = 0;
  bool last_is_short = false;
};

struct Conversion {
  std::string path;
  bool english = false;
  int first = 0, last = 0;
  int errors = 0;
  std::vector<Record> records;
  int offered = 0; // record lines of this file's constellations, refused ones included
  OpenConstellation open;
  int next_expected = 0;
  bool seen[90] = {};
};

void report(Conversion& c, int line, const std::string& message) {
  std::cerr << c.path << ':' << line << ": " << message << '\n';
  ++c.errors;
}

std::string two_digits(int n) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02d", n);
  return buffer;
}

std::string describe(char32_t c) {
  std::string glyph;
  pc::append_utf8(glyph, c);
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  if (c < 0x20 || c == 0x7F) return code;
  return std::string(code) + " '" + glyph + "'";
}

// The code page 437 byte of one character of text, or a message saying why there is none. The
// Greek star letters use the glyphs the star labels use: beta as the sharp s, gamma as the tau,
// theta as the capital theta; so tau, capital theta and sharp s themselves are refused, as they
// would read as another letter.
std::optional<std::uint8_t> text_byte(char32_t c, std::string& why) {
  switch (c) {
  case U'\u03B1': return 0xE0; // alpha
  case U'\u03B2': return 0xE1; // beta
  case U'\u03B3': return 0xE7; // gamma
  case U'\u03B4': return 0xEB; // delta
  case U'\u03B5': return 0xEE; // epsilon
  case U'\u03B8': return 0xE9; // theta
  case U'\u03C0': return 0xE3; // pi
  case U'\u03C3': return 0xE5; // sigma
  case U'\u00B0': return 0xF8; // degree sign
  case U'\u03C4':
    why = "character " + describe(c) + " would show as gamma; write \u03B3 for gamma";
    return std::nullopt;
  case U'\u0398':
    why = "character " + describe(c) + " would show as theta; write \u03B8 for theta";
    return std::nullopt;
  case U'\u00DF':
    why = "character " + describe(c) + " would show as beta; write \u03B2 for beta";
    return std::nullopt;
  default: break;
  }
  if (c < 0x20 || c == 0x7F) {
    why = "control character " + describe(c) + " in a text line";
    return std::nullopt;
  }
  if (c < 0x7F) return static_cast<std::uint8_t>(c);
  const std::optional<std::uint8_t> byte = pc::unicode_to_cp437(c);
  if (!byte || *byte < 0x20 || *byte == 0x7F) {
    why = "character " + describe(c) + " is not in code page 437";
    return std::nullopt;
  }
  return byte;
}

// Ends the constellation being read: its number of records, and the short last record of 83 and
// 84.
void close_constellation(Conversion& c) {
  const OpenConstellation& o = c.open;
  if (o.number == 0 || !o.belongs) return;
  const ConstellationEntry& entry = constellations[o.number];
  if (o.records != entry.records)
    report(c, o.header_line,
           "constellation " + two_digits(o.number) + " has " + std::to_string(o.records) +
               " records, header included; it must have " + std::to_string(entry.records));
  else if (ends_with_short_record(o.number) && !o.last_is_short)
    report(c, o.header_line,
           "the last record of constellation " + two_digits(o.number) + " must be " +
               std::to_string(SHORT_TEXT_WIDTH) + " characters followed by |");
}

void read_header(Conversion& c, int line, const std::u32string& text, const std::string& source) {
  const auto digit = [&](std::size_t i) { return text[i] >= U'0' && text[i] <= U'9'; };
  if (text.size() < 5 || !digit(1) || !digit(2) || text[3] != U']' || text[4] != U' ') {
    report(c, line, "a header is written \"[NN] HEADER\": two digits in brackets, then a blank");
    return;
  }
  close_constellation(c);
  const int number = static_cast<int>(text[1] - U'0') * 10 + static_cast<int>(text[2] - U'0');
  c.open = OpenConstellation{};
  c.open.number = number;
  c.open.header_line = line;
  c.open.records = 1;
  if (number < c.first || number > c.last) {
    report(c, line,
           "constellation " + two_digits(number) + " does not belong in this file, which holds " +
               two_digits(c.first) + " to " + two_digits(c.last));
    return;
  }
  c.open.belongs = true;
  if (c.seen[number])
    report(c, line, "constellation " + two_digits(number) + " appears a second time");
  else if (number != c.next_expected)
    report(c, line,
           "constellation " + two_digits(number) + " out of order: " +
               two_digits(c.next_expected) + " comes next");
  c.seen[number] = true;
  c.next_expected = number + 1;

  ++c.offered;

  std::u32string header = text.substr(5);
  while (!header.empty() && header.back() == U' ') header.pop_back();
  if (c.english) {
    const std::string latin = latin_name(number);
    const std::u32string latin32(latin.begin(), latin.end());
    if (header.size() <= latin32.size() + 2 || header.compare(0, latin32.size(), latin32) != 0 ||
        header.compare(latin32.size(), 2, U"  ") != 0 || header[latin32.size() + 2] == U' ') {
      report(c, line,
             "the header of " + two_digits(number) + " must read \"" + latin +
                 "  \" and the English name (after \"] \")");
      return;
    }
  } else if (header != pc::decode_utf8_text(constellations[number].header)) {
    const std::string expected_utf8 = constellations[number].header;
    report(c, line,
           "the header of " + two_digits(number) + " must read \"" + expected_utf8 +
               "\" (after \"] \")");
    return;
  }
  std::string bytes = two_digits(number);
  for (char32_t ch : header) {
    std::string why;
    bytes.push_back(static_cast<char>(text_byte(ch, why).value_or('?')));
  }
  bytes.resize(2 + TEXT_WIDTH, ' ');
  c.records.push_back({bytes, line, source});
}

void read_text_line(Conversion& c, int line, std::u32string text, const std::string& source) {
  if (c.open.number == 0) {
    report(c, line, "text before the first header");
    return;
  }
  ++c.open.records;
  const bool short_record = !text.empty() && text.back() == U'|' && text != U".";
  if (short_record) {
    text.pop_back();
  } else {
    if (text == U".") text.clear();
    while (!text.empty() && text.back() == U' ') text.pop_back();
  }
  if (!c.open.belongs) return;
  ++c.offered;
  const int number = c.open.number;
  const bool last_of_constellation = c.open.records == constellations[number].records;
  c.open.last_is_short = short_record;

  bool fine = true;
  if (text.size() > static_cast<std::size_t>(TEXT_WIDTH)) {
    report(c, line,
           "text line of " + std::to_string(text.size()) + " characters; at most " +
               std::to_string(TEXT_WIDTH));
    fine = false;
  }
  if (short_record &&
      (!ends_with_short_record(number) || !last_of_constellation ||
       text.size() != static_cast<std::size_t>(SHORT_TEXT_WIDTH))) {
    report(c, line,
           "a line ending with | is only the last record of 83 and of 84, with exactly " +
               std::to_string(SHORT_TEXT_WIDTH) + " characters");
    fine = false;
  }
  std::string bytes = two_digits(number);
  for (char32_t ch : text) {
    std::string why;
    const std::optional<std::uint8_t> byte = text_byte(ch, why);
    if (!byte) {
      report(c, line, why);
      fine = false;
      break;
    }
    bytes.push_back(static_cast<char>(*byte));
  }
  if (!fine) return;
  if (!short_record) bytes.resize(2 + TEXT_WIDTH, ' ');
  c.records.push_back({bytes, line, source});
}

// Escapes code page 437 bytes as a C++ string literal.
std::string literal(const std::string& bytes) {
  std::string out = "\"";
  bool after_hex = false;
  for (char ch : bytes) {
    const unsigned char b = static_cast<unsigned char>(ch);
    // A hex digit straight after \xHH would join the escape: start a new literal.
    if (after_hex && std::isxdigit(b)) out += "\" \"";
    after_hex = false;
    if (b == '"' || b == '\\') {
      out.push_back('\\');
      out.push_back(static_cast<char>(b));
    } else if (b >= 0x20 && b < 0x7F) {
      out.push_back(static_cast<char>(b));
    } else {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02X", b);
      out += code;
      after_hex = true;
    }
  }
  return out + "\"";
}

// The comment after a record: its source line, with anything that could end the comment early
// left out.
std::string comment_text(const std::string& source) {
  std::string out;
  for (char ch : source)
    if (ch != '\\' && ch != '\r' && ch != '\n') out.push_back(ch);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string file_name(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string generate(const Conversion& c, const std::string& function) {
  std::ostringstream out;
  out << "// Generated by hk-textconv from texts/" << file_name(c.path)
      << "; edit that file, not this one.\n"
      << "#include \"texts/text_store.h\"\n\n"
      << "void " << function << "() {\n";
  for (const Record& r : c.records)
    out << "  add_text_record(" << literal(r.bytes) << "); // " << r.line << ": "
        << comment_text(r.source) << '\n';
  out << "}\n";
  return out.str();
}

// ---- The text catalogues: one per language, keyed messages. ----
//
// A catalogue file (texts/catalogue.nl.txt, texts/catalogue.en.txt) holds, besides comments (#)
// and blank lines:
//   key = text            the text up to the end of the line, trailing blanks dropped;
//   key = "text "         the text between the quotes, exactly;
//   key =                 a text of several lines: each following line "| text" is one line,
//   | line one            taken exactly after "| " ("|" alone is an empty line).
// Keys are lower case letters, digits and "_". "{}" marks where a value is filled in; a key has
// as many in every language. Both files must hold the same keys; the Dutch file's order is the
// order of the generated enumeration.

struct CatalogueEntry {
  std::string key;
  std::string bytes; // code page 437; the lines of a block joined by '\n'
  int line = 0;
  int slots = 0; // "{}" in the text
};

struct Catalogue {
  std::string path;
  std::vector<CatalogueEntry> entries;
  int errors = 0;
};

void report(Catalogue& c, int line, const std::string& message) {
  std::cerr << c.path << ':' << line << ": " << message << '\n';
  ++c.errors;
}

// Code page 437 for a catalogue text: as a constellation line, and also the glyphs the code page
// shows for its bytes 0x01-0x1F (the arrows of the key-help lines).
std::optional<std::uint8_t> catalogue_byte(char32_t c, std::string& why) {
  if (c >= 0x80) {
    const std::optional<std::uint8_t> glyph = pc::unicode_to_cp437(c);
    if (glyph && *glyph >= 0x01 && *glyph < 0x20) return glyph;
  }
  return text_byte(c, why);
}

bool valid_key(const std::string& key) {
  if (key.empty() || !std::islower(static_cast<unsigned char>(key[0]))) return false;
  for (char ch : key)
    if (!(std::islower(static_cast<unsigned char>(ch)) || std::isdigit(static_cast<unsigned char>(ch)) ||
          ch == '_'))
      return false;
  return true;
}

void add_catalogue_text(Catalogue& c, CatalogueEntry& entry, const std::string& utf8, int line) {
  // Appends the text's bytes.
  const std::optional<std::u32string> text = pc::decode_utf8_text(utf8);
  if (!text) {
    report(c, line, "not valid UTF-8");
    return;
  }
  for (char32_t ch : *text) {
    std::string why;
    const std::optional<std::uint8_t> byte = catalogue_byte(ch, why);
    if (!byte) {
      report(c, line, why);
      continue;
    }
    entry.bytes.push_back(static_cast<char>(*byte));
  }
}

int count_slots(const std::string& bytes) {
  int slots = 0;
  for (std::size_t at = bytes.find("{}"); at != std::string::npos; at = bytes.find("{}", at + 2))
    ++slots;
  return slots;
}

bool read_catalogue(Catalogue& c) {
  std::ifstream in(c.path, std::ios::binary);
  if (!in) {
    std::cerr << c.path << ": cannot be read\n";
    return false;
  }
  std::string raw;
  int line = 0;
  bool in_block = false;
  while (std::getline(in, raw)) {
    ++line;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (in_block && !raw.empty() && raw[0] == '|') {
      CatalogueEntry& entry = c.entries.back();
      if (raw.size() > 1 && raw[1] != ' ') {
        report(c, line, "a line of a text is written \"| text\": a bar and a blank");
        continue;
      }
      if (entry.line == 0)
        entry.line = line;
      else
        entry.bytes.push_back('\n');
      add_catalogue_text(c, entry, raw.size() > 2 ? raw.substr(2) : std::string(), line);
      continue;
    }
    if (in_block && c.entries.back().line == 0) report(c, line - 1, "a text of lines has no line");
    in_block = false;
    if (raw.find_first_not_of(' ') == std::string::npos || raw[0] == '#') continue;
    const std::size_t equals = raw.find(" =");
    const std::string key = raw.substr(0, equals);
    if (equals == std::string::npos || !valid_key(key)) {
      report(c, line, "a text is written \"key = text\", the key in lower case letters, digits and _");
      continue;
    }
    for (const CatalogueEntry& other : c.entries)
      if (other.key == key) report(c, line, "key " + key + " appears a second time");
    CatalogueEntry entry;
    entry.key = key;
    std::string value = raw.substr(equals + 2);
    if (value.empty()) {
      c.entries.push_back(entry);
      in_block = true;
      continue;
    }
    if (value[0] != ' ') {
      report(c, line, "a blank follows \"=\"");
      continue;
    }
    value.erase(0, 1);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    else
      while (!value.empty() && value.back() == ' ') value.pop_back();
    entry.line = line;
    add_catalogue_text(c, entry, value, line);
    c.entries.push_back(entry);
  }
  if (in_block && c.entries.back().line == 0) report(c, line, "a text of lines has no line");
  for (CatalogueEntry& entry : c.entries) entry.slots = count_slots(entry.bytes);
  return true;
}

std::string byte_literal(const std::string& bytes) {
  std::string out = "\"";
  for (unsigned char ch : bytes) {
    if (ch >= 0x20 && ch < 0x7F && ch != '"' && ch != '\\' && ch != '?') {
      out.push_back(static_cast<char>(ch));
    } else {
      char code[8];
      std::snprintf(code, sizeof code, "\\%03o", ch);
      out += code;
    }
  }
  return out + "\"";
}

// Writes the file whole or not at all: into a temporary file beside it, renamed once complete.
bool write_file(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) return false;
  }
  return std::rename(temporary.c_str(), path.c_str()) == 0;
}

// A text as a JavaScript string literal: UTF-8, with quotes, backslashes and controls escaped.
std::string script_literal(const std::string& cp437) {
  std::string out = "\"";
  for (char ch : pc::cp437_to_utf8(cp437)) {
    const unsigned char byte = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (byte < 0x20) {
      char code[8];
      std::snprintf(code, sizeof code, "\\u%04x", byte);
      out += code;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

// The browser's texts (the keys that begin with "web_") of both languages as a script that sets
// self.hemelkamTexts = {nl: {...}, en: {...}}.
std::string page_script(const Catalogue& dutch, const Catalogue& english) {
  std::string out = "// Generated by hk-textconv from the text catalogues; do not edit.\n"
                    "self.hemelkamTexts = {\n";
  for (const Catalogue* c : {&dutch, &english}) {
    out += std::string("  ") + (c == &dutch ? "nl" : "en") + ": {\n";
    for (const CatalogueEntry& entry : c->entries)
      if (entry.key.rfind("web_", 0) == 0)
        out += "    " + entry.key + ": " + script_literal(entry.bytes) + ",\n";
    out += "  },\n";
  }
  return out + "};\n";
}

// hk-textconv --catalogue DUTCH ENGLISH HEADER SOURCE [SCRIPT]
int convert_catalogues(const std::string& dutch_path, const std::string& english_path,
                       const std::string& header, const std::string& source,
                       const std::string& script) {
  std::error_code error;
  std::filesystem::remove(header, error);
  std::filesystem::remove(source, error);
  if (!script.empty()) std::filesystem::remove(script, error);
  Catalogue dutch{dutch_path, {}, 0};
  Catalogue english{english_path, {}, 0};
  if (!read_catalogue(dutch) || !read_catalogue(english)) return 2;
  for (const CatalogueEntry& entry : dutch.entries) {
    const CatalogueEntry* other = nullptr;
    for (const CatalogueEntry& e : english.entries)
      if (e.key == entry.key) other = &e;
    if (other == nullptr) {
      report(english, static_cast<int>(english.entries.empty() ? 1 : english.entries.back().line),
             "key " + entry.key + " is missing (" + dutch.path + ":" + std::to_string(entry.line) + ")");
      continue;
    }
    if (other->slots != entry.slots)
      report(english, other->line,
             "key " + entry.key + " has " + std::to_string(other->slots) + " {} and " +
                 std::to_string(entry.slots) + " in " + dutch.path);
  }
  for (const CatalogueEntry& entry : english.entries) {
    bool known = false;
    for (const CatalogueEntry& e : dutch.entries) known = known || e.key == entry.key;
    if (!known)
      report(dutch, dutch.entries.empty() ? 1 : dutch.entries.back().line,
             "key " + entry.key + " is missing (" + english.path + ":" + std::to_string(entry.line) + ")");
  }
  if (dutch.errors + english.errors > 0) return 1;

  std::string keys = "// Generated by hk-textconv from the text catalogues; do not edit.\n#pragma once\n"
                     "#include <cstdint>\n\n// The keys of the texts, in the order of the Dutch catalogue.\n"
                     "enum class Text : std::uint16_t {\n";
  for (const CatalogueEntry& entry : dutch.entries) keys += "  " + entry.key + ",\n";
  keys += "};\n\nconstexpr int TEXT_KEY_COUNT = " + std::to_string(dutch.entries.size()) + ";\n";

  std::string data = "// Generated by hk-textconv from the text catalogues; do not edit.\n"
                     "#include <string_view>\n\n#include \"texts/catalogue_keys.h\"\n\n"
                     "extern const std::string_view catalogue_entries[2][TEXT_KEY_COUNT];\n"
                     "// Dutch, then English; code page 437.\n"
                     "const std::string_view catalogue_entries[2][TEXT_KEY_COUNT] = {\n";
  for (const Catalogue* c : {&dutch, &english}) {
    data += "  {\n";
    for (const CatalogueEntry& d : dutch.entries)
      for (const CatalogueEntry& entry : c->entries)
        if (entry.key == d.key)
          data += "    std::string_view(" + byte_literal(entry.bytes) + ", " +
                  std::to_string(entry.bytes.size()) + "), // " + entry.key + "\n";
    data += "  },\n";
  }
  data += "};\n";
  if (!script.empty() && !write_file(script, page_script(dutch, english))) {
    std::cerr << script << ": cannot be written\n";
    return 2;
  }
  if (!write_file(header, keys) || !write_file(source, data)) {
    std::cerr << header << ", " << source << ": cannot be written\n";
    return 2;
  }
  return 0;
}

bool parse_number(const char* text, int& value) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < 1 || v > 89) return false;
  value = static_cast<int>(v);
  return true;
}

} // namespace

int main(int argc, char** argv) {
  if ((argc == 6 || argc == 7) && std::string(argv[1]) == "--catalogue")
    return convert_catalogues(argv[2], argv[3], argv[4], argv[5], argc == 7 ? argv[6] : "");
  Conversion c;
  if (argc == 8 && std::string(argv[1]) == "--lang" && std::string(argv[2]) == "en") {
    c.english = true;
    argv += 2;
    argc -= 2;
  }
  if (argc != 6 || !parse_number(argv[1], c.first) || !parse_number(argv[2], c.last) ||
      c.first > c.last) {
    std::cerr << "usage: hk-textconv [--lang en] FIRST LAST FUNCTION INPUT OUTPUT "
                 "(constellations 1..89)\n";
    return 2;
  }
  const std::string function = argv[3];
  c.path = argv[4];
  const std::string output = argv[5];
  // No old output outlives a failed conversion. The new one takes the old one's place by a
  // rename, which would put a file where a device or FIFO was: such an output is refused.
  std::error_code error;
  const std::filesystem::file_status output_status = std::filesystem::symlink_status(output, error);
  if (std::filesystem::exists(output_status) && !std::filesystem::is_regular_file(output_status)) {
    std::cerr << output << ": is not a file and cannot be written\n";
    return 2;
  }
  std::filesystem::remove(output, error);

  std::ifstream in(c.path, std::ios::binary);
  if (!in) {
    std::cerr << c.path << ": cannot be read\n";
    return 2;
  }
  c.next_expected = c.first;
  std::string raw;
  int line = 0;
  while (std::getline(in, raw)) {
    ++line;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (line == 1 && raw.rfind("\xEF\xBB\xBF", 0) == 0) raw.erase(0, 3);
    const std::optional<std::u32string> text = pc::decode_utf8_text(raw);
    if (!text) {
      report(c, line, "not valid UTF-8");
      if (c.open.number != 0) ++c.open.records; // still one record, so the counts stay right
      if (c.open.belongs) ++c.offered;
      continue;
    }
    if (text->find_first_not_of(U' ') == std::u32string::npos) continue;
    if ((*text)[0] == U'#') continue;
    if ((*text)[0] == U'[')
      read_header(c, line, *text, raw);
    else
      read_text_line(c, line, *text, raw);
  }
  close_constellation(c);
  const int end_line = line;
  std::string missing;
  int missing_count = 0;
  for (int n = c.first; n <= c.last; ++n)
    if (!c.seen[n]) {
      missing += (missing_count++ == 0 ? "" : ", ") + two_digits(n);
    }
  if (missing_count > 0)
    report(c, end_line,
           (missing_count == 1 ? "constellation " + missing + " is missing"
                               : "constellations " + missing + " are missing"));
  const int expected_total = records_between(c.first, c.last);
  if (c.offered != expected_total)
    report(c, end_line,
           "the file holds " + std::to_string(c.offered) +
               (c.offered == 1 ? " record" : " records") + "; constellations " +
               two_digits(c.first) + " to " + two_digits(c.last) + " need " +
               std::to_string(expected_total));
  if (c.errors > 0) return 1;

  if (!write_file(output, generate(c, function))) {
    std::cerr << output << ": cannot be written\n";
    return 2;
  }
  return 0;
}
