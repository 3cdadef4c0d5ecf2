// The terminal backend on a real terminal: a pty for the signals that end the program (the
// terminal's modes and screen must come back), tmux for what the user sees, the size message,
// and Ctrl-Z with a job-control shell.
#include <gtest/gtest.h>

#include "support/tmux_fixture.h"
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "backends/scratch.h"

namespace {

using namespace std::chrono_literals;
using backends_test::find_program;

constexpr const char* DEMO = HK_TERMINAL_DEMO;

// ---- The demo on a pty, as the child's controlling terminal ----------------------------------

struct PtyRun {
  const char* program = DEMO;
  bool without_display = false; // the child sees no X or Wayland display
  int ignored_at_start = 0;      // a signal the child starts with ignored, as under nohup
  std::string folder;            // the child's current folder ("": this one's)
  int master = -1;
  int slave = -1;
  pid_t pid = -1;
  termios before{};   // the pty's modes as the child found them, read before the fork
  std::string output; // everything the demo wrote

  ~PtyRun() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (master >= 0) close(master);
    if (slave >= 0) close(slave);
  }

  bool start() {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return false;
    // After the fork a child that starts fast may already have set raw mode.
    before = modes();
    pid = fork();
    if (pid == 0) {
      setsid();
      ioctl(slave, TIOCSCTTY, 0);
      dup2(slave, 0);
      dup2(slave, 1);
      dup2(slave, 2);
      close(master);
      // The child starts with every signal at its default and none blocked, whatever this
      // process changed, and leaves no core file behind.
      for (int sig = 1; sig <= SIGRTMAX; ++sig) signal(sig, SIG_DFL);
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      if (ignored_at_start) signal(ignored_at_start, SIG_IGN);
      const rlimit no_core{0, 0};
      setrlimit(RLIMIT_CORE, &no_core);
      if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(125);
      if (without_display) {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
      }
      execl(program, program, static_cast<char*>(nullptr));
      _exit(126);
    }
    return pid > 0;
  }

  // Reads output until it holds text after position from, or the time is up (a wide limit, for a
  // busy machine).
  bool read_until(const std::string& text, std::size_t from = 0,
                  std::chrono::milliseconds limit = 20000ms) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (output.find(text, from) == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      drain(static_cast<int>(left.count()));
    }
    return true;
  }

  void drain(int timeout_ms) {
    pollfd in{master, POLLIN, 0};
    if (poll(&in, 1, timeout_ms) <= 0) return;
    char buffer[4096];
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n > 0) output.append(buffer, static_cast<std::size_t>(n));
  }

  int wait_status() {
    int status = 0;
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < end) {
      drain(10);
      if (waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        drain(50);
        return status;
      }
    }
    return -1;
  }

  termios modes() const {
    termios t{};
    tcgetattr(slave, &t);
    return t;
  }
};

