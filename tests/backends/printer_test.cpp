// The printer: the setting, a file or device that gets the bytes unchanged, write failures, and
// jobs for the spooler through a stand-in lp that records what it was given.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "backends/scratch.h"
#include "platform/backend.h"
#include "platform/printer.h"

namespace {

using backends_test::read_file;
using backends_test::ScopedEnv;
using backends_test::ScratchDir;
using backends_test::write_file;
using pc::PrinterKind;

class PrinterTest : public ::testing::Test {
protected:
  void SetUp() override { pc::reset_printer(); }
  void TearDown() override { pc::reset_printer(); }

  // A stand-in lp in a folder of its own that becomes the whole PATH (with the shell's tools).
  void install_fake_lp(int exit_code) {
    const std::string script = "#!/bin/sh\n"
                               "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + dir.file("args") + "'\n"
                               "cat > '" + dir.file("job") + "'\n"
                               "exit " + std::to_string(exit_code) + "\n";
    std::filesystem::create_directories(dir.path / "bin");
    write_file(dir.file("bin/lp"), script);
    chmod(dir.file("bin/lp").c_str(), 0755);
    path.emplace("PATH", dir.file("bin") + ":/usr/bin:/bin");
  }

  ScratchDir dir;
  std::optional<ScopedEnv> path;
};

struct SettingCase {
  const char* setting;
  PrinterKind kind;
  const char* path;
  const char* queue;
};

// The setting as a name, a control character in hex.
void PrintTo(const SettingCase& c, std::ostream* os) {
  static const char digits[] = "0123456789ABCDEF";
  *os << "setting ";
  for (const char* p = c.setting; *p; ++p) {
    const auto b = static_cast<unsigned char>(*p);
    if (b < 0x20) {
      *os << "0x" << digits[b >> 4] << digits[b & 15];
    } else {
      *os << *p;
    }
  }
}

class PrinterSetting : public PrinterTest, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(PrinterSetting, ChoosesTheTarget) {
  const SettingCase& c = GetParam();
  const pc::PrinterTarget t = pc::printer_target_from_setting(c.setting);
  EXPECT_EQ(t.kind, c.kind);
  EXPECT_EQ(t.path, c.path);
  EXPECT_EQ(t.queue, c.queue);
  // A setting that names no printer says so, repeating itself.
  if (c.kind == PrinterKind::None) {
    EXPECT_NE(t.problem.find("HEMELKAM_PRINTER=\""), std::string::npos) << t.problem;
  } else {
    EXPECT_EQ(t.problem, "");
  }
}

// A bare name is a file when one of that name is there: in the current folder.
TEST_F(PrinterTest, BareNameOfAnExistingFileIsThatFile) {
  write_file(dir.file("handleiding.txt"), "");
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.path);
  const pc::PrinterTarget t = pc::printer_target_from_setting("handleiding.txt");
  std::filesystem::current_path(before);
  EXPECT_EQ(t.kind, PrinterKind::Path);
  EXPECT_EQ(t.path, "handleiding.txt");
}

INSTANTIATE_TEST_SUITE_P(
    Values, PrinterSetting,
    ::testing::Values(SettingCase{"lp", PrinterKind::Spooler, "", ""},
                      SettingCase{"lp:laser", PrinterKind::Spooler, "", "laser"},
                      SettingCase{"lp:", PrinterKind::Spooler, "", ""},
                      SettingCase{"/dev/usb/lp0", PrinterKind::Path, "/dev/usb/lp0", ""},
                      SettingCase{"./uitvoer.txt", PrinterKind::Path, "./uitvoer.txt", ""},
                      // Slips: a bare word that names nothing here, "lp" with a space.
                      SettingCase{"uitvoer.txt", PrinterKind::None, "", ""},
                      SettingCase{"lp0", PrinterKind::None, "", ""},
                      SettingCase{"lp ", PrinterKind::None, "", ""},
                      // A queue name that lp would read as an option: no printer at all.
                      SettingCase{"lp:-x", PrinterKind::None, "", ""},
                      SettingCase{"lp:-dother", PrinterKind::None, "", ""},
                      SettingCase{"lp:la\nser", PrinterKind::None, "", ""}));

TEST_F(PrinterTest, WithoutTheSettingTheSpoolerWhenLpExists) {
  install_fake_lp(0);
  EXPECT_EQ(pc::printer_target_from_setting(nullptr).kind, PrinterKind::Spooler);
  EXPECT_EQ(pc::printer_target_from_setting("").kind, PrinterKind::Spooler);
}

TEST_F(PrinterTest, WithoutTheSettingAndWithoutLpTheFirstParallelPort) {
  ScopedEnv no_lp("PATH", dir.file("nothing-here"));
  const pc::PrinterTarget t = pc::printer_target_from_setting(nullptr);
  EXPECT_EQ(t.kind, PrinterKind::Path);
  EXPECT_EQ(t.path, "/dev/lp0");
}

