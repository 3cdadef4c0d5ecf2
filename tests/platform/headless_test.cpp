// The headless backend: keys fed only when the program asks, idle tests, the end of the keys, the
// bells.
#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/backends/headless.h"
#include "platform/keyboard.h"
#include "replay/script_run.h"

namespace {

using script_run::run;

// ---- Keys on demand --------------------------------------------------------------------------

TEST(Feeding, IdleTestsFindNothingThenTheKeyArrives) {
  int empty_tests = 0;
  int key = 0;
  EXPECT_EQ(run("{idle 2}a", [&] {
              while (!pc::keypressed()) ++empty_tests;
              key = pc::readkey();
              // The script is used up by now, so this test ends the run, which is where "keys ran
              // out" comes from.
              pc::keypressed();
            }),
            "keys ran out");
  EXPECT_EQ(empty_tests, 2);
  EXPECT_EQ(key, 'a');
}

TEST(Feeding, BlockingReadSkipsIdleItems) {
  std::string read;
  // A blocking read steps over the idle items before its key, however many stand in a row.
  EXPECT_EQ(run("{idle 5}b{idle 1}{idle 2}c", [&] {
              read += static_cast<char>(pc::readkey());
              read += static_cast<char>(pc::readkey());
              pc::exit_program(0);
            }),
            "exit 0");
  EXPECT_EQ(read, "bc");
  EXPECT_EQ(pc::headless_result().keys_left, 0);
}

TEST(Feeding, KeysAreFedOneAtATimeSoNoneIsDroppedBehindASlowProgram) {
  std::string read;
  EXPECT_EQ(run(std::string(40, 'k'), [&] {
              // Forty keys are more than the buffer holds, yet all arrive, because each is fed
              // only when asked for. The forty-first read ends the endless loop.
              for (;;) read += static_cast<char>(pc::readkey());
            }),
            "keys ran out");
  EXPECT_EQ(read.size(), 40u);
}

TEST(Feeding, KeysLeftCountsKeysNeverRead) {
  EXPECT_EQ(run("abc{F1}", [] {
              pc::readkey();
              pc::exit_program(0);
            }),
            "exit 0");
  // Four keys less the one read leaves 3; F1 counts as one key although readkey would deliver it
  // in two parts.
  EXPECT_EQ(pc::headless_result().keys_left, 3);
  // A key that a test moved into the buffer but nobody read is still left.
  run("ab", [] {
    EXPECT_TRUE(pc::keypressed());
    pc::exit_program(0);
  });
  EXPECT_EQ(pc::headless_result().keys_left, 2);
}

TEST(Feeding, ExtendedKeyFromTheScript) {
  std::vector<int> codes;
  run("{S-Tab}", [&] {
    codes.push_back(pc::readkey());
    codes.push_back(pc::readkey());
    // This read finds no key and ends the run before its push_back happens, so codes keeps two
    // entries.
    codes.push_back(pc::readkey());
  });
  EXPECT_EQ(codes, (std::vector<int>{0, 15}));
}

TEST(Feeding, EmptyScriptEndsTheFirstWaitAndTheFirstTest) {
  EXPECT_EQ(run("", [] { pc::readkey(); }), "keys ran out");
  EXPECT_EQ(run("", [] { pc::keypressed(); }), "keys ran out");
}

TEST(Feeding, BellsAreCounted) {
  run("", [] {
    pc::write("\a\a");
    pc::bell();
  });
  // Two bells come from the written string and one from the direct call.
  EXPECT_EQ(pc::headless_result().bells, 3);
}

} // namespace