bool same_modes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// How a signal (sent with kill, or typed as its key) meets the program: it ends it as the signal
// would, the terminal restored first; or it is ignored (SIGPIPE, SIGXFSZ, and a signal the
// program started with ignored) and the program goes on until "q".
struct EndCase {
  const char* name;
  int sent;            // sent with kill; 0: the bytes below are typed instead
  const char* typed;
  int ending_signal;   // the signal the program dies of; 0: it goes on and "q" ends it with 0
  int ignored_at_start = 0;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class TerminalEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(TerminalEnds, TerminalComesBackRestored) {
  const EndCase& c = GetParam();
  PtyRun run;
  run.ignored_at_start = c.ignored_at_start;
  ASSERT_TRUE(run.start());
  const termios before = run.before;
  ASSERT_TRUE(before.c_lflag & ICANON);
  ASSERT_TRUE(run.read_until("ready")) << run.output;
  ASSERT_TRUE(run.output.find("\x1b[?1049h") != std::string::npos);
  const termios raw = run.modes();
  EXPECT_FALSE(raw.c_lflag & ICANON);
  EXPECT_FALSE(raw.c_lflag & ECHO);
  ASSERT_TRUE(run.read_until("\x1b[?25h"));
  const std::size_t mark = run.output.size();

  if (c.sent != 0) {
    ASSERT_EQ(kill(run.pid, c.sent), 0);
  } else {
    const std::size_t n = std::strlen(c.typed);
    ASSERT_EQ(write(run.master, c.typed, n), static_cast<ssize_t>(n));
  }
  if (c.ending_signal == 0 && std::strcmp(c.typed, "q") != 0) {
    // The program lives on: a key still arrives, and "q" ends it normally.
    ASSERT_EQ(write(run.master, "x", 1), 1);
    ASSERT_TRUE(run.read_until("key 120.", mark)) << ::testing::PrintToString(run.output.substr(mark));
    ASSERT_EQ(write(run.master, "q", 1), 1);
  }
  const int status = run.wait_status();
  if (c.ending_signal != 0) {
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.ending_signal) << "status " << status;
  } else {
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  const std::string after = run.output.substr(mark);
  EXPECT_NE(after.find("\x1b[?1049l"), std::string::npos) << ::testing::PrintToString(after);
  EXPECT_NE(after.find("\x1b[?25h"), std::string::npos) << ::testing::PrintToString(after);
  EXPECT_TRUE(same_modes(run.modes(), before));
}

EndCase sent(const char* name, int sig) { return {name, sig, "", sig}; }
EndCase sent_and_ignored(const char* name, int sig) { return {name, sig, "", 0}; }

INSTANTIATE_TEST_SUITE_P(
    Ways, TerminalEnds,
    ::testing::Values(
        sent("SIGTERM", SIGTERM), sent("SIGHUP", SIGHUP), sent("SIGQUIT", SIGQUIT),
        sent("Crash", SIGSEGV), sent("SIGBUS", SIGBUS), sent("SIGFPE", SIGFPE),
        sent("SIGILL", SIGILL), sent("SIGABRT", SIGABRT), sent("SIGTRAP", SIGTRAP),
        sent("SIGSYS", SIGSYS), sent("SIGUSR1", SIGUSR1), sent("SIGUSR2", SIGUSR2),
        sent("SIGALRM", SIGALRM), sent("SIGXCPU", SIGXCPU), sent("SIGVTALRM", SIGVTALRM),
        sent("SIGPROF", SIGPROF), sent("SIGIO", SIGIO), sent("SIGPWR", SIGPWR),
        sent("SIGSTKFLT", SIGSTKFLT), sent("SIGRTMIN", SIGRTMIN), sent("SIGRTMAX", SIGRTMAX),
        EndCase{"CtrlC", 0, "\x03", SIGINT}, EndCase{"CtrlBackslash", 0, "\x1c", SIGQUIT},
        sent_and_ignored("SIGPIPE", SIGPIPE), sent_and_ignored("SIGXFSZ", SIGXFSZ),
        EndCase{"SIGHUPIgnoredAtTheStart", SIGHUP, "", 0, SIGHUP},
        EndCase{"NormalExit", 0, "q", 0}),
    [](const ::testing::TestParamInfo<EndCase>& p) { return std::string(p.param.name); });

// A terminal that goes away while the program only writes (as a drawing loop does, never reading
// a key) ends the program instead of leaving it writing into nothing for ever. The hangup itself
// is ignored here, as under nohup, so that only the failing writes can end it.
TEST(TerminalPty, WritingToATerminalThatHasGoneAwayEndsTheProgram) {
  PtyRun run;
  run.ignored_at_start = SIGHUP;
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.read_until("corner")) << run.output;
  ASSERT_EQ(write(run.master, "w", 1), 1);
  ASSERT_TRUE(run.read_until("writing")) << run.output;
  close(run.master);
  close(run.slave);
  run.master = run.slave = -1;
  int status = -1;
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < end) {
    if (waitpid(run.pid, &status, WNOHANG) == run.pid) {
      run.pid = -1;
      break;
    }
    std::this_thread::sleep_for(10ms);
  }
  ASSERT_EQ(run.pid, -1) << "still running after its terminal went away";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

// A terminal that takes no output (stopped here with the terminal's own flow control, as a
// stalled connection would) no longer holds up SIGTERM: the handler's restoring writes give up
// after a short while, the modes come back and the signal ends the program.
TEST(TerminalPty, SigtermEndsTheProgramWhileTheTerminalTakesNoOutput) {
  PtyRun run;
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.read_until("corner")) << run.output;
  ASSERT_EQ(write(run.master, "w", 1), 1);
  ASSERT_TRUE(run.read_until("writing")) << run.output;
  ASSERT_EQ(tcflow(run.slave, TCOOFF), 0);
  ASSERT_EQ(kill(run.pid, SIGTERM), 0);
  const int status = run.wait_status();
  tcflow(run.slave, TCOON);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
  EXPECT_TRUE(same_modes(run.modes(), run.before));
}

