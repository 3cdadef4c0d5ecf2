// The constellation description store: 1203 lines of 42 characters ("NN" + 40 of text).
#pragma once
#include <cstdint>
#include <string>

constexpr int TEXT_RECORD_COUNT = 1203;

struct ConstellationTextRecord {
  std::uint8_t length; // characters in use: 42, or 41 for the two short records
  char chars[42];      // code page 437: the two digits of the constellation, then its text
};

struct ConstellationTextStore {
  ConstellationTextRecord* records; // one heap block of 1203 slots: slot n is records[n - 1]
  // While filling, the slot for the next record; once slot 1203 holds one, the number of records
  // offered (1203 after a full fill; anything beyond the last slot is dropped but counted).
  std::int16_t count;
  bool last_slot_filled;
};

extern ConstellationTextStore text_store;

// Allocation, the four fill steps of the run's language in order, then the count check (which
// ends the program when the store does not hold 1203 records).
void load_constellation_texts();
// Obtains the block (once) and empties the store: count 1, every slot blank.
void allocate_text_store();
// The four fill steps, generated from texts/constellations_*.txt at build time.
void fill_texts_01_15();
void fill_texts_16_30();
void fill_texts_31_60();
void fill_texts_61_89();
// The same from texts/en/constellations_*.txt.
void fill_texts_en_01_15();
void fill_texts_en_16_30();
void fill_texts_en_31_60();
void fill_texts_en_61_89();

void add_text_record(const char* text);
void check_text_store();
// The two leading digits of a slot's record as a number; -1 for a slot outside 1..1203 or one
// that holds no record.
int constellation_number_of(int slot);
struct LineRange {
  int first, last;
};
LineRange find_constellation_lines(int number);
// Characters 3 up to the record's length: its text without the number, trailing blanks included;
// empty for a slot outside 1..1203.
std::string record_text(int slot);
