// The constellation description store: 1203 lines of 42 characters ("NN" + 40 of text).
#pragma once
#include <cstdint>
#include <string>

constexpr int TEXT_RECORD_COUNT = 1203;

struct ConstellationTextRecord {
  std::uint8_t length;
  char chars[42]; // code page 437
};

struct ConstellationTextStore {
  ConstellationTextRecord* records; // slots 1..1203 (records[0] unused)
  std::int16_t count;
};

extern ConstellationTextStore text_store;

void load_constellation_texts();
void add_text_record(const char* text);
void check_text_store();
int constellation_number_of(int slot);
struct LineRange {
  int first, last;
};
LineRange find_constellation_lines(int number);
std::string record_text(int slot);
