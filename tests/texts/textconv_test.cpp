// The text converter on small fixture files: what it makes of a good file, and the faults it
// refuses with the file and line. The fixtures hold constellations 02 and 03 (ANTLIA, header
// only; APUS, four records).
#include <ostream>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// What one run of the converter left behind. The output is empty both for an empty file and for
// none at all; output_written tells the two apart.
struct Conversion {
  int exit_code;
  std::string errors;
  bool output_written;
  std::string output;
  std::string input; // the fixture file
};

// Binary mode keeps carriage returns and code page bytes as they are. A file that can't be opened
// gives an empty string, not an error.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Writes the text to a fixture file, runs the converter on it through the shell and collects exit
// code, standard error and output. The options stand directly before the first number, so a
// non-empty value must end in a blank, as "--lang en " does. All calls share one folder, so each
// needs a name of its own: an output left by an earlier call of the same name would count as
// written by this one.
Conversion convert(const std::string& name, const std::string& text, int first = 2,
                   int last = 3, const std::string& options = "") {
  // A folder of this run's own: two runs of the suite in one build folder never share it.
  static const test_support::ScratchDir scratch("hk-textconv");
  const fs::path& dir = scratch.path;
  const fs::path input = dir / (name + ".txt");
  const fs::path output = dir / (name + ".cpp");
  const fs::path errors = dir / (name + ".err");
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before the converter reads it.
  std::ofstream(input, std::ios::binary) << text;
  // The paths go to the shell unquoted, so a case name must hold no blanks or characters special
  // to the shell.
  const std::string command = std::string(HK_TEXTCONV) + " " + options + std::to_string(first) + " " +
                              std::to_string(last) + " fill_fixture " + input.string() + " " +
                              output.string() + " 2>" + errors.string();
  const int status = std::system(command.c_str());
  Conversion c;
  c.input = input.string();
  // system returns a wait status, not the exit code itself: exit code 1 typically arrives as 256.
  // The value -1 stands for a command that did not end by a normal exit.
  c.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  c.errors = read_file(errors);
  c.output_written = fs::exists(output);
  if (c.output_written) c.output = read_file(output);
  return c;
}

// The byte strings handed to add_text_record in the generated source, in order.
std::vector<std::string> generated_records(const std::string& source) {
  std::vector<std::string> records;
  const std::string call = "add_text_record(";
  // Each occurrence of the call adds one entry, even when no literal follows the bracket, so the
  // sizes checked by the tests count the calls.
  for (std::size_t at = source.find(call); at != std::string::npos;
       at = source.find(call, at + 1)) {
    std::string bytes;
    std::size_t i = at + call.size();
    while (source[i] == '"') { // one or more adjacent literals
      for (++i; source[i] != '"'; ++i) {
        // An unescaped character stands for itself.
        if (source[i] != '\\') {
          bytes.push_back(source[i]);
        } else if (source[i + 1] == 'x') {
          // Takes exactly two hex digits after the x, so \xE0 becomes the single byte 0xE0.
          bytes.push_back(static_cast<char>(std::stoi(source.substr(i + 2, 2), nullptr, 16)));
          // From the backslash, 3 steps lead to the second digit; the loop's own ++i then moves
          // past it.
          i += 3;
        } else {
          // Right for an escaped quote or backslash, where the character after the backslash is
          // the byte meant.
          bytes.push_back(source[++i]);
        }
      }
      // Steps over the closing quote and the blanks after it. If another quote follows, its
      // literal continues the same record; anything else ends the record.
      ++i;
      while (source[i] == ' ') ++i;
    }
    records.push_back(bytes);
  }
  return records;
}

// Counts bytes, so the text must already be in the code page, and it may be at most 40 long:
// beyond that the unsigned subtraction wraps to a huge length.
std::string padded(const std::string& text) { return text + std::string(40 - text.size(), ' '); }

// The fixture mixes what must vanish (a comment, an empty line, trailing blanks, a carriage
// return) with what must stay: a lone dot is a record of 40 blanks, and quotes and backslashes
// come through unchanged.
TEST(TextConverter, TurnsAGoodFileIntoCodePageRecords) {
  const Conversion c = convert("good", "# comment\n"
                                       "[02] ANTLIA  Pomp\n"
                                       "\n"
                                       "[03] APUS  Paradijsvogel   \n"
                                       "αβγδεθπσ 20° ëüéö\n"
                                       ".\n"
                                       "\"Aanhalingstekens\" en \\ 0\r\n");
  ASSERT_EQ(c.exit_code, 0) << c.errors;
  EXPECT_NE(c.output.find("void fill_fixture() {"), std::string::npos);
  // Code page 437 has no small gamma; γ is stored as 0xE7, the place of tau. That is why the case
  // tau_for_gamma further down expects a τ in the text to be refused.
  const std::vector<std::string> expected = {
      "02" + padded("ANTLIA  Pomp"),
      "03" + padded("APUS  Paradijsvogel"),
      "03" + padded("\xE0\xE1\xE7\xEB\xEE\xE9\xE3\xE5 20\xF8 \x89\x81\x82\x94"),
      "03" + padded(""),
      "03" + padded("\"Aanhalingstekens\" en \\ 0"),
  };
  EXPECT_EQ(generated_records(c.output), expected);
}

