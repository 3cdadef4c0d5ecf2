// hemelkam-replay: its fixed command line and the end of its options, the keys file, the font
// sheet, the star dump, runs that follow each other in one process, and the line the tool prints.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/png_io.h"
#include "platform/render.h"
#include "sky/catalogue.h"
#include "support/sanitizers.h"
#include "support/scratch_dir.h"
#include "tools/replay/keys_file.h"
#include "tools/replay/replay.h"

namespace {

namespace fs = std::filesystem;

class Replay : public ::testing::Test {
protected:
  // A folder of this run's own: the suites of other build folders may run at the same time.
  void SetUp() override { ASSERT_FALSE(dir_.empty()); }
  std::string path(const std::string& name) const { return scratch_.file(name); }
  // The arguments with "OUT" at the start of one standing for this test's folder ("OUT/s.json":
  // a file in it).
  std::vector<std::string> in_folder(const std::vector<std::string>& args) const {
    std::vector<std::string> out;
    for (const std::string& a : args) out.push_back(a.rfind("OUT", 0) == 0 ? dir_.string() + a.substr(3) : a);
    return out;
  }
  static std::string read(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const test_support::ScratchDir scratch_{"hk-replay"};
  const fs::path& dir_ = scratch_.path;
};

struct BadCase {
  const char* what;
  std::vector<std::string> args;
  const char* says = ""; // a part of the complaint's first line, when it matters
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.what; }

class BadArguments : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadArguments, ExitTwoWithAMessageAndTheUsage) {
  const ReplayOutcome o = replay_run(GetParam().args);
  EXPECT_EQ(o.exit_code, BAD_ARGUMENTS);
  EXPECT_EQ(o.message.rfind("hemelkam-replay: ", 0), 0u) << o.message;
  EXPECT_NE(o.message.find("usage: hemelkam-replay"), std::string::npos);
  EXPECT_NE(o.message.substr(0, o.message.find('\n')).find(GetParam().says), std::string::npos) << o.message;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadArguments,
    ::testing::Values(BadCase{"unknown option", {"--speed", "3"}},
                      BadCase{"unknown display", {"--display", "svga"}},
                      BadCase{"unknown program", {"--program", "game"}},
                      BadCase{"missing value", {"--clock"}},
                      BadCase{"empty value", {"--out="}},
                      BadCase{"no such day", {"--clock", "2023-02-29T00:00"}},
                      BadCase{"no leap day in a century", {"--clock", "1900-02-29T00:00"}},
                      BadCase{"31 April", {"--clock", "2023-04-31T00:00"}},
                      BadCase{"no time", {"--clock", "2000-01-01"}},
                      BadCase{"month 13", {"--clock", "2000-13-01T00:00"}},
                      BadCase{"hour 24", {"--clock", "2000-01-01T24:00"}},
                      BadCase{"second 60", {"--clock", "2000-01-01T00:00:60"}},
                      BadCase{"step not a number", {"--clock-step", "1.5"}},
                      BadCase{"step too large", {"--clock-step", "99999999999"}},
                      BadCase{"two KEYS", {"ab", "cd"}},
                      BadCase{"two KEYS after the end of the options", {"--", "ab", "cd"}, "more than one KEYS"},
                      BadCase{"KEYS before and after the end of the options", {"ab", "--", "cd"},
                              "more than one KEYS"},
                      BadCase{"KEYS with two minus signs but no end of the options", {"--program", "help", "--{Esc}"},
                              "--{Esc}"},
                      BadCase{"bad KEYS", {"{F11}"}},
                      BadCase{"unreadable keys file", {"--keys-file", "/nonexistent/keys"}},
                      BadCase{"keys file that is a folder", {"--keys-file", "/"}},
                      BadCase{"keys file without end", {"--keys-file", "/dev/zero"}},
                      BadCase{"no out folder", {"--out", "/nonexistent/folder"}},
                      BadCase{"printer with a slip", {"--printer", "lp "}, "HEMELKAM_PRINTER=\"lp \""},
                      BadCase{"longitude past the east limit", {"--longitude", "180.5"}, "--longitude"},
                      BadCase{"unwritable star dump", {"--dump-stars", "/nonexistent/stars.csv"}}));

// The last day of each kind of month, leap days of the Gregorian calendar among them.
TEST(ReplayClock, LastDaysOfTheMonthsAreAccepted) {
  for (const char* clock : {"2000-02-29T12:00", "2024-02-29T00:00", "1600-02-29T00:00",
                            "2023-02-28T23:59:59", "2023-04-30T00:00", "2023-12-31T00:00"}) {
    const ReplayOutcome o = replay_run({"--program", "help", "--clock", clock});
    EXPECT_EQ(o.exit_code, KEYS_RAN_OUT) << clock << ": " << o.message;
  }
}

// What the message says of a keys file that cannot be taken: a folder no longer aborts the tool,
// a device without end no longer fills the memory.
struct KeysFileCase {
  const char* what;
  const char* path;
  const char* says;
};

void PrintTo(const KeysFileCase& c, std::ostream* os) { *os << c.what; }

class BadKeysFile : public ::testing::TestWithParam<KeysFileCase> {};

TEST_P(BadKeysFile, NamesTheFileAndWhatIsWrong) {
  const KeysFileCase& c = GetParam();
  const ReplayOutcome o = replay_run({"--program", "help", "--keys-file", c.path, "{Esc}"});
  EXPECT_EQ(o.exit_code, BAD_ARGUMENTS);
  const std::string first_line = o.message.substr(0, o.message.find('\n'));
  EXPECT_NE(first_line.find(std::string("the keys file ") + c.path), std::string::npos) << first_line;
  EXPECT_NE(first_line.find(c.says), std::string::npos) << first_line;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadKeysFile,
    ::testing::Values(KeysFileCase{"folder", "/", "is a folder"},
                      KeysFileCase{"device without end", "/dev/zero", "larger than 16 MiB"},
                      KeysFileCase{"missing", "/nonexistent/keys", "No such file"}));

// The limit itself: a file of exactly 16 MiB is read whole, one byte more is refused.
TEST_F(Replay, KeysFileUpToTheLimitIsReadAndOneByteMoreIsNot) {
  const std::string file = path("keys");
  std::string text, problem;
  std::ofstream(file, std::ios::binary) << std::string(replay::MAX_KEYS_FILE_BYTES, 'x');
  ASSERT_TRUE(replay::read_keys_file(file, text, problem)) << problem;
  EXPECT_EQ(text.size(), replay::MAX_KEYS_FILE_BYTES);
  std::ofstream(file, std::ios::app | std::ios::binary) << 'x';
  EXPECT_FALSE(replay::read_keys_file(file, text, problem));
  EXPECT_NE(problem.find("larger than 16 MiB"), std::string::npos) << problem;
  EXPECT_TRUE(text.empty());
}

// KEYS that begin with "--" (two minus signs typed into a field) reach the program after a lone
// "--", which ends the options; without it they read as an unknown option (above).
struct EndOfOptionsCase {
  const char* what;
  std::vector<std::string> args;
  const char* line;
};

void PrintTo(const EndOfOptionsCase& c, std::ostream* os) { *os << c.what; }

class KeysAfterEndOfOptions : public ::testing::TestWithParam<EndOfOptionsCase> {};

TEST_P(KeysAfterEndOfOptions, ReachTheProgram) {
  EXPECT_EQ(replay_run(GetParam().args).message, GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeysAfterEndOfOptions,
    ::testing::Values(
        EndOfOptionsCase{"beginning with two minus signs", {"--program", "help", "--", "--{Esc}"},
                         "exit=0 bells=0 keys_left=0"},
        EndOfOptionsCase{"an option's name", {"--program", "help", "--", "--display{Esc}x"},
                         "exit=0 bells=1 keys_left=1"},
        EndOfOptionsCase{"none after a trailing end", {"--program", "help", "--"}, "exit=3 bells=0 keys_left=0"}));

// The complaint repeats what was given, never more than 60 characters of it, and nothing that the
// terminal would act on: a 16 MB key name, an escape sequence, a NUL.
struct RepeatedCase {
  const char* what;
  std::vector<std::string> args;
  std::string first_line;
};

void PrintTo(const RepeatedCase& c, std::ostream* os) { *os << c.what; }

class RepeatedInput : public ::testing::TestWithParam<RepeatedCase> {};

TEST_P(RepeatedInput, IsEscapedAndCut) {
  const ReplayOutcome o = replay_run(GetParam().args);
  EXPECT_EQ(o.exit_code, BAD_ARGUMENTS);
  EXPECT_EQ(o.message.substr(0, o.message.find('\n')), GetParam().first_line);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RepeatedInput,
    ::testing::Values(
        RepeatedCase{"huge key name", {"{" + std::string(16 << 20, 'K') + "}"},
                     "hemelkam-replay: KEYS: onbekende toetsnaam {" + std::string(60, 'K') + "...}"},
        RepeatedCase{"escape sequence in an option", {"--\x1b]0;pwned\x07", "x"},
                     "hemelkam-replay: unknown option --\\x1B]0;pwned\\x07"},
        RepeatedCase{"NUL in the keys", {std::string("a\0b", 3)},
                     "hemelkam-replay: KEYS: \"\\x00\" op byte 2 is geen teken van codetabel 437"},
        // The key script's own messages are in the run's language, asked for after the keys too.
        RepeatedCase{"NUL in the keys in English", {std::string("a\0b", 3), "--lang", "en"},
                     "hemelkam-replay: KEYS: \"\\x00\" at byte 2 is not a character of code page 437"},
        RepeatedCase{"escape sequence in a drag", {"--lang", "en", "{drag 1 2 \x1b[2J}"},
                     "hemelkam-replay: KEYS: {drag 1 2 \\x1B[2J}: a drag is {drag X1 Y1 X2 Y2}, each from 0 to 4095"},
        RepeatedCase{"escape sequence in a display", {"--display", "\x1b[2J"},
                     "hemelkam-replay: unknown display \"\\x1B[2J\""}));

TEST(ReplayUsage, HelpOptionPrintsTheUsage) {
  const ReplayOutcome o = replay_run({"--help"});
  EXPECT_EQ(o.exit_code, 0);
  EXPECT_EQ(o.message.rfind("usage: hemelkam-replay", 0), 0u);
}

TEST_F(Replay, FontSheetIsWrittenAndNothingRuns) {
  const ReplayOutcome o = replay_run({"--font-sheet", path("font.png"), "{F11}"});
  EXPECT_EQ(o.exit_code, 0) << o.message;
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgb;
  ASSERT_TRUE(pc::read_png_rgb(path("font.png"), w, h, rgb));
  EXPECT_EQ(w, 128);
  EXPECT_EQ(h, 128);
  EXPECT_EQ(rgb, pc::render_font_sheet().rgb);
}

TEST_F(Replay, KeysRunningOutEndTheRunWithThree) {
  const ReplayOutcome o = replay_run({"--program", "help"});
  EXPECT_EQ(o.exit_code, KEYS_RAN_OUT);
  EXPECT_EQ(o.message, "exit=3 bells=0 keys_left=0");
}

TEST_F(Replay, KeysFileLinesAreOneScriptBeforeTheCommandLineKeys) {
  std::ofstream(path("keys")) << "{PgDn}\n{PgDn}\r\n";
  const ReplayOutcome o = replay_run({"--program", "help", "--keys-file", path("keys"), "{Esc}x"});
  EXPECT_EQ(o.exit_code, 0) << o.message;
  EXPECT_EQ(o.keys_left, 1);
  EXPECT_EQ(o.message, "exit=0 bells=0 keys_left=1");
}

TEST_F(Replay, RunsFollowingEachOtherStartFresh) {
  const ReplayOutcome first = replay_run({"--program", "main", "2x{F1}"});
  EXPECT_EQ(first.exit_code, KEYS_RAN_OUT);
  EXPECT_TRUE(pc::graphics_view().graphics_mode);
  const ReplayOutcome second = replay_run({"--program", "help", "--out", dir_.string(), "{snap s}{Esc}"});
  EXPECT_EQ(second.exit_code, 0);
  EXPECT_FALSE(pc::graphics_view().graphics_mode) << "the graphics of the first run are gone";
  EXPECT_NE(read(path("s.json")).find("\"mode\":\"text\""), std::string::npos);
}

TEST_F(Replay, StarDumpHasAHeaderAndOneLinePerStar) {
  const ReplayOutcome o = replay_run({"--dump-stars", path("stars.csv"), "2x{F1}"});
  EXPECT_EQ(o.exit_code, KEYS_RAN_OUT);
  std::istringstream csv(read(path("stars.csv")));
  std::string line;
  std::getline(csv, line);
  EXPECT_EQ(line, "index,ra,dec,magnitude,class,constellation,letter_hex,screen_x,screen_y");
  int lines = 0;
  std::string first;
  while (std::getline(csv, line)) {
    if (lines++ == 0) first = line;
    EXPECT_EQ(std::count(line.begin(), line.end(), ','), 8) << line;
  }
  EXPECT_EQ(lines, STAR_COUNT);
  const StarRecord& s = StarCatalogue[1];
  char magnitude[16], letter[8];
  std::snprintf(magnitude, sizeof magnitude, "%.2f", s.magnitude / 100.0);
  std::snprintf(letter, sizeof letter, "%02x", static_cast<unsigned>(s.letter));
  std::ostringstream prefix;
  prefix << "1," << s.right_ascension << "," << s.declination << "," << magnitude << ","
         << int(s.star_class) << "," << int(s.constellation) << "," << letter << ",";
  EXPECT_EQ(first.substr(0, prefix.str().size()), prefix.str());
}

// A run builds the text of a dump only when its file was asked for (building both cost more than
// a whole short run).
struct DumpCase {
  const char* name;
  std::vector<std::string> dump_args;
  int texts_built;
};
void PrintTo(const DumpCase& c, std::ostream* os) { *os << c.name; }

class DumpTexts : public Replay, public ::testing::WithParamInterface<DumpCase> {};

TEST_P(DumpTexts, OnlyTheDumpsAskedForAreBuilt) {
  std::vector<std::string> args;
  for (const std::string& a : GetParam().dump_args)
    args.push_back(a == "STARS" ? path("s.csv") : a == "SKY" ? path("k.csv") : a);
  args.push_back("{F1}");
  const ReplayOutcome o = replay_run(args);
  EXPECT_EQ(o.exit_code, KEYS_RAN_OUT);
  EXPECT_EQ(o.dump_texts_built, GetParam().texts_built);
}

INSTANTIATE_TEST_SUITE_P(
    Replay, DumpTexts,
    ::testing::Values(DumpCase{"none", {}, 0}, DumpCase{"stars", {"--dump-stars", "STARS"}, 1},
                      DumpCase{"sky", {"--dump-sky", "SKY"}, 1},
                      DumpCase{"both", {"--dump-stars", "STARS", "--dump-sky", "SKY"}, 2}),
    [](const ::testing::TestParamInfo<DumpCase>& p) { return std::string(p.param.name); });

// Files beyond this size cannot be written while it lasts, as on a full disk (SIGXFSZ ignored, so
// that the write fails instead).
struct FullDisk {
  rlimit before{};
  void (*previous)(int) = nullptr;
  explicit FullDisk(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &before);
    previous = signal(SIGXFSZ, SIG_IGN);
    const rlimit small{bytes, before.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, previous);
  }
};

// A file the run should write and cannot: the run goes on to its end, the summary line keeps the
// program's own exit code, the tool's exit code says that something was not written, and a file
// of that name that was there before is left as it was.
struct WriteCase {
  const char* what;
  std::vector<std::string> args; // "OUT" stands for the test's folder
  int program_exit;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.what; }

class FailedWrite : public Replay, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(FailedWrite, EndsTheRunWithFourAndKeepsTheOldFile) {
  std::ofstream(path("s.png")) << "earlier png";
  std::ofstream(path("s.json")) << "earlier json";
  const std::vector<std::string> args = in_folder(GetParam().args);
  ReplayOutcome o;
  {
    const FullDisk full(300); // less than either file of a snapshot
    o = replay_run(args);
  }
  EXPECT_EQ(o.exit_code, WRITE_FAILED) << o.message;
  EXPECT_EQ(o.message.rfind("exit=" + std::to_string(GetParam().program_exit) + " ", 0), 0u)
      << o.message;
  EXPECT_EQ(read(path("s.png")), "earlier png");
  EXPECT_EQ(read(path("s.json")), "earlier json");
  // Nothing half-written is left beside them.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
  // A failed write never takes the device away (as root, a removed /dev/full would come back as
  // a file at the next write).
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, FailedWrite,
    ::testing::Values(
        WriteCase{"snapshot on a full disk", {"--program", "help", "--out", "OUT", "{snap s}{Esc}"}, 0},
        WriteCase{"snapshot on a full disk when the keys run out", {"--out", "OUT", "2x{F1}{snap s}"},
                  KEYS_RAN_OUT},
        WriteCase{"star dump on a full device", {"--dump-stars", "/dev/full", "2x{F1}"}, KEYS_RAN_OUT},
        WriteCase{"sky dump on a full device", {"--dump-sky", "/dev/full", "2x{F1}"}, KEYS_RAN_OUT},
        WriteCase{"star dump on a full disk", {"--dump-stars", "OUT/s.json", "2x{F1}"}, KEYS_RAN_OUT}));

// An output that cannot be written is refused before the run, with exit code 2: a FIFO that
// nobody reads (the run once waited for a reader for ever), a folder, a closed path.
struct RefusedCase {
  const char* what;
  std::vector<std::string> args; // "OUT/..." names a file in the test's folder
  const char* says;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.what; }

class RefusedOutput : public Replay, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedOutput, EndsTheToolBeforeTheRun) {
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(path("f.png").c_str(), 0600), 0);
  fs::create_directories(dir_ / "folder");
  fs::create_directories(dir_ / "s.png");
  const std::vector<std::string> args = in_folder(GetParam().args);
  const ReplayOutcome o = replay_run(args);
  EXPECT_EQ(o.exit_code, BAD_ARGUMENTS) << o.message;
  const std::string first_line = o.message.substr(0, o.message.find('\n'));
  EXPECT_NE(first_line.find(GetParam().says), std::string::npos) << first_line;
  EXPECT_NE(o.message.find("usage: hemelkam-replay"), std::string::npos);
  EXPECT_TRUE(fs::is_fifo(dir_ / "fifo"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedOutput,
    ::testing::Values(
        RefusedCase{"sky dump to a FIFO without a reader", {"--dump-sky", "OUT/fifo", "{F1}"}, "nobody reads"},
        RefusedCase{"star dump to a FIFO without a reader", {"--dump-stars", "OUT/fifo", "{F1}"}, "nobody reads"},
        RefusedCase{"font sheet to a FIFO without a reader", {"--font-sheet", "OUT/fifo"}, "nobody reads"},
        RefusedCase{"sky dump to a folder", {"--dump-sky", "OUT/folder", "{F1}"}, "is a folder"},
        RefusedCase{"snapshot onto a folder", {"--program", "help", "--out", "OUT", "{snap s}{Esc}"},
                    "is a folder"},
        RefusedCase{"snapshot onto a FIFO", {"--program", "help", "--out", "OUT", "{snap f}{Esc}"},
                    "not a file"},
        RefusedCase{"dump in a missing folder", {"--dump-sky", "OUT/none/sky.csv", "{F1}"}, "No such file"},
        RefusedCase{"dump to a device that is not there", {"--dump-sky", "/dev/hk-no-such-device", "{F1}"},
                    "no such device"}));

// A plain file is replaced whole; a FIFO with a reader and a character device get the bytes
// directly.
TEST_F(Replay, DumpReplacesAnOldFileWhole) {
  std::ofstream(path("stars.csv")) << "old";
  const ReplayOutcome o = replay_run({"--dump-stars", path("stars.csv"), "2x{F1}"});
  EXPECT_EQ(o.exit_code, KEYS_RAN_OUT) << o.message;
  EXPECT_EQ(read(path("stars.csv")).rfind("index,ra,dec,", 0), 0u);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(Replay, DumpToAFifoWithAReaderAndToADevice) {
  const std::string fifo = path("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  std::string received;
  std::thread drain([&] {
    fcntl(reader, F_SETFL, fcntl(reader, F_GETFL) & ~O_NONBLOCK);
    char buffer[4096];
    // Until the writer has come and gone: a read of 0 before it came is skipped by waiting.
    for (;;) {
      const ssize_t n = ::read(reader, buffer, sizeof buffer);
      if (n > 0) {
        received.append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 && !received.empty()) {
        break;
      } else if (n == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      } else if (errno != EINTR) {
        break;
      }
    }
  });
  const ReplayOutcome o = replay_run({"--dump-stars", fifo, "--dump-sky", "/dev/null", "2x{F1}"});
  drain.join();
  close(reader);
  EXPECT_EQ(o.exit_code, KEYS_RAN_OUT) << o.message;
  EXPECT_EQ(received.rfind("index,ra,dec,", 0), 0u);
  EXPECT_EQ(std::count(received.begin(), received.end(), '\n'), STAR_COUNT + 1);
}

// Out of memory the tool says so in one line and ends with a code of its own (it once aborted).
TEST(ReplayTool, OutOfMemoryIsOneLineAndExitCodeFive) {
  if (test_support::ADDRESS_SANITIZER) GTEST_SKIP() << "AddressSanitizer needs more address space than the limit leaves";
  const test_support::ScratchDir scratch{"hk-replay-memory"};
  const std::string keys = scratch.file("keys");
  std::ofstream(keys, std::ios::binary) << std::string(replay::MAX_KEYS_FILE_BYTES, 'x');
  const std::string tool = std::string(HK_BINARY_DIR) + "/hemelkam-replay";
  // 64 MiB of address space: the program's own needs, but not the script's millions of steps.
  const std::string command = "ulimit -v 65536; exec '" + tool + "' --program help --keys-file '" + keys +
                              "' '{Esc}' 2>&1 >/dev/null";
  FILE* out = popen(command.c_str(), "r");
  ASSERT_NE(out, nullptr);
  char buffer[256] = {};
  const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, out);
  const int status = pclose(out);
  EXPECT_EQ(std::string(buffer, n), "hemelkam-replay: out of memory\n");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == OUT_OF_MEMORY) << status;
}

TEST(ReplayFontSheet, FontSheetThatCannotBeWrittenEndsWithFour) {
  const ReplayOutcome o = replay_run({"--font-sheet", "/dev/full"});
  EXPECT_EQ(o.exit_code, WRITE_FAILED);
  EXPECT_EQ(o.message, "hemelkam-replay: cannot write /dev/full");
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// The tool itself prints the final line on standard output and exits with the program's code.
TEST(ReplayTool, PrintsTheLineAndExitsWithTheCode) {
  const std::string tool = std::string(HK_BINARY_DIR) + "/hemelkam-replay";
  FILE* out = popen((tool + " --program help '{PgDn}{Esc}' 2>/dev/null").c_str(), "r");
  ASSERT_NE(out, nullptr);
  char buffer[256] = {};
  const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, out);
  const int status = pclose(out);
  EXPECT_EQ(std::string(buffer, n), "exit=0 bells=0 keys_left=0\n");
  EXPECT_EQ(WEXITSTATUS(status), 0);
  FILE* bad = popen((tool + " --display svga 2>&1 >/dev/null").c_str(), "r");
  ASSERT_NE(bad, nullptr);
  const std::size_t m = std::fread(buffer, 1, sizeof buffer - 1, bad);
  EXPECT_EQ(std::string(buffer, m).rfind("hemelkam-replay: unknown display", 0), 0u);
  EXPECT_EQ(WEXITSTATUS(pclose(bad)), BAD_ARGUMENTS);
}

} // namespace
