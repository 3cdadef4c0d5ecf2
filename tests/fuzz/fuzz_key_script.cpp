// libFuzzer target: the replay tool's key-script parser on arbitrary bytes (see fuzz_checks.h).
#include <cstddef>
#include <cstdint>

#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  check_key_script(data, size);
  return 0;
}