// Without a display hemelkam-main shows its driver choice in the terminal, then fails to start
// graphics: exit code 1, and the message stays on the normal screen once the terminal is back.
TEST(TerminalPty, MainProgramWithoutDisplayLeavesTheGraphicsErrorAfterTheTerminalIsRestored) {
  PtyRun run;
  run.program = HK_MAIN_PROGRAM;
  run.without_display = true;
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.read_until("Automatische detectie")) << ::testing::PrintToString(run.output);
  ASSERT_EQ(write(run.master, "2", 1), 1);
  const int status = run.wait_status();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status;
  const std::size_t restored = run.output.rfind("\x1b[?1049l");
  ASSERT_NE(restored, std::string::npos) << ::testing::PrintToString(run.output);
  EXPECT_NE(run.output.find("Graphics error: ", restored), std::string::npos)
      << ::testing::PrintToString(run.output.substr(restored));
}

// The manual viewer printing to a FIFO whose reader has gone away: the write fails (it once ended
// the viewer with SIGPIPE, the terminal left raw on the alternate screen), one beep, and the
// viewer goes on until Esc. The first print goes to the reader; it then closes its end.
TEST(TerminalPty, ManualViewerOutlivesAPrinterFifoWhoseReaderWentAway) {
  backends_test::ScratchDir dir;
  const std::string fifo = dir.file("printer.fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  backends_test::ScopedEnv printer("HEMELKAM_PRINTER", fifo);
  PtyRun run;
  run.program = HK_HELP_PROGRAM;
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.read_until("Esc=Stop")) << ::testing::PrintToString(run.output);
  ASSERT_EQ(write(run.master, "P", 1), 1);
  // The whole manual arrives, ended by its last form feed.
  std::string printed;
  const auto end = std::chrono::steady_clock::now() + 20s;
  while (std::count(printed.begin(), printed.end(), '\f') < 2 && std::chrono::steady_clock::now() < end) {
    pollfd in{reader, POLLIN, 0};
    if (poll(&in, 1, 100) <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(reader, buffer, sizeof buffer);
    if (n > 0) printed.append(buffer, static_cast<std::size_t>(n));
  }
  ASSERT_EQ(std::count(printed.begin(), printed.end(), '\f'), 2);
  close(reader);
  const std::size_t mark = run.output.size();
  ASSERT_EQ(write(run.master, "P", 1), 1);
  ASSERT_TRUE(run.read_until("\a", mark)) << ::testing::PrintToString(run.output.substr(mark));
  ASSERT_EQ(write(run.master, "\x1b", 1), 1);
  const int status = run.wait_status();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_TRUE(same_modes(run.modes(), run.before));
}

struct SlipCase {
  const char* name;
  std::optional<std::string> language; // HEMELKAM_LANG; none: not set
  const char* line;                    // the start of the line before the screen
};

void PrintTo(const SlipCase& c, std::ostream* os) { *os << c.name; }

class PrinterSlip : public ::testing::TestWithParam<SlipCase> {};

// A printer setting with a slip: one line on the normal screen before the viewer's screen starts
// (so that it is still there afterwards), in the run's language, a beep at P, and no file of that
// name.
TEST_P(PrinterSlip, IsNamedBeforeTheScreenAndPrintingFails) {
  const SlipCase& c = GetParam();
  backends_test::ScratchDir dir;
  backends_test::ScopedEnv printer("HEMELKAM_PRINTER", "lp ");
  backends_test::ScopedEnv language("HEMELKAM_LANG", c.language);
  PtyRun run;
  run.program = HK_HELP_PROGRAM;
  run.folder = dir.path.string();
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.read_until("Esc=Stop")) << ::testing::PrintToString(run.output);
  const std::size_t screen_starts = run.output.find("\x1b[?1049h");
  ASSERT_NE(screen_starts, std::string::npos);
  EXPECT_NE(run.output.substr(0, screen_starts).find(c.line), std::string::npos)
      << ::testing::PrintToString(run.output);
  const std::size_t mark = run.output.size();
  ASSERT_EQ(write(run.master, "P", 1), 1);
  ASSERT_TRUE(run.read_until("\a", mark)) << ::testing::PrintToString(run.output.substr(mark));
  ASSERT_EQ(write(run.master, "\x1b", 1), 1);
  const int status = run.wait_status();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_TRUE(std::filesystem::is_empty(dir.path));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, PrinterSlip,
    ::testing::Values(SlipCase{"dutch_by_default", std::nullopt,
                               "hemelkam-help: HEMELKAM_PRINTER=\"lp \" is geen printer (lp, lp:NAAM of een pad als "
                               "./handleiding.txt); afdrukken mislukt\r\n"},
                      SlipCase{"english_by_the_setting", "en",
                               "hemelkam-help: HEMELKAM_PRINTER=\"lp \" names no printer (lp, lp:NAME or a path such "
                               "as ./manual.txt); printing fails\r\n"}),
    [](const ::testing::TestParamInfo<SlipCase>& p) { return std::string(p.param.name); });

