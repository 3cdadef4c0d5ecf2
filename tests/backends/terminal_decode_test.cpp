// The terminal's key decoding: every sequence of xterm, VT220, rxvt and the Linux console that
// stands for a key, with and without modifiers, the Esc key's wait, UTF-8 and the control bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backends/terminal.h"
#include "platform/keyboard.h"

namespace {

using pc::Key;
namespace scan = pc::scan;

Key ext(std::uint8_t s) { return {0, s}; }
Key chr(std::uint8_t c) { return {c, 0}; }

// Keys as text for readable failures: "c65" for a character, "x72" for an extended key.
std::string show(const std::vector<Key>& keys) {
  std::string out;
  for (const Key& k : keys) {
    if (!out.empty()) out += ' ';
    out += k.ch ? "c" + std::to_string(k.ch) : "x" + std::to_string(k.scan);
  }
  return out;
}

std::string decode(std::string_view bytes, bool at_end = false) {
  return show(pc::terminal_decode(bytes, at_end).keys);
}

struct SequenceCase {
  const char* bytes;
  Key key;
};

// The bytes as a name: printable characters as they are, Esc as "ESC", the rest in hex.
void PrintTo(const SequenceCase& c, std::ostream* os) {
  static const char digits[] = "0123456789ABCDEF";
  for (const char* p = c.bytes; *p; ++p) {
    const auto b = static_cast<unsigned char>(*p);
    if (b == 0x1B) {
      *os << "ESC";
    } else if (b > 0x20 && b < 0x7F) {
      *os << static_cast<char>(b);
    } else {
      *os << "0x" << digits[b >> 4] << digits[b & 15];
    }
  }
}

class KeySequences : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(KeySequences, DecodeToTheirKeyAndConsumeEveryByte) {
  const SequenceCase& c = GetParam();
  const pc::TerminalDecoded d = pc::terminal_decode(c.bytes, false);
  EXPECT_EQ(show(d.keys), show({c.key})) << ::testing::PrintToString(std::string(c.bytes));
  EXPECT_EQ(d.used, std::string(c.bytes).size());
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, KeySequences,
    ::testing::Values(
        // Cursor keys, normal and application mode.
        SequenceCase{"\x1b[A", ext(scan::Up)}, SequenceCase{"\x1b[B", ext(scan::Down)},
        SequenceCase{"\x1b[C", ext(scan::Right)}, SequenceCase{"\x1b[D", ext(scan::Left)},
        SequenceCase{"\x1bOA", ext(scan::Up)}, SequenceCase{"\x1bOB", ext(scan::Down)},
        SequenceCase{"\x1bOC", ext(scan::Right)}, SequenceCase{"\x1bOD", ext(scan::Left)},
        // Home and End: xterm, application mode, VT220, rxvt.
        SequenceCase{"\x1b[H", ext(scan::Home)}, SequenceCase{"\x1b[F", ext(scan::End)},
        SequenceCase{"\x1bOH", ext(scan::Home)}, SequenceCase{"\x1bOF", ext(scan::End)},
        SequenceCase{"\x1b[1~", ext(scan::Home)}, SequenceCase{"\x1b[4~", ext(scan::End)},
        SequenceCase{"\x1b[7~", ext(scan::Home)}, SequenceCase{"\x1b[8~", ext(scan::End)},
        SequenceCase{"\x1b[2~", ext(scan::Ins)}, SequenceCase{"\x1b[3~", ext(scan::Del)},
        SequenceCase{"\x1b[5~", ext(scan::PgUp)}, SequenceCase{"\x1b[6~", ext(scan::PgDn)},
        // Function keys: xterm SS3, VT220/rxvt, the Linux console.
        SequenceCase{"\x1bOP", ext(scan::F1)}, SequenceCase{"\x1bOQ", ext(scan::F2)},
        SequenceCase{"\x1bOR", ext(scan::F3)}, SequenceCase{"\x1bOS", ext(scan::F4)},
        SequenceCase{"\x1b[11~", ext(scan::F1)}, SequenceCase{"\x1b[12~", ext(scan::F2)},
        SequenceCase{"\x1b[13~", ext(scan::F3)}, SequenceCase{"\x1b[14~", ext(scan::F4)},
        SequenceCase{"\x1b[15~", ext(scan::F5)}, SequenceCase{"\x1b[17~", ext(scan::F6)},
        SequenceCase{"\x1b[18~", ext(scan::F7)}, SequenceCase{"\x1b[19~", ext(scan::F8)},
        SequenceCase{"\x1b[20~", ext(scan::F9)}, SequenceCase{"\x1b[21~", ext(scan::F10)},
        SequenceCase{"\x1b[[A", ext(scan::F1)}, SequenceCase{"\x1b[[B", ext(scan::F2)},
        SequenceCase{"\x1b[[C", ext(scan::F3)}, SequenceCase{"\x1b[[D", ext(scan::F4)},
        SequenceCase{"\x1b[[E", ext(scan::F5)},
        // Modifier forms are the plain key.
        SequenceCase{"\x1b[1;5A", ext(scan::Up)}, SequenceCase{"\x1b[1;2D", ext(scan::Left)},
        SequenceCase{"\x1b[1;3H", ext(scan::Home)}, SequenceCase{"\x1b[15;2~", ext(scan::F5)},
        SequenceCase{"\x1b[3;5~", ext(scan::Del)}, SequenceCase{"\x1b[1;2P", ext(scan::F1)},
        SequenceCase{"\x1b[21;6~", ext(scan::F10)},
        // rxvt's modifier forms.
        SequenceCase{"\x1b[a", ext(scan::Up)}, SequenceCase{"\x1bOd", ext(scan::Left)},
        SequenceCase{"\x1b[2$", ext(scan::Ins)}, SequenceCase{"\x1b[5^", ext(scan::PgUp)},
        SequenceCase{"\x1b[8@", ext(scan::End)},
        // Shift-Tab, Tab, Enter, both Backspaces, keypad Enter.
        SequenceCase{"\x1b[Z", ext(scan::ShiftTab)}, SequenceCase{"\t", chr(9)},
        SequenceCase{"\r", chr(13)}, SequenceCase{"\n", chr(13)}, SequenceCase{"\x7f", chr(8)},
        SequenceCase{"\x08", chr(8)}, SequenceCase{"\x1bOM", chr(13)},
        // Characters: ASCII, and UTF-8 turned into code page 437.
        SequenceCase{"D", chr('D')}, SequenceCase{"\xc3\xa9", chr(0x82)},
        SequenceCase{"\xce\xb1", chr(0xE0)}, SequenceCase{"\xc2\xb0", chr(0xF8)},
        SequenceCase{"\xe2\x95\x94", chr(0xC9)}, SequenceCase{"\x01", chr(1)}));

TEST(TerminalDecode, LoneEscWaitsUntilNoMoreBytesCome) {
  const pc::TerminalDecoded waiting = pc::terminal_decode("\x1b", false);
  EXPECT_TRUE(waiting.keys.empty());
  EXPECT_EQ(waiting.used, 0u);
  const pc::TerminalDecoded quiet = pc::terminal_decode("\x1b", true);
  EXPECT_EQ(show(quiet.keys), "c27");
  EXPECT_EQ(quiet.used, 1u);
}

TEST(TerminalDecode, UnfinishedSequencesWaitForTheirRest) {
  for (const char* part : {"\x1b[", "\x1b[1", "\x1b[1;", "\x1b[1;5", "\x1bO", "\x1b[[", "\x1b[15"}) {
    const pc::TerminalDecoded d = pc::terminal_decode(std::string("x") + part, false);
    EXPECT_EQ(show(d.keys), "c120") << ::testing::PrintToString(std::string(part));
    EXPECT_EQ(d.used, 1u);
  }
  // The rest arrives: the key.
  EXPECT_EQ(decode("\x1b[1;5A"), "x72");
}

TEST(TerminalDecode, UnfinishedSequenceAtTheEndIsDropped) {
  EXPECT_EQ(decode("\x1b[1;", true), "");
  EXPECT_EQ(pc::terminal_decode("\x1b[1;", true).used, 4u);
  EXPECT_EQ(decode("\x1bO", true), "");
}

TEST(TerminalDecode, EscBeforeAnotherKeyIsEscThenThatKey) {
  EXPECT_EQ(decode("\x1bx"), "c27 c120");
  EXPECT_EQ(decode("\x1b\x1b[A"), "c27 x72");
  EXPECT_EQ(decode("\x1b\x1b", true), "c27 c27");
}

TEST(TerminalDecode, SeveralKeysInOneRead) {
  EXPECT_EQ(decode("a\x1b[A\x1bOP\x1b[15;5~b\r\x7f"), "c97 x72 x59 x63 c98 c13 c8");
}

TEST(TerminalDecode, UnknownSequencesAreDroppedWhole) {
  // F11, F12, bracketed paste marks, a focus report: nothing, and the next key still decodes.
  EXPECT_EQ(decode("\x1b[23~\x1b[24~\x1b[200~\x1b[I\x1bOXq"), "c113");
}

TEST(TerminalDecode, UnfinishedUtf8WaitsAndBadUtf8IsDropped) {
  const pc::TerminalDecoded half = pc::terminal_decode("a\xc3", false);
  EXPECT_EQ(show(half.keys), "c97");
  EXPECT_EQ(half.used, 1u);
  EXPECT_EQ(decode("\xc3", true), "");
  // A stray continuation byte, overlong forms of "/" in two and three bytes, and a character the
  // code page lacks (the euro).
  EXPECT_EQ(decode("\x80x\xc0\xafy\xe0\x80\xafz\xe2\x82\xac!"), "c120 c121 c122 c33");
}

TEST(TerminalDecode, NulByteIsDroppedSinceItWouldStartAnExtendedKey) {
  EXPECT_EQ(decode(std::string("a\0b", 3)), "c97 c98");
}

// Any bytes at all: no crash, all consumed when at the end, never a key with code 0 and scan 0.
TEST(TerminalDecode, ArbitraryBytesNeverBreakTheDecoder) {
  std::uint32_t seed = 12345;
  for (int round = 0; round < 2000; ++round) {
    std::string bytes;
    const int length = 1 + round % 23;
    for (int i = 0; i < length; ++i) {
      seed = seed * 1103515245u + 12345u;
      const std::uint8_t pick = static_cast<std::uint8_t>(seed >> 16);
      // Lean towards the bytes that matter: Esc, "[", "O", digits, ";", "~".
      static const char interesting[] = "\x1b[O0123456789;~[A\xc3\xe2";
      bytes += (pick & 1) ? interesting[pick % (sizeof interesting - 1)] : static_cast<char>(pick);
    }
    const pc::TerminalDecoded d = pc::terminal_decode(bytes, true);
    ASSERT_EQ(d.used, bytes.size());
    for (const Key& k : d.keys) ASSERT_TRUE(k.ch != 0 || k.scan != 0);
  }
}

} // namespace
