// The terminal backend: the 80 x 25 console drawn in the user's terminal on its alternate screen,
// only the cells that changed, in one write per present; the keys decoded from the sequences of
// xterm, VT220, rxvt and the Linux console. The terminal gets its own modes back however the
// program ends: at exit, on every signal that ends it (Ctrl-C, SIGTERM, SIGHUP, crashes, ...),
// and around every stop (Ctrl-Z, SIGTTIN, SIGTTOU; after SIGSTOP at the continue). The handlers' writes
// never wait long for a terminal that takes nothing. A terminal that has gone away ends the program.
#include "platform/backends/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/platform_texts.h"

namespace pc {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int INPUT = 0;
constexpr int OUTPUT = 1;
constexpr std::uint8_t ESC = 27;

// An Esc with nothing behind it for this long is the Esc key, not the start of a sequence.
constexpr auto ESC_WAIT = std::chrono::milliseconds(50);
// The longest unfinished sequence kept while waiting for its end.
constexpr std::size_t MAX_UNFINISHED = 64;
// A poll presents at most this often (the display rate).
constexpr auto FRAME = std::chrono::microseconds(16667);

// Entering: the alternate screen (saving the cursor), no automatic wrap at the right edge (so the
// bottom-right cell can be written without scrolling), normal cursor keys and keypad, cleared.
constexpr char ENTER[] = "\x1b[?1049h\x1b[?7l\x1b[?1l\x1b>\x1b[0m\x1b[2J";
// Leaving: default colours, the cursor shown, wrapping back on, the user's own screen back.
constexpr char LEAVE[] = "\x1b[0m\x1b[?25h\x1b[?7h\x1b[?1049l";

constexpr Key extended(std::uint8_t scan_code) { return {0, scan_code}; }
constexpr Key character(std::uint8_t ch) { return {ch, 0}; }

// Every byte sequence that is a key of its own. Escape sequences appear here in their plain form:
// modifier parameters (ESC [ 1 ; 5 A, ESC [ 15 ; 2 ~) and rxvt's modifier finals ($ ^ @) are taken
// off before the lookup, so a modified key is the plain key.
struct KeySequence {
  std::string_view bytes;
  Key key;
};
constexpr KeySequence KEY_SEQUENCES[] = {
    // Cursor keys: normal and application mode, rxvt with Shift and with Ctrl.
    {"\x1b[A", extended(scan::Up)},     {"\x1b[B", extended(scan::Down)},
    {"\x1b[C", extended(scan::Right)},  {"\x1b[D", extended(scan::Left)},
    {"\x1bOA", extended(scan::Up)},     {"\x1bOB", extended(scan::Down)},
    {"\x1bOC", extended(scan::Right)},  {"\x1bOD", extended(scan::Left)},
    {"\x1b[a", extended(scan::Up)},     {"\x1b[b", extended(scan::Down)},
    {"\x1b[c", extended(scan::Right)},  {"\x1b[d", extended(scan::Left)},
    {"\x1bOa", extended(scan::Up)},     {"\x1bOb", extended(scan::Down)},
    {"\x1bOc", extended(scan::Right)},  {"\x1bOd", extended(scan::Left)},
    // Home and End: xterm, application mode, VT220 (Find, Select) and rxvt.
    {"\x1b[H", extended(scan::Home)},   {"\x1b[F", extended(scan::End)},
    {"\x1bOH", extended(scan::Home)},   {"\x1bOF", extended(scan::End)},
    {"\x1b[1~", extended(scan::Home)},  {"\x1b[4~", extended(scan::End)},
    {"\x1b[7~", extended(scan::Home)},  {"\x1b[8~", extended(scan::End)},
    // The editing keys.
    {"\x1b[2~", extended(scan::Ins)},   {"\x1b[3~", extended(scan::Del)},
    {"\x1b[5~", extended(scan::PgUp)},  {"\x1b[6~", extended(scan::PgDn)},
    // F1-F4: xterm (SS3, and CSI when a modifier is held), VT220 and rxvt, the Linux console.
    {"\x1bOP", extended(scan::F1)},     {"\x1bOQ", extended(scan::F2)},
    {"\x1bOR", extended(scan::F3)},     {"\x1bOS", extended(scan::F4)},
    {"\x1b[P", extended(scan::F1)},     {"\x1b[Q", extended(scan::F2)},
    {"\x1b[R", extended(scan::F3)},     {"\x1b[S", extended(scan::F4)},
    {"\x1b[11~", extended(scan::F1)},   {"\x1b[12~", extended(scan::F2)},
    {"\x1b[13~", extended(scan::F3)},   {"\x1b[14~", extended(scan::F4)},
    {"\x1b[[A", extended(scan::F1)},    {"\x1b[[B", extended(scan::F2)},
    {"\x1b[[C", extended(scan::F3)},    {"\x1b[[D", extended(scan::F4)},
    {"\x1b[[E", extended(scan::F5)},
    // F5-F10.
    {"\x1b[15~", extended(scan::F5)},   {"\x1b[17~", extended(scan::F6)},
    {"\x1b[18~", extended(scan::F7)},   {"\x1b[19~", extended(scan::F8)},
    {"\x1b[20~", extended(scan::F9)},   {"\x1b[21~", extended(scan::F10)},
    // Shift-Tab, the keypad's Enter in application mode.
    {"\x1b[Z", extended(scan::ShiftTab)}, {"\x1bOM", character(13)},
    // Single bytes: both Backspace codes, and Enter however the terminal sends it.
    {"\x7f", character(8)},             {"\x08", character(8)},
    {"\r", character(13)},              {"\n", character(13)},
};

const Key* find_sequence(std::string_view bytes) {
  for (const KeySequence& k : KEY_SEQUENCES)
    if (k.bytes == bytes) return &k.key;
  return nullptr;
}

bool parameter_byte(std::uint8_t b) { return b >= 0x30 && b <= 0x3F; }
// "$" ends rxvt's Shift forms (ESC [ 2 $), so it counts as a final byte, not an intermediate.
bool intermediate_byte(std::uint8_t b) { return b >= 0x20 && b <= 0x2F && b != '$'; }
bool final_byte(std::uint8_t b) { return (b >= 0x40 && b <= 0x7E) || b == '$'; }
bool tilde_form(std::uint8_t b) { return b == '~' || b == '$' || b == '^' || b == '@'; }

// ---- The terminal --------------------------------------------------------------------------

struct TerminalState {
  volatile std::sig_atomic_t active = 0;  // installed and not yet shut down
  volatile std::sig_atomic_t raw = 0;     // the terminal is in our mode now
  volatile std::sig_atomic_t resized = 0; // SIGWINCH came
  volatile std::sig_atomic_t redraw = 0;  // the screen must be drawn afresh
  volatile std::sig_atomic_t gone = 0;    // a write failed: the terminal is no longer there
  bool handlers_installed = false;
  termios saved{}; // the user's modes
  termios ours{};
  // Input read but not yet decoded (an unfinished sequence), and when its last byte came.
  std::string pending;
  Clock::time_point pending_since{};
  // What the terminal shows.
  TextCell shown[TEXT_ROWS * TEXT_COLUMNS] = {};
  bool shown_valid = false;
  bool message_shown = false; // the "needs 80 x 25" message is on the terminal
  std::uint32_t shown_serial = 0;
  int sgr = -1;               // the attribute the terminal writes with now; -1 unknown
  int columns = TEXT_COLUMNS, rows = TEXT_ROWS;
  Clock::time_point last_present{};
  std::string out;            // the bytes of one present
  bool keep_screen = false;   // the shutdown writes the last screen on the normal screen
};

TerminalState terminal;

// How long a signal handler's writes may wait for a terminal that takes nothing (a stalled ssh
// connection, a terminal window that is not read): the signal's work must not wait for it.
constexpr long HANDLER_WRITE_LIMIT_MS = 200;

// The program's own writes wait until the terminal has taken every byte; a signal handler's wait
// at most HANDLER_WRITE_LIMIT_MS in all.
enum class Wait { ForAll, Bounded };

long monotonic_ms() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

// Safe inside a signal handler. A write that fails otherwise than by an interruption or a full
// non-blocking output (a hung-up terminal: EIO; a closed one: EBADF, EPIPE) marks the terminal
// gone. Bounded, the output is switched to non-blocking for the writes (and back after them), and
// what the terminal has not taken when the time is up is dropped.
void write_raw(const char* bytes, std::size_t size, Wait wait = Wait::ForAll) {
  const int saved_errno = errno;
  const int flags = wait == Wait::Bounded ? fcntl(OUTPUT, F_GETFL) : -1;
  if (flags >= 0 && !(flags & O_NONBLOCK)) fcntl(OUTPUT, F_SETFL, flags | O_NONBLOCK);
  const long deadline = wait == Wait::Bounded ? monotonic_ms() + HANDLER_WRITE_LIMIT_MS : 0;
  while (size > 0) {
    const ssize_t n = ::write(OUTPUT, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && wait == Wait::Bounded) {
      if (monotonic_ms() >= deadline) break;
      // A stopped terminal reports room all the same: a short sleep between the tries.
      const timespec pause{0, 5000000};
      nanosleep(&pause, nullptr);
      continue;
    }
    if (n <= 0) {
      if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) terminal.gone = 1;
      break;
    }
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  if (flags >= 0 && !(flags & O_NONBLOCK)) fcntl(OUTPUT, F_SETFL, flags);
  errno = saved_errno;
}

// The terminal is gone (hung up, closed): nothing can be shown or read any more, so the program
// ends, as it does when its input ends.
void end_without_terminal() { exit_program(0); }

// For the program's own writes (never in a signal handler): a terminal that has gone away ends
// the program instead of being written to again and again.
void write_or_end(const char* bytes, std::size_t size) {
  write_raw(bytes, size);
  if (terminal.gone) end_without_terminal();
}

// The terminal is ours to set while this program's group is its foreground group: in the
// background (a job continued with bg, or stopped and the shell's own again) it belongs to the
// shell, and its modes and screen are left alone.
bool in_foreground() {
  const pid_t group = tcgetpgrp(INPUT);
  return group < 0 || group == getpgrp(); // not our controlling terminal: no job control on it
}

// Sets the modes with SIGTTOU blocked: should the group have gone to the background meanwhile,
// the change is made instead of stopping the program inside a handler. Without waiting for the
// output to drain when bounded, since a terminal that takes nothing would never drain.
void set_modes(const termios& modes, Wait wait) {
  sigset_t ttou, previous;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &previous);
  tcsetattr(INPUT, wait == Wait::Bounded ? TCSANOW : TCSADRAIN, &modes);
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

// Both are safe inside a signal handler. Entering sets our modes again even when they are thought
// to be set: after SIGSTOP and fg the shell has put its own back without our knowing.
void enter_mode(Wait wait = Wait::ForAll) {
  if (!in_foreground()) {
    terminal.raw = 0;
    return;
  }
  terminal.raw = 1;
  set_modes(terminal.ours, wait);
  write_raw(ENTER, sizeof ENTER - 1, wait);
  terminal.redraw = 1;
}

void leave_mode(Wait wait = Wait::ForAll) {
  if (!terminal.raw) return;
  terminal.raw = 0;
  if (!in_foreground()) return;
  write_raw(LEAVE, sizeof LEAVE - 1, wait);
  set_modes(terminal.saved, wait);
}

// Installed with SA_RESETHAND and every signal blocked: the terminal back, then the signal raised
// again ends the program the way it would have without us (as soon as the handler returns; a
// fault repeats its instruction and ends it there).
void on_fatal(int sig) {
  const int saved_errno = errno;
  leave_mode(Wait::Bounded);
  raise(sig);
  errno = saved_errno;
}

void set_handler(int sig, void (*handler)(int), int flags, bool block_all = false) {
  struct sigaction action {};
  action.sa_handler = handler;
  if (block_all)
    sigfillset(&action.sa_mask);
  else
    sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(sig, &action, nullptr);
}

// The signals whose default action ends the program, but for SIGPIPE and SIGXFSZ, which the
// program ignores (every write reports its failure), and SIGKILL, which cannot be caught. The
// real-time signals, which end it too, are added at run time (their numbers are not constants).
constexpr int ENDING_SIGNALS[] = {
    SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS, SIGFPE,  SIGUSR1,
    SIGSEGV, SIGUSR2, SIGALRM,   SIGTERM, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO, SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

// A signal the program was started with ignored (nohup, a background job) stays ignored.
void end_by_signal_after_restoring(int sig) {
  struct sigaction current {};
  if (sigaction(sig, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) return;
  set_handler(sig, on_fatal, SA_RESETHAND, true);
}

// The signals that stop the program and can be caught: Ctrl-Z (SIGTSTP), and a read or a mode
// change from the background (SIGTTIN, SIGTTOU).
constexpr int STOPPING_SIGNALS[] = {SIGTSTP, SIGTTIN, SIGTTOU};

// The user's terminal back, then stop as the signal would; when the shell continues us, our mode
// again.
void on_stop(int sig) {
  const int saved_errno = errno;
  leave_mode(Wait::Bounded);
  set_handler(sig, SIG_DFL, 0);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, sig);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(sig);
  // Continued (SIGCONT's handler has set our mode again, when the terminal is ours), or never
  // stopped (an orphaned job, which no shell could continue).
  set_handler(sig, on_stop, SA_RESTART);
  if (terminal.active && !terminal.raw) enter_mode(Wait::Bounded);
  errno = saved_errno;
}

// Continued, after our own stop or after SIGSTOP, which cannot be caught: our modes and screen
// again when the terminal is ours; in the background nothing, until the shell brings the program
// to the foreground (with another SIGCONT).
void on_continue(int) {
  if (terminal.active) enter_mode(Wait::Bounded);
}

void on_resize(int) { terminal.resized = 1; }

void shutdown_at_exit() { terminal_backend_shutdown(); }

void install_handlers() {
  if (terminal.handlers_installed) return;
  terminal.handlers_installed = true;
  for (const int sig : ENDING_SIGNALS) end_by_signal_after_restoring(sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) end_by_signal_after_restoring(sig);
  for (const int sig : STOPPING_SIGNALS) set_handler(sig, on_stop, SA_RESTART);
  set_handler(SIGCONT, on_continue, SA_RESTART);
  set_handler(SIGWINCH, on_resize, SA_RESTART);
  std::atexit(shutdown_at_exit);
}

void query_size() {
  winsize size{};
  if (ioctl(OUTPUT, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    terminal.columns = size.ws_col;
    terminal.rows = size.ws_row;
  } else {
    terminal.columns = TEXT_COLUMNS;
    terminal.rows = TEXT_ROWS;
  }
}

void append_number(std::string& out, int n) { out += std::to_string(n); }

void append_move(std::string& out, int row, int column) {
  out += "\x1b[";
  append_number(out, row);
  out += ';';
  append_number(out, column);
  out += 'H';
}

// The PC's colour numbers in the order of the terminal's: black, blue, green, cyan, red,
// magenta, brown, light grey become SGR colours 0, 4, 2, 6, 1, 5, 3, 7.
constexpr int TERMINAL_COLOUR[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void append_sgr(std::string& out, std::uint8_t attr) {
  const int foreground = attr & 15, background = (attr >> 4) & 7;
  out += "\x1b[0;";
  append_number(out, foreground < 8 ? 30 + TERMINAL_COLOUR[foreground]
                                    : 90 + TERMINAL_COLOUR[foreground - 8]);
  out += ';';
  append_number(out, 40 + TERMINAL_COLOUR[background]);
  out += 'm';
}

void append_size_message(std::string& out) {
  const std::string needed = std::to_string(TEXT_COLUMNS) + " x " + std::to_string(TEXT_ROWS);
  const std::string now = std::to_string(terminal.columns) + " x " + std::to_string(terminal.rows);
  out += "\x1b[0m\x1b[?25l\x1b[2J";
  append_move(out, 1, 1);
  out += filled_in(platform_texts.terminal_too_small, {needed, now});
  append_move(out, 3, 1);
  out += platform_texts.terminal_enlarge;
}

// A SIGWINCH came: the terminal's size is read again and the screen drawn afresh.
void take_resize() {
  if (!terminal.resized) return;
  terminal.resized = 0;
  query_size();
  terminal.redraw = 1;
}

bool too_small() { return terminal.columns < TEXT_COLUMNS || terminal.rows < TEXT_ROWS; }

void present() {
  if (!terminal.raw) return;
  take_resize();
  if (terminal.redraw) {
    terminal.redraw = 0;
    terminal.shown_valid = false;
  }
  terminal.last_present = Clock::now();
  std::string& out = terminal.out;
  out.clear();

  if (too_small()) {
    if (terminal.shown_valid && terminal.message_shown) return;
    append_size_message(out);
    terminal.sgr = -1;
    terminal.message_shown = true;
    terminal.shown_valid = true;
    write_or_end(out.data(), out.size());
    return;
  }

  const ConsoleView view = console_view();
  const bool full = !terminal.shown_valid || terminal.message_shown;
  if (!full && view.serial == terminal.shown_serial) return;
  if (full) {
    out += "\x1b[0m\x1b[2J";
    terminal.sgr = -1;
  }
  out += "\x1b[?25l";
  for (int row = 0; row < TEXT_ROWS; ++row) {
    bool positioned = false; // the terminal's cursor stands on this cell
    for (int column = 0; column < TEXT_COLUMNS; ++column) {
      const int i = row * TEXT_COLUMNS + column;
      const TextCell cell = view.cells[i];
      if (!full && cell.ch == terminal.shown[i].ch && cell.attr == terminal.shown[i].attr) {
        positioned = false;
        continue;
      }
      if (!positioned) append_move(out, row + 1, column + 1);
      positioned = true;
      if (cell.attr != terminal.sgr) {
        append_sgr(out, cell.attr);
        terminal.sgr = cell.attr;
      }
      append_utf8(out, cp437_to_unicode(cell.ch));
      terminal.shown[i] = cell;
    }
  }
  const int cursor_row = view.cursor_row < 1 ? 1 : view.cursor_row > TEXT_ROWS ? TEXT_ROWS : view.cursor_row;
  const int cursor_column =
      view.cursor_column < 1 ? 1 : view.cursor_column > TEXT_COLUMNS ? TEXT_COLUMNS : view.cursor_column;
  append_move(out, cursor_row, cursor_column);
  out += "\x1b[?25h";
  write_or_end(out.data(), out.size());
  terminal.shown_valid = true;
  terminal.message_shown = false;
  terminal.shown_serial = view.serial;
}

// Waits at most timeout_ms (-1: without limit) for input and adds what came to the pending bytes.
// A signal ends the wait early. When the terminal is gone, the program ends.
void take_input(int timeout_ms) {
  pollfd in{INPUT, POLLIN, 0};
  if (::poll(&in, 1, timeout_ms) <= 0) return;
  char buffer[4096];
  const ssize_t n = ::read(INPUT, buffer, sizeof buffer);
  if (n > 0) {
    terminal.pending.append(buffer, static_cast<std::size_t>(n));
    terminal.pending_since = Clock::now();
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    end_without_terminal();
  }
}

bool pending_quiet() { return Clock::now() - terminal.pending_since >= ESC_WAIT; }

// Keys typed while the terminal is too small for the screen are dropped: the user cannot see
// what they would act on. (Ctrl-C is a signal and still ends the program.)
void decode_pending() {
  if (terminal.pending.empty()) return;
  take_resize();
  const TerminalDecoded decoded = terminal_decode(terminal.pending, pending_quiet());
  if (!too_small())
    for (const Key key : decoded.keys) push_key(key); // a full buffer drops the key, as the PC does
  terminal.pending.erase(0, decoded.used);
  // No key's sequence is this long: what is left is noise that must not pile up.
  if (terminal.pending.size() > MAX_UNFINISHED) terminal.pending.clear();
}

int milliseconds_until_quiet() {
  const auto left = ESC_WAIT - (Clock::now() - terminal.pending_since);
  if (left <= Clock::duration::zero()) return 0;
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

bool no_graphics(int&, int&) { return false; }
bool cannot_show(int, int) { return false; }

void wait_for_key() {
  present();
  while (key_buffer_empty()) {
    take_input(terminal.pending.empty() ? -1 : milliseconds_until_quiet());
    decode_pending();
    if (terminal.resized || terminal.redraw) present();
  }
}

void present_at_display_rate() {
  if (terminal.resized || terminal.redraw || Clock::now() - terminal.last_present >= FRAME) present();
}

void poll_keys() {
  take_input(0);
  decode_pending();
  present_at_display_rate();
}

void beep() { write_or_end("\a", 1); }

const Backend TERMINAL = {no_graphics,  cannot_show, wait_for_key, poll_keys,
                          beep, system_date, system_time};

} // namespace

TerminalDecoded terminal_decode(std::string_view in, bool at_end) {
  TerminalDecoded d{{}, 0};
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(in[k]); };
  std::size_t i = 0;
  while (i < in.size()) {
    const std::uint8_t b = byte(i);
    if (b == ESC) {
      if (i + 1 == in.size()) {
        if (!at_end) break;
        d.keys.push_back(character(ESC));
        ++i;
        continue;
      }
      const std::uint8_t introducer = byte(i + 1);
      if (introducer != '[' && introducer != 'O') {
        // Esc followed by another key (or Alt and a key): the Esc, then that key on its own.
        d.keys.push_back(character(ESC));
        ++i;
        continue;
      }
      std::string plain(in.substr(i, 2));
      std::size_t j = i + 2;
      if (introducer == '[' && j < in.size() && byte(j) == '[') {
        // The Linux console's F1-F5: ESC [ [ and a letter.
        if (j + 1 >= in.size()) {
          if (!at_end) break;
          i = in.size(); // an unfinished sequence is dropped
          continue;
        }
        plain += '[';
        plain += in[j + 1];
        j += 2;
      } else {
        const std::size_t first_parameter = j;
        while (j < in.size() && parameter_byte(byte(j))) ++j;
        const std::string_view parameters = in.substr(first_parameter, j - first_parameter);
        while (j < in.size() && intermediate_byte(byte(j))) ++j;
        if (j >= in.size()) {
          if (!at_end) break;
          i = in.size();
          continue;
        }
        const std::uint8_t last = byte(j);
        if (!final_byte(last)) {
          // Not a sequence after all: drop what came so far and go on with this byte.
          i = j;
          continue;
        }
        ++j;
        // The first parameter names the key of the "~" forms; the rest are modifiers.
        if (tilde_form(last)) {
          plain += parameters.substr(0, parameters.find(';'));
          plain += '~';
        } else {
          plain += static_cast<char>(last);
        }
      }
      if (const Key* key = find_sequence(plain)) d.keys.push_back(*key);
      i = j;
      continue;
    }
    if (b < 0x80) {
      if (const Key* key = find_sequence(in.substr(i, 1)))
        d.keys.push_back(*key);
      else if (b != 0) // code 0 would read as the start of an extended key
        d.keys.push_back(character(b));
      ++i;
      continue;
    }
    if (!at_end && utf8_cut_short(in, i)) break;
    std::size_t pos = i;
    const char32_t c = decode_utf8(in, pos);
    if (c != 0xFFFD)
      if (const auto code = unicode_to_cp437(c); code && *code != 0) d.keys.push_back(character(*code));
    i = pos;
  }
  d.used = i;
  return d;
}

bool terminal_backend_install() {
  if (terminal.active) {
    install_backend(&TERMINAL);
    return true;
  }
  if (!isatty(INPUT) || !isatty(OUTPUT)) return false;
  if (tcgetattr(INPUT, &terminal.saved) != 0) return false;
  // Raw keys, no echo; the signal keys stay (Ctrl-C ends the program, Ctrl-Z suspends it), and
  // output keeps its line-end translation for anything written to standard error meanwhile.
  terminal.ours = terminal.saved;
  terminal.ours.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  terminal.ours.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  terminal.ours.c_lflag |= ISIG;
  terminal.ours.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  terminal.ours.c_cflag |= CS8;
  terminal.ours.c_cc[VMIN] = 1;
  terminal.ours.c_cc[VTIME] = 0;
  query_size();
  terminal.gone = 0;
  terminal.pending.clear();
  terminal.shown_valid = false;
  install_handlers();
  terminal.active = 1;
  enter_mode();
  install_backend(&TERMINAL);
  return true;
}

namespace {

// The console's cells on the normal screen at the cursor, row by row in their colours, each row
// ended by CR LF with the user's colours back.
void write_kept_screen() {
  const ConsoleView view = console_view();
  std::string out;
  for (int row = 0; row < TEXT_ROWS; ++row) {
    int sgr = -1;
    for (int column = 0; column < TEXT_COLUMNS; ++column) {
      const TextCell cell = view.cells[row * TEXT_COLUMNS + column];
      if (cell.attr != sgr) {
        append_sgr(out, cell.attr);
        sgr = cell.attr;
      }
      append_utf8(out, cp437_to_unicode(cell.ch));
    }
    out += "\x1b[0m\r\n";
  }
  write_raw(out.data(), out.size());
}

} // namespace

void terminal_keep_screen_at_exit() { terminal.keep_screen = true; }

void terminal_backend_shutdown() {
  if (!terminal.active) return;
  terminal.active = 0;
  const bool was_raw = terminal.raw;
  leave_mode();
  if (terminal.keep_screen && was_raw) {
    terminal.keep_screen = false;
    query_size();
    if (terminal.columns >= TEXT_COLUMNS && terminal.rows >= TEXT_ROWS) write_kept_screen();
  }
  // The terminal is the user's again: a wait for a key now ends the program.
  if (&backend() == &TERMINAL) install_backend(nullptr);
}

} // namespace pc
