// The fuzzers' decoding and their seed corpus, in every build: each byte makes a valid key script,
// each header a valid command line, and every corpus file runs to a normal end; the decoder
// fuzzers' seeds pass their checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz_checks.h"
#include "fuzz_input.h"
#include "platform/backends/headless.h"
#include "platform/display_modes.h"
#include "script/key_script.h"
#include "tools/replay/replay.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> input(std::vector<std::uint8_t> header, std::vector<std::uint8_t> keys) {
  header.resize(FUZZ_HEADER);
  header.insert(header.end(), keys.begin(), keys.end());
  return header;
}

TEST(FuzzDecoding, EveryByteOfTheStreamIsAKeyOrAnIdleGap) {
  for (int b = 0; b < 256; ++b) {
    // The byte alone, and the byte after an escape byte 0.
    for (const auto& keys : {std::vector<std::uint8_t>{static_cast<std::uint8_t>(b)},
                             std::vector<std::uint8_t>{0, static_cast<std::uint8_t>(b)}}) {
      const std::vector<std::uint8_t> in = input({}, keys);
      std::vector<pc::ScriptItem> items;
      std::string error;
      ASSERT_TRUE(replay::parse_key_script(fuzz_key_text(in.data(), in.size()), items, error))
          << "byte " << b << ": " << error;
      if (b == 0) { // an escape byte at the end, or an escaped 0: no key
        EXPECT_TRUE(items.empty());
        continue;
      }
      ASSERT_EQ(items.size(), 1u) << "byte " << b;
      if (keys.size() == 1 && b >= 0xA0 && b <= 0xBF) {
        EXPECT_EQ(items[0].kind, pc::ScriptItem::Idle);
        EXPECT_EQ(items[0].count, b - 0xA0 + 1);
      } else if (keys.size() == 1 && b >= 0x9E && b <= 0x9F) {
        EXPECT_EQ(items[0].kind, pc::ScriptItem::Click); // at pixel 0, 0: no bytes follow
        EXPECT_EQ(items[0].count, 0);
        EXPECT_EQ(items[0].ch, b == 0x9F ? 2 : 1);
      } else if (keys.size() == 1 && b >= 0x80 && b <= 0x9F) {
        EXPECT_EQ(items[0].kind, pc::ScriptItem::KeyPress);
        EXPECT_TRUE(items[0].ch == 0 || items[0].ch < 0x80) << "byte " << b;
      } else {
        EXPECT_EQ(items[0].kind, pc::ScriptItem::KeyPress);
        EXPECT_EQ(items[0].ch, b) << "a character key stands for its own byte";
      }
    }
  }
}

TEST(FuzzDecoding, AStreamThatBeginsLikeAnOptionIsStillKeys) {
  const std::vector<std::uint8_t> in = input({}, {'-', '-', 'x'});
  const ReplayOutcome o = replay_run(fuzz_arguments(in.data(), in.size(), "main"));
  EXPECT_EQ(o.exit_code, KEYS_RAN_OUT) << o.message;
}

// A click's two bytes are its pixel, 3 x and 2 y a unit; a double click counts 2.
TEST(FuzzDecoding, ClickBytesAreThePixel) {
  const std::vector<std::uint8_t> in = input({}, {0x9E, 100, 50, 'a', 0x9F, 255, 255});
  EXPECT_EQ(fuzz_key_text(in.data(), in.size()), "{idle 0}{click 300 100}a{click 765 510 2}");
}

// For the planetarium the first byte's bits 3-5 are the real sky and its longitude.
TEST(FuzzDecoding, PlanetariumHeaderBitsChooseTheRealSkyAndTheLongitude) {
  const auto options = [](std::uint8_t first) {
    const std::vector<std::uint8_t> in = input({first}, {});
    const std::vector<std::string> args = fuzz_arguments(in.data(), in.size(), "main");
    std::string text;
    for (std::size_t i = 8; i + 1 < args.size(); ++i) text += args[i] + " "; // after the clock step
    return text;
  };
  EXPECT_EQ(options(0), "");
  EXPECT_EQ(options(8), "--precise ");
  EXPECT_EQ(options(8 | 16), "--precise --longitude -180 ");
  EXPECT_EQ(options(32), "--longitude 180 ");
  EXPECT_EQ(options(48 | 7), "--longitude -73.5 ");
}