// Greek letters followed by hex digits must not run into one escape.
TEST(TextConverter, EscapesStayApartFromFollowingDigits) {
  // The characters after π, ° and ë are 1, 2, C and a, all hex digits. A C++ hex escape takes in
  // every hex digit that follows, so the expected string below is split into separate literals for
  // the same reason.
  const Conversion c = convert("digits", "[02] ANTLIA  Pomp\n"
                                         "[03] APUS  Paradijsvogel\n"
                                         "π1 en π2, 12°C, ëa\n"
                                         ".\n"
                                         ".\n");
  ASSERT_EQ(c.exit_code, 0) << c.errors;
  // Records 0 and 1 are the two headers; 2 is the first text line of APUS.
  EXPECT_EQ(generated_records(c.output).at(2),
            "03" + padded("\xE3" "1 en \xE3" "2, 12\xF8" "C, \x89" "a"));
}

// The two 41-character records: 39 characters of text and a closing bar, at the end of 83 and 84.
TEST(TextConverter, KeepsTheShortLastRecordOfUrsaMajor) {
  const std::string text39 = "Dit is de laatste regel van de Beer....";
  ASSERT_EQ(text39.size(), 39u);
  std::string file = "[83] URSA MAJOR  Grote Beer (Grote Kudde)\n";
  // The header, these 20 lines and the last line make the 22 records expected below.
  for (int i = 0; i < 20; ++i) file += "regel\n";
  // The bar marks the end of the text and isn't stored: 2 digits and 39 characters give a record
  // of 41, without the blank that would pad it to 42.
  file += text39 + "|\n";
  const Conversion c = convert("ursa", file, 83, 83);
  ASSERT_EQ(c.exit_code, 0) << c.errors;
  const std::vector<std::string> records = generated_records(c.output);
  ASSERT_EQ(records.size(), 22u);
  EXPECT_EQ(records.back(), "83" + text39);
}

// The new source takes the old one's place by a rename: an output that is a device is refused
// and stays the device (as root, removing and renaming over /dev/full made it a plain file).
TEST(TextConverter, RefusesADeviceAsOutputAndLeavesIt) {
  // Converts the same input to an ordinary file first, so that the refusal below can only come
  // from the output path.
  const Conversion good = convert("device_input", "[02] ANTLIA  Pomp\n[03] APUS  Paradijsvogel\nregel\n.\nregel\n");
  ASSERT_EQ(good.exit_code, 0) << good.errors;
  const fs::path input = fs::path(good.input);
  // Built by hand, because convert always writes into its own folder.
  const std::string command = std::string(HK_TEXTCONV) + " 2 3 fill_fixture " + input.string() +
                              " /dev/full 2>/dev/null";
  const int status = std::system(command.c_str());
  // Exit code 2 sets this apart from faults in the texts, for which the tests below expect 1.
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  // No temporary file may stay behind beside the device either.
  EXPECT_FALSE(fs::exists("/dev/full.tmp"));
}

// An English file keeps the Latin names and the record counts and has its own English names; a
// Dutch header or a changed Latin name is refused there.
TEST(TextConverter, EnglishHeadersByTheLatinName) {
  // Three records, which with the header make the 4 that APUS must have.
  const std::string apus_text = "line\n.\nline\n";
  const Conversion good = convert("english", "[02] ANTLIA  Air Pump\n[03] APUS  Bird of Paradise\n" +
                                  apus_text, 2, 3, "--lang en ");
  ASSERT_EQ(good.exit_code, 0) << good.errors;
  const std::vector<std::string> records = generated_records(good.output);
  ASSERT_EQ(records.size(), 5u);
  // "ANTLIA  Air Pump" is 6 + 2 + 8 = 16 characters, so 24 blanks fill the text up to 40.
  EXPECT_EQ(records[0], "02ANTLIA  Air Pump" + std::string(40 - 16, ' '));
  struct Case {
    const char* name;
    std::string header;
  };
  for (const Case& c : {Case{"latin_changed", "[02] ANTILA  Air Pump\n"},
                        Case{"one_blank", "[02] ANTLIA Air Pump\n"},
                        Case{"no_english_name", "[02] ANTLIA\n"},
                        Case{"three_blanks", "[02] ANTLIA   Air Pump\n"}}) {
    const Conversion bad = convert(c.name, c.header + "[03] APUS  Bird\n" + apus_text, 2, 3,
                                   "--lang en ");
    EXPECT_EQ(bad.exit_code, 1) << c.name;
    EXPECT_NE(bad.errors.find(".txt:1: the header of 02 must read \"ANTLIA  \""),
              std::string::npos)
        << c.name << ": " << bad.errors;
  }
  // The counts hold in English too.
  const Conversion short_apus = convert("english_short", "[02] ANTLIA  Air Pump\n[03] APUS  Bird\nline\n",
                                        2, 3, "--lang en ");
  // The fixture gives APUS a header and one line, 2 records where 4 are needed.
  EXPECT_NE(short_apus.errors.find("it must have 4"), std::string::npos) << short_apus.errors;
}

