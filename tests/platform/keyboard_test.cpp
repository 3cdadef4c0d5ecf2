// The key buffer: 15 keys of type-ahead, extended keys as 0 and the scan code, what happens
// when no backend can deliver a key, and whole key presses as the programs read them.
#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/keyboard.h"

namespace {

// The default backend: no keys ever arrive, a blocking read ends the program.
class KeyBuffer : public ::testing::Test {
protected:
  // The keyboard state is shared by all tests in the program, so it is cleared both before and
  // after each one.
  void SetUp() override {
    pc::install_backend(nullptr);
    pc::reset_keyboard();
  }
  void TearDown() override { pc::reset_keyboard(); }
};

TEST_F(KeyBuffer, HoldsFifteenKeysAndDropsTheRest) {
  for (int i = 0; i < pc::TYPE_AHEAD; ++i) EXPECT_TRUE(pc::push_key({static_cast<std::uint8_t>('a' + i), 0}));
  // The buffer already holds 'a' to 'o', so the new key is refused and the older ones stay as they
  // are.
  EXPECT_FALSE(pc::push_key({'z', 0}));
  EXPECT_EQ(pc::keys_waiting(), 15);
  for (int i = 0; i < pc::TYPE_AHEAD; ++i) EXPECT_EQ(pc::readkey(), 'a' + i);
  EXPECT_TRUE(pc::key_buffer_empty());
  EXPECT_FALSE(pc::keypressed());
}

TEST_F(KeyBuffer, KeepsItsOrderAcrossTheWrap) {
  for (int i = 0; i < 10; ++i) pc::push_key({static_cast<std::uint8_t>('0' + i), 0});
  for (int i = 0; i < 5; ++i) EXPECT_EQ(pc::readkey(), '0' + i);
  // Five keys are still waiting, which leaves room for ten: 'a' to 'j' fit and 'k' is dropped.
  // Fifteen places cannot take these twenty accepted keys without reusing the first ones.
  for (int i = 0; i < 11; ++i) pc::push_key({static_cast<std::uint8_t>('a' + i), 0});
  std::string read;
  while (!pc::key_buffer_empty()) read += static_cast<char>(pc::readkey());
  EXPECT_EQ(read, "56789abcdefghij") << "the eleventh key found the buffer full";
}

TEST_F(KeyBuffer, ExtendedKeyIsZeroThenTheScanCode) {
  pc::push_key({0, pc::scan::F1});
  pc::push_key({'x', 0});
  EXPECT_TRUE(pc::keypressed());
  EXPECT_EQ(pc::readkey(), 0);
  // Reading the 0 has taken the key out of its first stage only, so keypressed must also report a
  // scan code that is still owed.
  EXPECT_TRUE(pc::keypressed()) << "the second half is waiting";
  EXPECT_EQ(pc::readkey(), pc::scan::F1);
  EXPECT_EQ(pc::readkey(), 'x');
  EXPECT_FALSE(pc::keypressed());
}

TEST_F(KeyBuffer, ScanCodeOfACharacterKeyIsIgnored) {
  // A nonzero character makes this a character key, so 77 must not turn up as a second read.
  pc::push_key({'q', 77});
  EXPECT_EQ(pc::readkey(), 'q');
  EXPECT_FALSE(pc::keypressed());
}

TEST_F(KeyBuffer, BlockingReadWithoutABackendEndsTheProgram) {
  try {
    pc::readkey();
    // Reached only if readkey comes back, since ending the program is done by throwing
    // ProgramExit.
    FAIL() << "readkey returned";
  } catch (const pc::ProgramExit& e) {
    EXPECT_EQ(e.code, 1);
  }
}

TEST_F(KeyBuffer, ResetEmptiesTheBufferAndThePendingHalf) {
  pc::push_key({0, pc::scan::Up});
  pc::push_key({'a', 0});
  // This leaves the scan code of Up pending and 'a' in the buffer, so the reset has two separate
  // things to clear.
  EXPECT_EQ(pc::readkey(), 0);
  pc::reset_keyboard();
  EXPECT_FALSE(pc::keypressed());
  EXPECT_TRUE(pc::key_buffer_empty());
}

struct KeyCodeCase {
  const char* name;
  pc::Key key;
  int code;
};

// GoogleTest finds this overload by argument type and prints the case name in messages instead of
// the raw bytes of the struct.
void PrintTo(const KeyCodeCase& c, std::ostream* os) { *os << c.name; }

class KeyCodes : public ::testing::TestWithParam<KeyCodeCase> {
protected:
  void SetUp() override {
    pc::install_backend(nullptr);
    pc::reset_keyboard();
  }
  void TearDown() override { pc::reset_keyboard(); }
};

// One read takes the whole press: the next key is read whole after it.
TEST_P(KeyCodes, OneReadTakesTheWholePress) {
  pc::push_key(GetParam().key);
  // A scan code left behind by the first read_key would show up in place of this 'z'.
  pc::push_key({'z', 0});
  EXPECT_EQ(pc::read_key(), GetParam().code);
  EXPECT_EQ(pc::read_key(), 'z');
  EXPECT_FALSE(pc::keypressed());
}

// A character key gives its own value, and an extended key gives 128 plus its scan code: Shift-Tab
// has scan code 15, so 143, and the highest is 128 + 255 = 383. The case names become part of the
// test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyCodes,
    ::testing::Values(KeyCodeCase{"Letter", {'a', 0}, 'a'},
                      KeyCodeCase{"CharacterWithAStrayScanCode", {'q', 77}, 'q'},
                      KeyCodeCase{"HighestCharacter", {0xFF, 0}, 255},
                      KeyCodeCase{"F1", {0, pc::scan::F1}, pc::key::F1},
                      KeyCodeCase{"ShiftTab", {0, pc::scan::ShiftTab}, 143},
                      KeyCodeCase{"Del", {0, pc::scan::Del}, 211},
                      KeyCodeCase{"ScanCodeZero", {0, 0}, 128},
                      KeyCodeCase{"HighestScanCode", {0, 0xFF}, 383}),
    [](const ::testing::TestParamInfo<KeyCodeCase>& p) { return std::string(p.param.name); });

} // namespace
