// The constellation description store: filled once at start-up, read by the constellation
// panels for the rest of the run.
#include "texts/text_store.h"

#include <cstdio>
#include <cstring>

#include "platform/backend.h"
#include "platform/console.h"
#include "texts/language.h"

ConstellationTextStore text_store;

namespace {

constexpr int RECORD_CHARS = 42; // "NN" + 40 characters of text
constexpr int PANEL_SCAN_LIMIT = 21; // a lookup stops once last - first exceeds this

bool slot_in_range(int slot) { return slot >= 1 && slot <= TEXT_RECORD_COUNT; }

// The number of records the fill offered: count is the next free slot until the last slot is
// filled, and from then on the number itself.
int records_offered() {
  if (text_store.last_slot_filled) return text_store.count;
  return text_store.count > 0 ? text_store.count - 1 : 0;
}

} // namespace

void allocate_text_store() {
  // The block lives until the end of the run; a second start (in tests) reuses it.
  if (text_store.records == nullptr)
    text_store.records = new ConstellationTextRecord[TEXT_RECORD_COUNT];
  for (int i = 0; i < TEXT_RECORD_COUNT; ++i) {
    text_store.records[i].length = 0;
    std::memset(text_store.records[i].chars, ' ', sizeof text_store.records[i].chars);
  }
  text_store.count = 1;
  text_store.last_slot_filled = false;
}

// The English texts have the same records per constellation, so the same slots and the same check.
void load_constellation_texts() {
  allocate_text_store();
  if (text_language == Language::English) {
    fill_texts_en_01_15();
    fill_texts_en_16_30();
    fill_texts_en_31_60();
    fill_texts_en_61_89();
  } else {
    fill_texts_01_15();
    fill_texts_16_30();
    fill_texts_31_60();
    fill_texts_61_89();
  }
  check_text_store();
}

// Copies the text (at most 42 characters) into slot count and moves count on, except after the
// last slot: count stays 1203 there, so that a full store reports 1203 records. A record offered
// after the last slot is dropped, and count moves on so that the check still sees too many.
void add_text_record(const char* text) {
  if (text_store.records == nullptr || text_store.count < 1) return;
  if (text_store.count >= TEXT_RECORD_COUNT && text_store.last_slot_filled) {
    if (text_store.count < INT16_MAX) ++text_store.count;
    return;
  }
  ConstellationTextRecord& record = text_store.records[text_store.count - 1];
  std::size_t length = 0;
  while (length < RECORD_CHARS && text[length] != '\0') ++length;
  std::memcpy(record.chars, text, length);
  record.length = static_cast<std::uint8_t>(length);
  if (text_store.count < TEXT_RECORD_COUNT)
    ++text_store.count;
  else
    text_store.last_slot_filled = true;
}

// A store without exactly 1203 records ends the program before anything is shown: in yellow, the
// number of records and, right-aligned in five characters, the number it should be. This is a
// failure, so the exit code is 1.
void check_text_store() {
  const int offered = records_offered();
  if (offered == TEXT_RECORD_COUNT) return;
  char message[16];
  std::snprintf(message, sizeof message, "%d%5d", offered, TEXT_RECORD_COUNT);
  pc::textcolor(14);
  pc::write(message);
  pc::exit_program(1, message);
}

int constellation_number_of(int slot) {
  if (!slot_in_range(slot) || text_store.records == nullptr) return -1;
  const ConstellationTextRecord& record = text_store.records[slot - 1];
  if (record.length < 2) return -1;
  return (static_cast<unsigned char>(record.chars[0]) - 48) * 10 +
         (static_cast<unsigned char>(record.chars[1]) - 48);
}

// Scans every slot (not just the ones before count); stops early once the range grows past 23
// slots, more than any constellation has.
LineRange find_constellation_lines(int number) {
  LineRange range{0, 0};
  bool found = false;
  for (int slot = 1; slot <= TEXT_RECORD_COUNT; ++slot) {
    if (constellation_number_of(slot) == number) {
      range.last = slot;
      if (!found) {
        range.first = slot;
        found = true;
      }
    }
    if (range.first + PANEL_SCAN_LIMIT < range.last) break;
  }
  return range;
}

std::string record_text(int slot) {
  if (!slot_in_range(slot) || text_store.records == nullptr) return {};
  const ConstellationTextRecord& record = text_store.records[slot - 1];
  if (record.length <= 2) return {};
  return std::string(record.chars + 2, record.length - 2u);
}