// The catalogues: (name, Dutch file, English file, the file and line named, part of the message).
struct CatalogueCase {
  // Doubles as the stem of the fixture files, so it must be unique among the catalogue cases.
  const char* name;
  std::string dutch, english;
  // The place is matched directly behind the name: "twice" and ".nl.txt:3:" must appear together
  // as "twice.nl.txt:3:".
  std::string where, message;
};

// Converts two catalogue fixtures; the exit code, the errors and the generated files.
struct CatalogueConversion {
  // Follows the same convention as Conversion: -1 when the command did not end by a normal exit.
  int exit_code;
  std::string errors, keys, data;
};

// The counterpart of convert for the catalogue mode, which takes two inputs, Dutch before English,
// and writes two files, the keys before the data.
CatalogueConversion convert_catalogues(const std::string& name, const std::string& dutch,
                                       const std::string& english) {
  static const test_support::ScratchDir scratch("hk-textconv-catalogue");
  const fs::path& dir = scratch.path;
  std::ofstream(dir / (name + ".nl.txt"), std::ios::binary) << dutch;
  std::ofstream(dir / (name + ".en.txt"), std::ios::binary) << english;
  const fs::path keys = dir / (name + "_keys.h");
  const fs::path data = dir / (name + "_data.cpp");
  const fs::path errors = dir / (name + ".err");
  const std::string command = std::string(HK_TEXTCONV) + " --catalogue " +
                              (dir / (name + ".nl.txt")).string() + " " +
                              (dir / (name + ".en.txt")).string() + " " + keys.string() + " " +
                              data.string() + " 2>" + errors.string();
  const int status = std::system(command.c_str());
  // Keys and data start empty and are filled only from files that exist, so an empty string is
  // what a refused conversion leaves.
  CatalogueConversion c{WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(errors), "", ""};
  if (fs::exists(keys)) c.keys = read_file(keys);
  if (fs::exists(data)) c.data = read_file(data);
  return c;
}

TEST(Catalogues, KeysTextsAndLinesConverted) {
  // The fixtures show the three forms of a text: plain after the equals sign, in quotes to keep
  // outer blanks, and as a block of lines that each begin with a bar. The English file has its
  // keys in another order, so texts must be matched by key, not by position.
  const CatalogueConversion c = convert_catalogues(
      "good", "# Dutch\nhello = Hallo {}\nrow = \"  veld \"\nlines =\n| een\n|\n|   drie ↑\n",
      "lines =\n| one\n| two\nhello = Hello {}\nrow = \" field\"\n");
  ASSERT_EQ(c.exit_code, 0) << c.errors;
  // The keys in the Dutch order, the texts of both languages in that order.
  EXPECT_NE(c.keys.find("  hello,\n  row,\n  lines,\n"), std::string::npos) << c.keys;
  EXPECT_NE(c.keys.find("TEXT_KEY_COUNT = 3;"), std::string::npos);
  EXPECT_NE(c.data.find("\"Hallo {}\", 8"), std::string::npos) << c.data;
  // The number after each text is its length in code page bytes, without the quotes: 2 + 4 + 1 =
  // 7.
  EXPECT_NE(c.data.find("\"  veld \", 7"), std::string::npos) << c.data;
  // One blank after the bar is dropped and the others stay, so three become two. The length is 3
  // for "een", 2 line feeds, 7 for "  drie " and 1 for the arrow: 13. Octal \030 is the arrow's
  // byte 0x18; an octal escape ends after three digits, so a digit behind it could not run into
  // it.
  EXPECT_NE(c.data.find("\"een\\012\\012  drie \\030\", 13"), std::string::npos) << c.data;
  EXPECT_NE(c.data.find("\"Hello {}\", 8"), std::string::npos) << c.data;
  EXPECT_NE(c.data.find("\"one\\012two\", 7"), std::string::npos) << c.data;
}

