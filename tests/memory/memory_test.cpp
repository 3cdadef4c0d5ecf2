// Long sessions hold the memory of short ones: 100,000 cursor steps, 10,000 drawings and 1,000
// lookups with panels in one run of hemelkam-main leave the heap exactly where a run of the first
// few left it, in bytes and in blocks.
#include <gtest/gtest.h>

#include <string>

#include "shared/records.h"
#include "support/displays.h"
#include "support/heap_count.h"
#include "support/screen.h"
#include "tools/replay/replay.h"

namespace {

constexpr int PATTERNS = 1000;      // each: 10 drawings, 100 cursor steps, 1 lookup with a panel
constexpr int WARM_UP_PATTERNS = 4; // one of each kind of walk and lookup

// Ten drawings; fifty cursor steps in one direction (into the edge of the picture for most of
// them), a lookup with its name or info panel, fifty steps back. The four kinds of pattern walk
// left, right, up and down and close their panels with Esc, Del and Ins, or Esc after the name.
std::string pattern(int k) {
  static const char* const OUT[4] = {"{Left}", "{Right}", "{Up}", "{Down}"};
  static const char* const BACK[4] = {"{Right}", "{Left}", "{Down}", "{Up}"};
  static const char* const LOOKUP[4] = {"{F2}{F3}{F4}{Esc}", "fh{Del}x{Ins}", "Fg{Esc}",
                                        "{F2}H{Esc}"};
  return repeat("{F1}", 10) + repeat(OUT[k % 4], 50) + LOOKUP[k % 4] + repeat(BACK[k % 4], 50);
}

std::string session(const char* driver_key, int patterns) {
  std::string keys = std::string(driver_key) + "x";
  for (int k = 0; k < patterns; ++k) keys += pattern(k);
  return keys;
}

class LongSession : public ::testing::TestWithParam<Display> {
protected:
  // The heap after a run that ends when its keys run out (in the cursor step after the walk back),
  // with the script's own memory already given back.
  HeapCount heap_after(int patterns) {
    const Display& d = GetParam();
    {
      const ReplayOutcome o = replay_run({"--program", "main", "--display", d.adapter, "--clock",
                                          "2000-01-01T22:00", session(d.driver_key, patterns)});
      EXPECT_EQ(o.exit_code, KEYS_RAN_OUT) << o.message;
      EXPECT_EQ(o.keys_left, 0);
    }
    return live_heap();
  }
};

TEST_P(LongSession, HoldsTheHeapOfTheFirstFewStepsDrawingsAndLookups) {
  const HeapCount warm_up = heap_after(WARM_UP_PATTERNS);
  const HeapCount long_run = heap_after(PATTERNS);
  if (GetParam().two_pages) {
    EXPECT_EQ(geometry.page_counter, 10 * PATTERNS);
  }
  const HeapCount warm_up_again = heap_after(WARM_UP_PATTERNS);
  EXPECT_EQ(long_run.bytes, warm_up.bytes);
  EXPECT_EQ(long_run.blocks, warm_up.blocks);
  EXPECT_EQ(warm_up_again.bytes, warm_up.bytes);
  EXPECT_EQ(warm_up_again.blocks, warm_up.blocks);
}

INSTANTIATE_TEST_SUITE_P(Displays, LongSession,
                         ::testing::Values(VGA480, EGA350, HERC348),
                         [](const ::testing::TestParamInfo<Display>& p) { return std::string(p.param.name); });

} // namespace
