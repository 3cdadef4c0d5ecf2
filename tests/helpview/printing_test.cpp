// Printing the manual: the bytes a file printer gets, the keys that print, and the printer
// failing on a line, on a form feed, or the spooler refusing the job.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "help_screen.h"
#include "platform/backends/headless.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "support/scratch_dir.h"
#include "tools/replay/session.h"

namespace {

namespace fs = std::filesystem;

class Printing : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_FALSE(dir_.empty()) << "no scratch folder"; }

  std::string path(const char* name) const { return (dir_ / name).string(); }

  static std::string contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // Lines first..last as the printer gets them: a blank, the line, CR LF.
  static std::string printed(int first, int last) {
    std::string out;
    for (int k = first; k <= last; ++k) out += " " + helpview::help_text.help_lines[k] + "\r\n";
    return out;
  }

  // The test's own folder: two runs of the suite in one build folder never share it.
  const test_support::ScratchDir scratch_{"hk-help-printing"};
  const fs::path& dir_ = scratch_.path;
};

// 77 lines: 60 lines and a form feed, then 17 lines and a form feed.
TEST_F(Printing, TwoPagesEachEndedByAFormFeed) {
  const std::string printer = path("printer.txt");
  const ReplayOutcome outcome = run_help("P{Esc}", {"--printer", printer});
  ASSERT_EQ(outcome.exit_code, 0) << outcome.message;
  EXPECT_EQ(outcome.bells, 0);
  const std::string bytes = contents(printer);
  EXPECT_EQ(bytes, printed(1, 60) + "\f" + printed(61, 77) + "\f");
  // Code page 437 as it stands: the degree sign of the focal-length paragraph is one byte.
  EXPECT_NE(bytes.find(" beginwaarde 12 mm geeft verticaal een beeldhoek van precies 90\xF8;"),
            std::string::npos);
  EXPECT_EQ(bytes.find("\xC2\xB0"), std::string::npos);
}

// Only the plain letters P and p print; every print is the whole manual; the page stays.
TEST_F(Printing, PlainPAndLowerCasePEachPrintOnce) {
  const std::string printer = path("printer.txt");
  const ReplayOutcome outcome = run_help("{PgDn}pP{Esc}", {"--printer", printer});
  ASSERT_EQ(outcome.exit_code, 0) << outcome.message;
  const std::string job = printed(1, 60) + "\f" + printed(61, 77) + "\f";
  EXPECT_EQ(contents(printer), job + job);
  EXPECT_EQ(helpview::viewer.top_line, 23);
  EXPECT_EQ(row_text(2, 2, 79), framed_line(23));
}

// Extended keys are 128 + their scan code and never count as a letter; nor do other letters.
TEST_F(Printing, NoOtherKeyPrints) {
  const std::string printer = path("printer.txt");
  const ReplayOutcome outcome =
      run_help("{F1}{F2}{F3}{F4}{F5}{F6}{F7}{F8}{F9}{F10}{S-Tab}{Home}{Up}{PgUp}{Left}{Right}"
               "{End}{Down}{PgDn}{Ins}{Del}{Enter}{Tab}{BS}{Space}Oo0qR{Esc}",
               {"--printer", printer});
  ASSERT_EQ(outcome.exit_code, 0) << outcome.message;
  EXPECT_EQ(outcome.bells, 0);
  EXPECT_EQ(contents(printer), "");
}

// An extended key whose code 128 + scan has the low byte of "P" (scan 208: 336) or "p" (scan 240:
// 368) is still no letter.
TEST_F(Printing, ExtendedKeyWithTheLowByteOfPDoesNotPrint) {
  const std::string printer = path("printer.txt");
  pc::reset_console();
  pc::reset_keyboard();
  pc::reset_printer();
  helpview::reset_help_state();
  replay::Setup config;
  config.printer_path = printer;
  replay::install_session(config, nullptr);
  ASSERT_TRUE(pc::push_key({0, 208}));
  ASSERT_TRUE(pc::push_key({0, 240}));
  ASSERT_TRUE(pc::push_key({27, 0}));
  EXPECT_EQ(helpview::run_hemelkam_help(), 0);
  EXPECT_EQ(pc::headless_result().bells, 0);
  EXPECT_EQ(contents(printer), "");
  pc::reset_printer();
}