TEST(Catalogues, RefusedWithFileAndLine) {
  const std::string two = "a = A\nb = B\n";
  const CatalogueCase cases[] = {
      {"missing_in_english", two, "a = A\n", ".en.txt:1:", "key b is missing"},
      {"missing_in_dutch", "a = A\n", two, ".nl.txt:1:", "key b is missing"},
      {"fewer_places", "a = A {}\n", "a = A\n", ".en.txt:1:", "key a has 0 {} and 1"},
      {"outside_code_page", "a = A\n", "a = ζ\n", ".en.txt:1:", "not in code page 437"},
      {"twice", two + "a = C\n", two, ".nl.txt:3:", "key a appears a second time"},
      {"no_key", "A text\n", "", ".nl.txt:1:", "\"key = text\""},
      {"empty_block", "a =\nb = B\n", two, ".nl.txt:1:", "a text of lines has no line"},
  };
  for (const CatalogueCase& k : cases) {
    const CatalogueConversion c = convert_catalogues(k.name, k.dutch, k.english);
    EXPECT_EQ(c.exit_code, 1) << k.name;
    EXPECT_NE(c.errors.find(k.name + k.where), std::string::npos) << k.name << ": " << c.errors;
    EXPECT_NE(c.errors.find(k.message), std::string::npos) << k.name << ": " << c.errors;
    // An empty string here means that no header with keys was written, or an empty one.
    EXPECT_EQ(c.keys, "") << k.name << ": nothing is left for the build";
  }
}

// One faulty file and the complaint it must cause. The text is converted as constellations 02 to
// 03, the defaults of convert.
struct Refusal {
  const char* name;
  std::string text;
  // Begins with the colon, as the test puts the name and ".txt" in front of it.
  std::string where;   // "file:line:"
  std::string message; // part of the message
};
// Test names and failure messages show the case's name, not its bytes.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

// Adds nothing to the base class; it gives the parameterised test and its list of cases a common
// suite name.
class TextConverterRefuses : public testing::TestWithParam<Refusal> {};

TEST_P(TextConverterRefuses, WithFileAndLine) {
  const Refusal& r = GetParam();
  const Conversion c = convert(r.name, r.text);
  // Any code but 0 counts as a refusal here; the place and the message below tell whether it was
  // the right one.
  EXPECT_NE(c.exit_code, 0);
  EXPECT_NE(c.errors.find(r.name + std::string(".txt") + r.where), std::string::npos) << c.errors;
  EXPECT_NE(c.errors.find(r.message), std::string::npos) << c.errors;
  // Rests on the case names being unique, since convert only looks whether the output file exists.
  EXPECT_FALSE(c.output_written) << "no source may be left behind for the build";
}

const std::string antlia = "[02] ANTLIA  Pomp\n";
const std::string apus = "[03] APUS  Paradijsvogel\n";

INSTANTIATE_TEST_SUITE_P(
    Faults, TextConverterRefuses,
    testing::Values(
        Refusal{"outside_code_page", antlia + apus + "De sterren ζ en η\n.\n.\n", ":3:",
                "U+03B6 'ζ' is not in code page 437"},
        Refusal{"line_of_41", antlia + apus + ".\n" + std::string(41, 'x') + "\n.\n", ":4:",
                "text line of 41 characters; at most 40"},
        Refusal{"bar_line_of_41", antlia + apus + std::string(41, 'x') + "|\n.\n.\n", ":3:",
                "text line of 41 characters"},
        Refusal{"too_few_records", antlia + "\n" + apus + ".\n.\n", ":3:",
                "constellation 03 has 3 records, header included; it must have 4"},
        Refusal{"too_many_records", "[02] ANTLIA  Pomp\nextra\n" + apus + ".\n.\n.\n", ":1:",
                "constellation 02 has 2 records, header included; it must have 1"},
        Refusal{"wrong_header", antlia + "[03] APUS Paradijsvogel\n.\n.\n.\n", ":2:",
                "the header of 03 must read \"APUS  Paradijsvogel\""},
        Refusal{"out_of_order", apus + ".\n.\n.\n" + antlia, ":1:",
                "constellation 03 out of order: 02 comes next"},
        Refusal{"missing_constellation", antlia, ":1:", "constellation 03 is missing"},
        Refusal{"foreign_constellation", antlia + apus + ".\n.\n.\n[04] AQUARIUS  Waterman\n",
                ":6:", "constellation 04 does not belong in this file"},
        Refusal{"tau_for_gamma", antlia + apus + "τ Apodis\n.\n.\n", ":3:",
                "would show as gamma"},
        Refusal{"bar_outside_ursa", antlia + apus + "kort|\n.\n.\n", ":3:",
                "only the last record of 83 and of 84"},
        Refusal{"text_before_header", "tekst\n" + antlia + apus + ".\n.\n.\n", ":1:",
                "text before the first header"},
        Refusal{"broken_utf8", antlia + apus + "caf\xC3\n.\n.\n", ":3:", "not valid UTF-8"}),
    [](const testing::TestParamInfo<Refusal>& param) { return std::string(param.param.name); });

} // namespace
