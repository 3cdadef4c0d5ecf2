// The text store filled with the built-in texts, and with fixtures built from them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend.h"
#include "support/console_cells.h"
#include "texts/language.h"
#include "texts/text_store.h"

namespace {

std::string padded(const std::string& text) { return text + std::string(40 - text.size(), ' '); }

// The records of the built-in store, as the fill functions hand them over.
std::vector<std::string> built_in_records() {
  load_constellation_texts();
  std::vector<std::string> records;
  for (int slot = 1; slot <= TEXT_RECORD_COUNT; ++slot) {
    const ConstellationTextRecord& r = text_store.records[slot - 1];
    records.emplace_back(r.chars, r.length);
  }
  return records;
}

// The message of the last failed count check.
std::string exit_message;

// Fills the store from a fixture and runs the count check; returns the exit code, or -1 when the
// check let the program go on.
int fill_and_check(const std::vector<std::string>& records) {
  allocate_text_store();
  for (const std::string& record : records) add_text_record(record.c_str());
  exit_message.clear();
  try {
    check_text_store();
  } catch (const pc::ProgramExit& exit) {
    exit_message = exit.message;
    return exit.code;
  }
  return -1;
}

TEST(ConstellationLines, FoundByNumber) {
  load_constellation_texts();
  struct Case {
    int number, first, last;
  };
  const Case cases[] = {
      {1, 1, 22},       // ANDROMEDA, the first and one of the longest
      {2, 23, 23},      // ANTLIA: its header only
      {65, 911, 911},   // PICTOR: header only
      {89, 1201, 1203}, // ARGO, the last three slots
      {0, 0, 0},        // no record carries 00
      {90, 0, 0},       // nor anything above 89
      {-5, 0, 0},
  };
  for (const Case& c : cases) {
    const LineRange range = find_constellation_lines(c.number);
    EXPECT_EQ(range.first, c.first) << "constellation " << c.number;
    EXPECT_EQ(range.last, c.last) << "constellation " << c.number;
  }
}

TEST(ConstellationLines, EveryConstellationIsOneUnbrokenRunInOrder) {
  load_constellation_texts();
  int next_slot = 1;
  for (int number = 1; number <= 89; ++number) {
    const LineRange range = find_constellation_lines(number);
    ASSERT_EQ(range.first, next_slot) << "constellation " << number;
    ASSERT_LE(range.last - range.first + 1, 22) << "constellation " << number;
    for (int slot = range.first; slot <= range.last; ++slot)
      ASSERT_EQ(constellation_number_of(slot), number) << "slot " << slot;
    next_slot = range.last + 1;
  }
  EXPECT_EQ(next_slot, TEXT_RECORD_COUNT + 1);
}

// A number on more than 22 consecutive slots: the scan stops once the range spans 23 slots.
TEST(ConstellationLines, ScanStopsAfterTwentyThreeSlots) {
  std::vector<std::string> records(TEXT_RECORD_COUNT, "01" + padded("x"));
  records[1202] = "02" + padded("y");
  ASSERT_EQ(fill_and_check(records), -1);
  EXPECT_EQ(find_constellation_lines(1).first, 1);
  EXPECT_EQ(find_constellation_lines(1).last, 23);
  EXPECT_EQ(find_constellation_lines(2).first, 1203);
  EXPECT_EQ(find_constellation_lines(2).last, 1203);
}

TEST(RecordText, HeadersAndTheTwoShortRecords) {
  load_constellation_texts();
  EXPECT_EQ(record_text(1), padded("ANDROMEDA Andromeda (Geketende Vrouw)"));
  EXPECT_EQ(record_text(23), padded("ANTLIA  Pomp"));
  // PICTOR's header begins with a blank.
  const int pictor = find_constellation_lines(65).first;
  EXPECT_EQ(record_text(pictor), " PICTOR  Schildersezel                  ");
  EXPECT_EQ(record_text(pictor).size(), 40u);
  EXPECT_EQ(record_text(find_constellation_lines(79).first), padded(" TELESCOPIUM  Verrekijker"));
  EXPECT_EQ(record_text(find_constellation_lines(44).first), padded("INDUS  Indi\x89r"));
  EXPECT_EQ(record_text(1201), padded("ARGO  Schip"));

  // The last records of URSA MAJOR and URSA MINOR hold 41 characters: 39 of text, no padding.
  for (int number : {83, 84}) {
    const int last = find_constellation_lines(number).last;
    EXPECT_EQ(text_store.records[last - 1].length, 41) << "constellation " << number;
    EXPECT_EQ(record_text(last).size(), 39u) << "constellation " << number;
  }
  // Every other record is 42 characters long.
  int short_records = 0;
  for (int slot = 1; slot <= TEXT_RECORD_COUNT; ++slot)
    if (text_store.records[slot - 1].length != 42) ++short_records;
  EXPECT_EQ(short_records, 2);
}

TEST(RecordText, SlotsOutsideTheStoreGiveNothing) {
  load_constellation_texts();
  EXPECT_EQ(record_text(0), "");
  EXPECT_EQ(record_text(TEXT_RECORD_COUNT + 1), "");
  EXPECT_EQ(constellation_number_of(0), -1);
  EXPECT_EQ(constellation_number_of(TEXT_RECORD_COUNT + 1), -1);
}

TEST(AddTextRecord, CutsATextAtFortyTwoCharacters) {
  allocate_text_store();
  add_text_record(("07" + std::string(45, 'a')).c_str());
  EXPECT_EQ(text_store.records[0].length, 42);
  EXPECT_EQ(record_text(1), std::string(40, 'a'));
  EXPECT_EQ(text_store.count, 2);
}

TEST(CountCheck, TheBuiltInStorePasses) {
  fresh_console();
  const std::uint32_t serial = pc::console_view().serial;
  ASSERT_EQ(fill_and_check(built_in_records()), -1);
  EXPECT_EQ(text_store.count, TEXT_RECORD_COUNT);
  EXPECT_EQ(pc::console_view().serial, serial) << "the check wrote to the console";
}

// One record left out anywhere: "1202 1203" in yellow, nine characters, then the end of the
// program with exit code 1.
TEST(CountCheck, OneRecordMissingEndsTheProgram) {
  const std::vector<std::string> full = built_in_records();
  for (int missing : {0, 600, 1202}) {
    std::vector<std::string> records = full;
    records.erase(records.begin() + missing);
    fresh_console();
    EXPECT_EQ(fill_and_check(records), 1) << "record " << missing + 1 << " left out";
    EXPECT_EQ(row_text(1, 1, 10), "1202 1203 ");
    EXPECT_EQ(exit_message, "1202 1203") << "the message the entry repeats on standard error";
    for (int column = 1; column <= 9; ++column) EXPECT_EQ(colour_at(column, 1), 14);
    EXPECT_EQ(pc::console_view().cursor_column, 10);
    EXPECT_EQ(pc::console_view().cursor_row, 1);
    EXPECT_EQ(row_trimmed(2), "");
  }
}

// A record beyond the last slot is dropped, and still fails the check.
TEST(CountCheck, ARecordTooManyIsDroppedAndEndsTheProgram) {
  std::vector<std::string> records = built_in_records();
  records.push_back("89" + padded("een te veel"));
  fresh_console();
  EXPECT_EQ(fill_and_check(records), 1);
  EXPECT_EQ(row_trimmed(1), "1204 1203");
  EXPECT_EQ(std::string(text_store.records[1202].chars, 42), records[1202]);
}

TEST(CountCheck, AnEmptyStoreEndsTheProgram) {
  fresh_console();
  EXPECT_EQ(fill_and_check({}), 1);
  EXPECT_EQ(row_trimmed(1), "0 1203");
}

// The English store: each constellation in the same slots as in Dutch, its header the same Latin
// name followed by two blanks and the English name, the two short records short again, and the
// text its own (not the Dutch one copied).
TEST(EnglishTexts, SameSlotsHeadersByTheLatinNameAndTheirOwnText) {
  text_language = Language::Dutch;
  const std::vector<std::string> dutch = built_in_records();
  std::vector<LineRange> dutch_ranges;
  for (int number = 1; number <= 89; ++number)
    dutch_ranges.push_back(find_constellation_lines(number));
  text_language = Language::English;
  const std::vector<std::string> english = built_in_records();
  const int offered = text_store.count;
  text_language = Language::Dutch;
  ASSERT_EQ(offered, TEXT_RECORD_COUNT);
  int same_text = 0;
  for (int number = 1; number <= 89; ++number) {
    const LineRange range = dutch_ranges[static_cast<std::size_t>(number - 1)];
    const std::string& header = english[static_cast<std::size_t>(range.first - 1)];
    const std::string dutch_header = dutch[static_cast<std::size_t>(range.first - 1)];
    const std::size_t latin_start = dutch_header.find_first_not_of(' ', 2);
    const std::size_t latin_end = number == 1 ? dutch_header.find(' ', latin_start)
                                              : dutch_header.find("  ", latin_start);
    const std::string latin = dutch_header.substr(latin_start, latin_end - latin_start);
    EXPECT_EQ(header.substr(0, 2 + latin.size() + 2), header.substr(0, 2) + latin + "  ")
        << "header of " << number;
    EXPECT_NE(header[2 + latin.size() + 2], ' ') << "header of " << number;
    for (int slot = range.first; slot <= range.last; ++slot) {
      const std::string& record = english[static_cast<std::size_t>(slot - 1)];
      EXPECT_EQ(record.substr(0, 2), dutch[static_cast<std::size_t>(slot - 1)].substr(0, 2));
      EXPECT_EQ(record.size(), dutch[static_cast<std::size_t>(slot - 1)].size()) << "slot " << slot;
      if (slot != range.first && record == dutch[static_cast<std::size_t>(slot - 1)] &&
          record.find_first_not_of(' ', 2) != std::string::npos)
        ++same_text;
    }
  }
  EXPECT_EQ(same_text, 0);
}

} // namespace
