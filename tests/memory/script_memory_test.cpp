// A long key script is held once, in eight bytes a step: the replay tool's text of a million keys
// costs the run about nine bytes a key at its highest, the text and the steps, not the copies of
// them it once made (some 95 bytes a key).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/heap_count.h"
#include "tools/replay/replay.h"

namespace {

constexpr long long KEYS = 1'000'000;

class LongScript : public ::testing::TestWithParam<bool> {};

// From the command line and from a keys file: the viewer ends at its first key, Esc, so the run
// holds the whole script unread until its end.
TEST_P(LongScript, IsHeldOnceInAboutNineBytesAKey) {
  const bool from_file = GetParam();
  const std::string keys = "{Esc}" + std::string(KEYS, 'x');
  // A name of this process's own: the suites of other build folders may run at the same time.
  const std::string file = (std::filesystem::path(::testing::TempDir()) /
                            ("hk-long-script-" + std::to_string(getpid()))).string();
  if (from_file) std::ofstream(file, std::ios::binary) << keys;
  // A first run for whatever the programs set up once.
  ASSERT_EQ(replay_run({"--program", "help", "{Esc}"}).exit_code, 0);

  std::vector<std::string> args = {"--program", "help"};
  if (from_file) {
    args.push_back("--keys-file");
    args.push_back(file);
  } else {
    args.push_back(keys);
  }
  const long long before = live_heap_bytes();
  restart_heap_peak();
  const ReplayOutcome o = replay_run(args);
  const long long peak = heap_peak_bytes() - before;
  ASSERT_EQ(o.exit_code, 0) << o.message;
  EXPECT_EQ(o.keys_left, KEYS);
  EXPECT_LT(peak, 10 * KEYS) << peak / KEYS << " bytes a key";
  if (from_file) std::filesystem::remove(file);
}

INSTANTIATE_TEST_SUITE_P(Sources, LongScript, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) {
                           return std::string(p.param ? "KeysFile" : "CommandLine");
                         });

} // namespace
