// Turns the bytes of one fuzzer input into the command line of a replay run: the simulated
// adapter, the PC clock, its step and a bounded key stream with idle gaps.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Layout of an input:
//   byte 0      bits 0-2 (FUZZ_ADAPTER_BITS): the adapter: the rows of platform/display_modes.h in
//               their order, then none; for the help program bits 3-5 choose the printer, modulo 5: none,
//               /dev/null, a full device (/dev/full), a FIFO without a reader, a spooler that
//               refuses every job; for the planetarium bit 3 is --precise and bits 4-5 choose
//               --longitude: none (5), -180, 180, -73.5
//   bytes 1-2   the clock's year (big-endian, modulo 10000)
//   bytes 3-6   month, day, hour and minute, each wrapped into its range
//   byte 7      the clock step, an index into a table of seconds (0, 1, 59, 60, ..., -86400)
//   then keys, one or two bytes each (at most FUZZ_MAX_KEYS):
//     0x20-0x7E  that character ("{" included)
//     0x01-0x1F, 0x7F, 0xC0-0xFF  the code page 437 character of that byte
//     0x80-0x9D  a key without a character: F1..F10, Tab, S-Tab, Enter, Esc, BS, Space, the
//                arrows, Home, End, PgUp, PgDn, Ins, Del (the arrows again from 0x9A)
//     0x9E, 0x9F a click, a double click, on the pixel of the next two bytes: x = 3 * the first,
//                y = 2 * the second (beyond every page's edge at the top of their ranges)
//     0xA0-0xBF  {idle N}, N = 1..32: so many tests for a waiting key find none
//     0x00       the next byte, whatever it is, as a character (0x80-0xBF reach the keys here)
// Missing header and click bytes count as 0. The stream ends with the input, so every run ends.
constexpr std::size_t FUZZ_HEADER = 8;
// The adapter's bits of byte 0; its values beyond the display modes' rows mean none.
constexpr int FUZZ_ADAPTER_BITS = 3;
constexpr int FUZZ_ADAPTER_FIELD = 1 << FUZZ_ADAPTER_BITS;
constexpr int FUZZ_MAX_KEYS = 300;

// The replay key text of the stream that starts after the header.
std::string fuzz_key_text(const std::uint8_t* data, std::size_t size);

// The arguments of replay_run for the given program ("main" or "help").
std::vector<std::string> fuzz_arguments(const std::uint8_t* data, std::size_t size,
                                        const char* program);

// Runs one input through replay_run; aborts when the run's outcome is impossible (bad arguments
// from the decoder, an exit code neither program gives, a negative count).
void fuzz_run(const std::uint8_t* data, std::size_t size, const char* program);