TEST_F(PrinterTest, OpenReadsTheEnvironmentVariable) {
  const std::string file = dir.file("out.prn");
  ScopedEnv setting("HEMELKAM_PRINTER", file);
  pc::printer_open();
  ASSERT_TRUE(pc::printer_write("abc"));
  EXPECT_EQ(read_file(file), "abc");
}

TEST_F(PrinterTest, FileGetsEveryByteUnchangedAndAppended) {
  const std::string file = dir.file("out.prn");
  write_file(file, "before|");
  pc::printer_set_target({PrinterKind::Path, file, ""});
  std::string all_bytes;
  for (int b = 0; b < 256; ++b) all_bytes += static_cast<char>(b);
  ASSERT_TRUE(pc::printer_write(" Hemelkam \x82\xE0\xF8\r\n"));
  ASSERT_TRUE(pc::printer_write(all_bytes));
  ASSERT_TRUE(pc::printer_write("\f"));
  EXPECT_TRUE(pc::printer_end_job());
  EXPECT_EQ(read_file(file), "before| Hemelkam \x82\xE0\xF8\r\n" + all_bytes + "\f");
}

TEST_F(PrinterTest, EveryWriteToAFullDeviceFails) {
  pc::printer_set_target({PrinterKind::Path, "/dev/full", ""});
  EXPECT_FALSE(pc::printer_write(" line 1\r\n"));
  EXPECT_FALSE(pc::printer_write(" line 2\r\n"));
  EXPECT_FALSE(pc::printer_write("\f"));
}

TEST_F(PrinterTest, MissingDeviceFailsAndIsNotCreated) {
  const std::string device = "/dev/hk-no-such-printer";
  pc::printer_set_target({PrinterKind::Path, device, ""});
  EXPECT_FALSE(pc::printer_write("x"));
  EXPECT_FALSE(std::filesystem::exists(device));
}

TEST_F(PrinterTest, FileInAMissingFolderFails) {
  pc::printer_set_target({PrinterKind::Path, dir.file("no/such/folder/out.prn"), ""});
  EXPECT_FALSE(pc::printer_write("x"));
}

TEST_F(PrinterTest, NoPrinterFailsEveryWriteAndJob) {
  pc::printer_set_target({PrinterKind::None, "", ""});
  EXPECT_FALSE(pc::printer_write("x"));
  EXPECT_FALSE(pc::printer_end_job());
}

TEST_F(PrinterTest, SpoolerJobGoesToLpAsUtf8WithControlCodesKept) {
  install_fake_lp(0);
  pc::printer_set_target(pc::printer_target_from_setting("lp"));
  ASSERT_TRUE(pc::printer_write(" Br\x82" "de \xE0 \xF8\r\n"));
  ASSERT_TRUE(pc::printer_write("\f"));
  // Nothing reaches the spooler before the job ends.
  EXPECT_FALSE(std::filesystem::exists(dir.file("job")));
  EXPECT_TRUE(pc::printer_end_job());
  EXPECT_EQ(read_file(dir.file("job")), " Br\xc3\xa9" "de \xce\xb1 \xc2\xb0\r\n\f");
  EXPECT_EQ(read_file(dir.file("args")), "");
}

TEST_F(PrinterTest, NamedQueueIsOneArgumentWithoutAShell) {
  install_fake_lp(0);
  pc::printer_set_target(pc::printer_target_from_setting("lp:laser; touch hacked"));
  ASSERT_TRUE(pc::printer_write("x\r\n"));
  EXPECT_TRUE(pc::printer_end_job());
  EXPECT_EQ(read_file(dir.file("args")), "-d\nlaser; touch hacked\n");
  EXPECT_FALSE(std::filesystem::exists("hacked"));
}

TEST_F(PrinterTest, JobTheSpoolerRefusesFails) {
  install_fake_lp(1);
  pc::printer_set_target(pc::printer_target_from_setting("lp:laser"));
  ASSERT_TRUE(pc::printer_write("x\r\n"));
  EXPECT_FALSE(pc::printer_end_job());
}

TEST_F(PrinterTest, SpoolerThatCannotStartFails) {
  ScopedEnv no_lp("PATH", dir.file("nothing-here"));
  pc::printer_set_target({PrinterKind::Spooler, "", ""});
  ASSERT_TRUE(pc::printer_write("x\r\n"));
  EXPECT_FALSE(pc::printer_end_job());
}

TEST_F(PrinterTest, SpoolerThatStopsReadingFailsWithoutEndingTheProgram) {
  // An lp that exits at once without reading: writing into its pipe must not raise SIGPIPE here.
  std::filesystem::create_directories(dir.path / "bin");
  write_file(dir.file("bin/lp"), "#!/bin/sh\nexit 3\n");
  chmod(dir.file("bin/lp").c_str(), 0755);
  ScopedEnv only_lp("PATH", dir.file("bin") + ":/usr/bin:/bin");
  pc::printer_set_target({PrinterKind::Spooler, "", ""});
  ASSERT_TRUE(pc::printer_write(std::string(1 << 20, 'x')));
  EXPECT_FALSE(pc::printer_end_job());
}