TEST(TerminalPty, KeysArriveDecodedAndOnlyChangedCellsAreRedrawn) {
  PtyRun run;
  ASSERT_TRUE(run.start());
  ASSERT_TRUE(run.read_until("corner")) << run.output;
  ASSERT_TRUE(run.read_until("\x1b[?25h"));
  // Up, then a lone Esc (after the wait), then F5 with Ctrl held.
  std::size_t mark = run.output.size();
  ASSERT_EQ(write(run.master, "\x1b[A", 3), 3);
  ASSERT_TRUE(run.read_until("key 200.", mark)) << run.output.substr(mark);
  const std::string update = run.output.substr(mark);
  // Only the new row changed: the first screen's text is not written again, and no clear.
  EXPECT_EQ(update.find("Hemelkam"), std::string::npos);
  EXPECT_EQ(update.find("\x1b[2J"), std::string::npos);
  mark = run.output.size();
  ASSERT_EQ(write(run.master, "\x1b", 1), 1);
  ASSERT_TRUE(run.read_until("key 27.", mark)) << run.output.substr(mark);
  mark = run.output.size();
  ASSERT_EQ(write(run.master, "\x1b[15;5~", 7), 7);
  ASSERT_TRUE(run.read_until("key 191.", mark)) << run.output.substr(mark);
  mark = run.output.size();
  ASSERT_EQ(write(run.master, "\xc3\xa9", 2), 2);
  ASSERT_TRUE(run.read_until("key 130.", mark)) << run.output.substr(mark);
  mark = run.output.size();
  ASSERT_EQ(write(run.master, "b", 1), 1);
  ASSERT_TRUE(run.read_until("\a", mark));
  ASSERT_EQ(write(run.master, "q", 1), 1);
  EXPECT_EQ(run.wait_status(), 0);
}

// ---- tmux: the screen as the user sees it --------------------------------------------------

using Tmux = TmuxFixture;

TEST_F(Tmux, ScreenKeysSizeMessageAndTheShellScreenAfterwards) {
  tmux(std::string("new-session -d -s hk -x 100 -y 30 \"printf 'shell before\\n'; ") + DEMO +
       "; echo demo-exit=\\$?; sleep 30\"");
  ASSERT_TRUE(wait_for("corner")) << screen();
  const std::string first = screen();
  EXPECT_EQ(first.substr(0, first.find('\n')), "Hemelkam terminal");
  EXPECT_NE(first.find("\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97 \xce\xb1\xc3\x9f\xc2\xb0 \xe2\x98\xba"),
            std::string::npos)
      << first; // box corners, alpha, sharp s, degree sign and the smiley of byte 1
  EXPECT_EQ(first.find("shell before"), std::string::npos);

  tmux("send-keys -t hk Up");
  ASSERT_TRUE(wait_for("key 200.")) << screen();
  tmux("send-keys -t hk F1");
  ASSERT_TRUE(wait_for("key 187.")) << screen();
  tmux("send-keys -t hk BTab");
  ASSERT_TRUE(wait_for("key 143.")) << screen();
  tmux("send-keys -t hk PPage");
  ASSERT_TRUE(wait_for("key 201.")) << screen();
  tmux("send-keys -t hk Escape");
  ASSERT_TRUE(wait_for("key 27.")) << screen();

  // Too small: the message (in its neutral form: no program gave the layer its texts); big
  // enough again: the screen.
  tmux("resize-window -t hk -x 60 -y 20");
  ASSERT_TRUE(wait_for("80 x 25 (60 x 20)")) << screen();
  tmux("resize-window -t hk -x 100 -y 30");
  ASSERT_TRUE(wait_for("Hemelkam terminal")) << screen();
  EXPECT_EQ(screen().find("80 x 25 ("), std::string::npos);

  tmux("send-keys -t hk q");
  ASSERT_TRUE(wait_for("demo-exit=0")) << screen();
  EXPECT_NE(screen().find("shell before"), std::string::npos);
  EXPECT_EQ(screen().find("Hemelkam terminal"), std::string::npos);
}

