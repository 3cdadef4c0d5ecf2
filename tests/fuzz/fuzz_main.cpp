// libFuzzer target: hemelkam-main on the headless backend, from arbitrary bytes (see fuzz_input.h).
#include <cstddef>
#include <cstdint>

#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_run(data, size, "main");
  return 0;
}