// ---- Printers that stall or go away: the write fails, the program goes on ------------------

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A FIFO as the printer. Installing a backend, as each program does first, ignores SIGPIPE, so
// that a write to a FIFO whose reader went away fails (EPIPE) instead of ending the program.
class PrinterFifo : public PrinterTest {
protected:
  void SetUp() override {
    PrinterTest::SetUp();
    previous_pipe = signal(SIGPIPE, SIG_DFL);
    pc::install_backend(nullptr);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    pc::printer_set_target({PrinterKind::Path, fifo, ""});
  }
  void TearDown() override {
    if (reader >= 0) close(reader);
    signal(SIGPIPE, previous_pipe);
    PrinterTest::TearDown();
  }
  void open_reader() { reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }

  std::string fifo = dir.file("printer.fifo");
  int reader = -1;
  sighandler_t previous_pipe = SIG_DFL;
};

TEST_F(PrinterFifo, FifoWithoutAReaderFailsAtOnceInsteadOfBlocking) {
  const auto start = Clock::now();
  EXPECT_FALSE(pc::printer_write(" line 1\r\n"));
  EXPECT_FALSE(pc::printer_write("\f"));
  EXPECT_LT(Clock::now() - start, 2s);
}

TEST_F(PrinterFifo, FifoWithAReaderGetsTheBytes) {
  open_reader();
  ASSERT_GE(reader, 0);
  ASSERT_TRUE(pc::printer_write(" line 1\r\n\f"));
  char buffer[64];
  EXPECT_EQ(read(reader, buffer, sizeof buffer), 10);
  EXPECT_EQ(std::string(buffer, 10), " line 1\r\n\f");
}

TEST_F(PrinterFifo, FifoWhoseReaderWentAwayFailsWithoutEndingTheProgram) {
  open_reader();
  ASSERT_TRUE(pc::printer_write("x"));
  close(reader);
  reader = -1;
  EXPECT_FALSE(pc::printer_write(" line 2\r\n"));
}

// A reader that stops reading: the pipe fills, and a write that can put nothing more into it
// for five seconds fails (rather than waiting for ever).
TEST_F(PrinterFifo, FifoWhoseReaderStopsReadingFailsAfterTheStallLimit) {
  open_reader();
  ASSERT_GE(reader, 0);
  const auto start = Clock::now();
  EXPECT_FALSE(pc::printer_write(std::string(4 << 20, 'x')));
  EXPECT_GE(Clock::now() - start, 4900ms);
}

// Printing into a file under a size limit: the write that would pass it fails (SIGXFSZ is
// ignored, as in the programs) and the bytes before it are kept.
TEST_F(PrinterTest, FileOverItsSizeLimitFailsWithoutEndingTheProgram) {
  const std::string file = dir.file("out.prn");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{10, 10};
    setrlimit(RLIMIT_FSIZE, &limit);
    pc::printer_set_target({PrinterKind::Path, file, ""});
    const bool first = pc::printer_write("0123456789");
    const bool second = pc::printer_write("x");
    _exit(first && !second ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_EQ(read_file(file), "0123456789");
}

// An lp that takes the job but never ends: it gets ten seconds, then it is stopped and the job
// counts as failed.
TEST_F(PrinterTest, SpoolerThatNeverEndsFailsAfterItsTimeLimitAndItsChildrenEndWithIt) {
  std::filesystem::create_directories(dir.path / "bin");
  // The job hands its work to a child of its own, as a spooler's filter does, and waits.
  write_file(dir.file("bin/lp"), "#!/bin/sh\ncat > /dev/null\nsleep 600 &\necho $! > '" +
                                     dir.file("child") + "'\nwait\n");
  chmod(dir.file("bin/lp").c_str(), 0755);
  ScopedEnv only_lp("PATH", dir.file("bin") + ":/usr/bin:/bin");
  pc::printer_set_target({PrinterKind::Spooler, "", ""});
  ASSERT_TRUE(pc::printer_write("x\r\n"));
  const auto start = Clock::now();
  EXPECT_FALSE(pc::printer_end_job());
  EXPECT_GE(Clock::now() - start, 9900ms);
  const pid_t child = std::atoi(read_file(dir.file("child")).c_str());
  ASSERT_GT(child, 0);
  // Killed, it is gone or a zombie that its new parent has yet to collect.
  const auto running = [child] {
    if (kill(child, 0) != 0) return false;
    const std::string stat = read_file("/proc/" + std::to_string(child) + "/stat");
    const std::size_t state = stat.rfind(") ");
    return state != std::string::npos && stat[state + 2] != 'Z';
  };
  const auto end = Clock::now() + 20s;
  while (running() && Clock::now() < end) std::this_thread::sleep_for(10ms);
  EXPECT_FALSE(running()) << "the job's child " << child << " is still running";
  if (running()) kill(child, SIGKILL);
}

TEST_F(PrinterTest, EmptyJobIsNotSentToTheSpooler) {
  install_fake_lp(0);
  pc::printer_set_target({PrinterKind::Spooler, "", ""});
  EXPECT_TRUE(pc::printer_end_job());
  EXPECT_FALSE(std::filesystem::exists(dir.file("args")));
}

} // namespace