TEST(FuzzDecoding, TheStreamStopsAtItsCap) {
  const std::vector<std::uint8_t> in = input({}, std::vector<std::uint8_t>(1000, 'a'));
  std::vector<pc::ScriptItem> items;
  std::string error;
  ASSERT_TRUE(replay::parse_key_script(fuzz_key_text(in.data(), in.size()), items, error));
  EXPECT_EQ(items.size(), static_cast<std::size_t>(FUZZ_MAX_KEYS));
}

// Every adapter with every printer choice (or, for the planetarium, both skies and every
// longitude), extreme clock fields and every clock step make a command
// line that replay_run takes; with no keys the run stops at the first key read.
TEST(FuzzDecoding, EveryHeaderIsAValidCommandLine) {
  for (const char* program : {"main", "help"})
    for (int adapter = 0; adapter < 64; ++adapter)
      for (int step = 0; step < 20; ++step)
        for (const std::uint8_t fill : {0x00, 0xFF, 0x7F}) {
          const std::vector<std::uint8_t> in =
              input({static_cast<std::uint8_t>(adapter), fill, fill, fill, fill, fill, fill,
                     static_cast<std::uint8_t>(step)},
                    {});
          const ReplayOutcome o = replay_run(fuzz_arguments(in.data(), in.size(), program));
          ASSERT_EQ(o.exit_code, KEYS_RAN_OUT)
              << program << " adapter " << adapter << " step " << step << ": " << o.message;
        }
}

std::vector<std::uint8_t> read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Corpus : public ::testing::TestWithParam<const char*> {};

TEST_P(Corpus, EverySeedRunsToANormalEnd) {
  const fs::path folder = fs::path(HK_SOURCE_DIR) / "tests/fuzz/corpus" / GetParam();
  int seeds = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::vector<std::uint8_t> in = read_file(entry.path());
    const ReplayOutcome o = replay_run(fuzz_arguments(in.data(), in.size(), GetParam()));
    // 1 only where graphics cannot start.
    EXPECT_TRUE(o.exit_code == 0 || o.exit_code == KEYS_RAN_OUT ||
                (o.exit_code == 1 && in[0] % FUZZ_ADAPTER_FIELD == pc::DISPLAY_MODE_COUNT))
        << entry.path().filename() << ": " << o.message;
    ++seeds;
  }
  EXPECT_GE(seeds, 10);
}

INSTANTIATE_TEST_SUITE_P(Programs, Corpus, ::testing::Values("main", "help"));

// Each printer that fails (a full device, a FIFO without a reader, a spooler that refuses) beeps
// once for each print, and the viewer goes on to its Esc.
TEST(FuzzPrinters, EveryFailingPrinterBeepsOncePerPrint) {
  for (const std::uint8_t choice : {2, 3, 4}) {
    const std::vector<std::uint8_t> in =
        input({static_cast<std::uint8_t>(choice << FUZZ_ADAPTER_BITS)}, {'P', 0x80 + 17, 'p', 0x80 + 13});
    const ReplayOutcome o = replay_run(fuzz_arguments(in.data(), in.size(), "help"));
    EXPECT_EQ(o.exit_code, 0) << "printer choice " << int(choice) << ": " << o.message;
    EXPECT_EQ(o.bells, 2) << "printer choice " << int(choice);
  }
}

struct DecoderCorpus {
  const char* folder;
  void (*check)(const std::uint8_t* data, std::size_t size);
};

void PrintTo(const DecoderCorpus& c, std::ostream* os) { *os << c.folder; }

class DecoderSeeds : public ::testing::TestWithParam<DecoderCorpus> {};

TEST_P(DecoderSeeds, PassTheirChecks) {
  const fs::path folder = fs::path(HK_SOURCE_DIR) / "tests/fuzz/corpus" / GetParam().folder;
  int seeds = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    SCOPED_TRACE(entry.path().filename().string());
    const std::vector<std::uint8_t> in = read_file(entry.path());
    GetParam().check(in.data(), in.size()); // aborts on a broken promise
    ++seeds;
  }
  EXPECT_GE(seeds, 8);
}

INSTANTIATE_TEST_SUITE_P(Decoders, DecoderSeeds,
                         ::testing::Values(DecoderCorpus{"terminal_input", check_terminal_input},
                                           DecoderCorpus{"key_script", check_key_script}),
                         [](const ::testing::TestParamInfo<DecoderCorpus>& p) {
                           return std::string(p.param.folder);
                         });

} // namespace