TEST_F(Tmux, CtrlZGivesTheShellItsTerminalAndFgBringsTheScreenBack) {
  if (find_program("bash").empty()) GTEST_SKIP() << "bash is not installed";
  tmux("new-session -d -s hk -x 100 -y 30 \"env PS1='hk-prompt$ ' bash --norc --noprofile -i\"");
  ASSERT_TRUE(wait_for("hk-prompt$")) << screen();
  tmux(std::string("send-keys -t hk '") + DEMO + "' Enter");
  ASSERT_TRUE(wait_for("corner")) << screen();
  tmux("send-keys -t hk C-z");
  ASSERT_TRUE(wait_for("Stopped")) << screen();
  EXPECT_EQ(screen().find("Hemelkam terminal"), std::string::npos);
  // The shell's own line editing works: its echo shows the typed command.
  tmux("send-keys -t hk 'echo back-''in-shell' Enter");
  ASSERT_TRUE(wait_for("back-in-shell")) << screen();
  tmux("send-keys -t hk fg Enter");
  ASSERT_TRUE(wait_for("Hemelkam terminal")) << screen();
  // Raw keys again: one key without Enter reaches the program.
  tmux("send-keys -t hk x");
  ASSERT_TRUE(wait_for("key 120.")) << screen();
  tmux("send-keys -t hk q");
  ASSERT_TRUE(wait_for("Hemelkam terminal", false)) << screen();
  tmux("send-keys -t hk 'echo status=$?' Enter");
  ASSERT_TRUE(wait_for("status=0")) << screen();
}

// Stopped by a signal other than Ctrl-Z, then fg in an interactive shell: the shell put its own
// modes back meanwhile, and ours come back at the continue, so one key without Enter reaches the
// program again. SIGTTIN and SIGTTOU first give the shell its screen, as Ctrl-Z does; SIGSTOP
// cannot be caught and leaves the program's screen up.
struct StopCase {
  const char* name;
  int sig;
  bool leaves_the_screen;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StopAndFg : public TmuxFixture, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopAndFg, KeysArriveAgainAfterFg) {
  if (find_program("bash").empty()) GTEST_SKIP() << "bash is not installed";
  const StopCase& c = GetParam();
  backends_test::ScratchDir dir;
  const std::string pid_file = dir.file("pid");
  tmux("new-session -d -s hk -x 100 -y 30 \"env PS1='hk-prompt$ ' bash --norc --noprofile -i\"");
  ASSERT_TRUE(wait_for("hk-prompt$")) << screen();
  // The job writes its process number, then becomes the demo.
  tmux("send-keys -t hk \"sh -c 'echo \\$\\$ > " + pid_file + "; exec " + DEMO + "'\" Enter");
  ASSERT_TRUE(wait_for("corner")) << screen();
  const pid_t pid = std::atoi(backends_test::read_file(pid_file).c_str());
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, c.sig), 0);
  ASSERT_TRUE(wait_for("Stopped")) << screen();
  if (c.leaves_the_screen) {
    EXPECT_EQ(screen().find("Hemelkam terminal"), std::string::npos) << screen();
  }
  tmux("send-keys -t hk fg Enter");
  // The demo's screen, drawn afresh over the shell's lines.
  ASSERT_TRUE(wait_for("Hemelkam terminal")) << screen();
  ASSERT_TRUE(wait_for("Stopped", false)) << screen();
  tmux("send-keys -t hk x");
  ASSERT_TRUE(wait_for("key 120.")) << screen();
  tmux("send-keys -t hk q");
  ASSERT_TRUE(wait_for("Hemelkam terminal", false)) << screen();
  tmux("send-keys -t hk 'echo status=$?' Enter");
  ASSERT_TRUE(wait_for("status=0")) << screen();
}

INSTANTIATE_TEST_SUITE_P(Signals, StopAndFg,
                         ::testing::Values(StopCase{"SIGSTOP", SIGSTOP, false},
                                           StopCase{"SIGTTIN", SIGTTIN, true},
                                           StopCase{"SIGTTOU", SIGTTOU, true}),
                         [](const ::testing::TestParamInfo<StopCase>& p) { return std::string(p.param.name); });

} // namespace
