// libFuzzer target: the terminal's input decoder on arbitrary bytes (see fuzz_checks.h).
#include <cstddef>
#include <cstdint>

#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  check_terminal_input(data, size);
  return 0;
}