// A printer that fails on the first line: one beep, nothing more tried (a second failing line
// would beep again), and the viewer stays on its page.
TEST_F(Printing, FailureOnTheFirstLineBeepsOnceAndStops) {
  const ReplayOutcome outcome = run_help("{Down}P{Esc}", {"--printer", "/dev/full"});
  ASSERT_EQ(outcome.exit_code, 0) << outcome.message;
  EXPECT_EQ(outcome.bells, 1);
  EXPECT_EQ(outcome.keys_left, 0);
  EXPECT_EQ(helpview::viewer.top_line, 2);
  EXPECT_EQ(row_text(2, 2, 79), framed_line(2));
  EXPECT_EQ(cell_at(1, 1).ch, 0xC9);
}

// No printer at all is the same failure; every P tries again and beeps again.
TEST_F(Printing, EveryPrintWithoutAPrinterBeepsOnce) {
  const ReplayOutcome outcome = run_help("PpP{Esc}");
  ASSERT_EQ(outcome.exit_code, 0) << outcome.message;
  EXPECT_EQ(outcome.bells, 3);
}

// A FIFO as the printer with no program reading it: the print fails at once with one beep
// instead of waiting for a reader for ever, and the keys after it still work.
TEST_F(Printing, FifoWithoutAReaderBeepsOnceAndTheKeysGoOn) {
  const std::string fifo = path("printer.fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const ReplayOutcome outcome = run_help("P{PgDn}{Esc}", {"--printer", fifo});
  ASSERT_EQ(outcome.exit_code, 0) << outcome.message;
  EXPECT_EQ(outcome.bells, 1);
  EXPECT_EQ(helpview::viewer.top_line, 23);
}

// A file that may grow to exactly the first 60 lines: the form feed after them is the first write
// that fails. The printing stops there with one beep: no 61st line, no second form feed. (Every
// later write would fail too, so going on after the beep shows as a second beep.)
TEST_F(Printing, FailureOnAFormFeedBeepsOnceAndStops) {
  helpview::reset_help_state();
  helpview::build_help_lines();
  const std::string first_page = printed(1, 60);

  const std::string printer = path("printer.txt");
  rlimit previous{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
  rlimit limited = previous;
  limited.rlim_cur = first_page.size();
  const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  const ReplayOutcome outcome = run_help("P{Esc}", {"--printer", printer});
  setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previous_handler);

  ASSERT_EQ(outcome.exit_code, 0) << outcome.message;
  EXPECT_EQ(outcome.bells, 1);
  EXPECT_EQ(contents(printer), first_page);
}

// The spooler: the job goes to lp only when it is complete, converted to UTF-8 with the form
// feeds kept; a job lp refuses beeps once.
class Spooler : public Printing {
protected:
  void SetUp() override {
    Printing::SetUp();
    const char* path_now = std::getenv("PATH");
    saved_path_ = path_now ? path_now : "";
    setenv("PATH", (dir_.string() + ":" + saved_path_).c_str(), 1);
    pc::reset_console();
    pc::reset_keyboard();
    pc::reset_printer();
    replay::install_session(replay::Setup{}, nullptr);
    pc::printer_set_target({pc::PrinterKind::Spooler, "", ""});
    helpview::reset_help_state();
    helpview::build_help_lines();
  }
  void TearDown() override {
    setenv("PATH", saved_path_.c_str(), 1);
    pc::reset_printer();
  }

  // A stand-in for lp in the test's folder: it runs the shell commands given.
  void fake_lp(const std::string& commands) {
    const std::string script = path("lp");
    std::ofstream(script) << "#!/bin/sh\n" << commands << "\n";
    chmod(script.c_str(), 0755);
  }

  std::string saved_path_;
};

TEST_F(Spooler, GetsTheWholeJobAsUtf8) {
  const std::string job = path("job.txt");
  fake_lp("cat > '" + job + "'");
  helpview::print_help_text();
  EXPECT_EQ(pc::headless_result().bells, 0);
  const std::string bytes = contents(job);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\f'), 2);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 77);
  EXPECT_NE(bytes.find("precies 90\xC2\xB0;"), std::string::npos);
}

TEST_F(Spooler, RefusedJobBeepsOnce) {
  fake_lp("cat > /dev/null; exit 1");
  helpview::print_help_text();
  EXPECT_EQ(pc::headless_result().bells, 1);
}

} // namespace
