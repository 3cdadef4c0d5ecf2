// KEYS that begin with "--" (two minus signs typed into a field) reach the program after a lone
// "--", which ends the options; without it they read as an unknown option.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/replay/replay.h"

namespace {

constexpr int BAD_ARGUMENTS = 2;

TEST(KeysAfterEndOfOptions, BeginningWithTwoMinusSignsReachTheProgram) {
  const ReplayOutcome o = replay_run({"--program", "help", "--", "--{Esc}"});
  EXPECT_EQ(o.exit_code, 0) << o.message;
  EXPECT_EQ(o.message, "exit=0 bells=0 keys_left=0");
}

TEST(KeysAfterEndOfOptions, OptionNamesAfterTheEndAreKeys) {
  const ReplayOutcome o = replay_run({"--program", "help", "--", "--display{Esc}x"});
  EXPECT_EQ(o.exit_code, 0) << o.message;
  EXPECT_EQ(o.keys_left, 1);
}

TEST(KeysAfterEndOfOptions, TrailingEndMeansNoKeys) {
  const ReplayOutcome o = replay_run({"--program", "help", "--"});
  EXPECT_EQ(o.message, "exit=3 bells=0 keys_left=0");
}

struct Refused {
  const char* what;
  std::vector<std::string> args;
};

void PrintTo(const Refused& r, std::ostream* os) { *os << r.what; }

class KeysAfterEndOfOptionsRefused : public ::testing::TestWithParam<Refused> {};

TEST_P(KeysAfterEndOfOptionsRefused, WhenThereAreTwoKeysArguments) {
  const ReplayOutcome o = replay_run(GetParam().args);
  EXPECT_EQ(o.exit_code, BAD_ARGUMENTS);
  EXPECT_NE(o.message.find("more than one KEYS argument"), std::string::npos) << o.message;
}

INSTANTIATE_TEST_SUITE_P(Table, KeysAfterEndOfOptionsRefused,
                         ::testing::Values(Refused{"two after the end", {"--", "ab", "cd"}},
                                           Refused{"one before and one after", {"ab", "--", "cd"}}));

TEST(KeysWithoutEndOfOptions, BeginningWithTwoMinusSignsAreAnUnknownOption) {
  const ReplayOutcome o = replay_run({"--program", "help", "--{Esc}"});
  EXPECT_EQ(o.exit_code, BAD_ARGUMENTS);
}

} // namespace
