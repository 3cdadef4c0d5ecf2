// The printer: a device or file that gets the bytes unchanged, or the print spooler, which gets
// each job as UTF-8 through the lp command (started without a shell). Every write reports whether
// it reached the printer; a job the spooler refuses counts as failed. Nothing here waits for
// ever: a device or FIFO is opened without blocking, a write that makes no progress for a while
// fails, and the spooler has a time limit.
#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "platform/cp437.h"
#include "platform/platform_texts.h"

extern char** environ;

namespace pc {

namespace {

constexpr const char* SETTING = "HEMELKAM_PRINTER";
constexpr const char* DEFAULT_DEVICE = "/dev/lp0";
constexpr const char* SPOOLER_COMMAND = "lp";
// A job larger than this is refused rather than held in memory.
constexpr std::size_t MAX_JOB_BYTES = std::size_t(16) << 20;
// The spooler gets this long to take a job and finish; after that the job counts as failed.
constexpr std::chrono::seconds SPOOLER_TIMEOUT{10};
// A device, FIFO or file that takes no byte for this long fails the write.
constexpr std::chrono::seconds WRITE_STALL_LIMIT{5};

struct PrinterState {
  PrinterTarget target{PrinterKind::None, "", ""};
  bool chosen = false; // printer_open or printer_set_target has chosen the target
  int fd = -1;         // the open device or file (Path)
  std::string job;     // the job so far, code page 437 (Spooler)
};

PrinterState printer;

bool executable_on_path(const char* name) {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  for (;;) {
    const std::size_t colon = dirs.find(':');
    const std::string_view dir = dirs.substr(0, colon);
    // An empty entry is the current folder.
    std::string file(dir.empty() ? std::string_view(".") : dir);
    file += '/';
    file += name;
    struct stat st {};
    if (stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(file.c_str(), X_OK) == 0)
      return true;
    if (colon == std::string_view::npos) return false;
    dirs.remove_prefix(colon + 1);
  }
}

void close_device() {
  if (printer.fd >= 0) close(printer.fd);
  printer.fd = -1;
}

// Files are created when missing; a missing device is never created as a file. The open never
// blocks: a FIFO without a reader fails at once (ENXIO), and a device is not waited for.
bool open_device() {
  if (printer.fd >= 0) return true;
  const std::string& path = printer.target.path;
  if (path.empty()) return false;
  int flags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  if (path.rfind("/dev/", 0) != 0) flags |= O_CREAT;
  printer.fd = open(path.c_str(), flags, 0644);
  return printer.fd >= 0;
}

int milliseconds_left(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  return left.count() <= 0 ? 0 : static_cast<int>(left.count());
}

// After a write that would block: waits until the descriptor takes bytes again, false once the
// deadline has passed. said_ready carries over between calls: when the last wait reported
// "ready" and the write still would block (a driver without its own readiness report), the next
// wait is a short sleep, so that such a device is retried at intervals, never in a tight loop.
bool wait_to_write(int fd, std::chrono::steady_clock::time_point deadline, bool& said_ready) {
  const int ms = milliseconds_left(deadline);
  if (ms == 0) return false;
  if (said_ready) {
    said_ready = false;
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, 10)));
    return true;
  }
  pollfd out{fd, POLLOUT, 0};
  const int r = poll(&out, 1, ms);
  if (r < 0 && errno != EINTR) return false;
  said_ready = r > 0;
  return true;
}

// Writes all bytes to the non-blocking descriptor; false on an error (a reader that went away is
// EPIPE, a file over its size limit EFBIG) or once time runs out: at the job's deadline when one
// is given, else when no byte has gone out for WRITE_STALL_LIMIT.
bool write_all(int fd, std::string_view bytes,
               std::optional<std::chrono::steady_clock::time_point> job_deadline = {}) {
  auto deadline = job_deadline.value_or(std::chrono::steady_clock::now() + WRITE_STALL_LIMIT);
  bool said_ready = false;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      if (!job_deadline) deadline = std::chrono::steady_clock::now() + WRITE_STALL_LIMIT;
      said_ready = false;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!wait_to_write(fd, deadline, said_ready)) return false;
      continue;
    }
    return false;
  }
  return true;
}

// The job as the spooler gets it: the characters as UTF-8, the control codes (carriage return,
// line feed, form feed) as themselves.
std::string job_as_utf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size() + cp437.size() / 4);
  for (const char ch : cp437) {
    const auto byte = static_cast<std::uint8_t>(ch);
    if (byte < 0x20)
      out += ch;
    else
      append_utf8(out, cp437_to_unicode(byte));
  }
  return out;
}

std::chrono::steady_clock::time_point deadline_from_now() {
  return std::chrono::steady_clock::now() + SPOOLER_TIMEOUT;
}

// The exit status of the child, or -1 when it had to be stopped after the deadline: then with
// every process of its group, the children it started among them.
int wait_for_child(pid_t pid, std::chrono::steady_clock::time_point deadline) {
  int status = 0;
  for (;;) {
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return status;
    if (r < 0 && errno != EINTR) return -1;
    if (milliseconds_left(deadline) == 0) {
      kill(-pid, SIGKILL);
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Runs lp [-d QUEUE] with the job on its standard input; its own messages go to /dev/null so
// that they do not land on the screen. True when lp took the job (exit code 0).
bool run_spooler(const std::string& queue, const std::string& utf8) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);

  // The child starts with the default signal actions and nothing blocked, whatever we changed.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults, none;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGTERM);
  sigaddset(&defaults, SIGHUP);
  sigaddset(&defaults, SIGTSTP);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  // A process group of its own, which the time limit ends as a whole.
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);

  std::string command = SPOOLER_COMMAND, option = "-d", name = queue;
  char* argv[4] = {command.data(), nullptr, nullptr, nullptr};
  if (!queue.empty()) {
    argv[1] = option.data();
    argv[2] = name.data();
  }
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, SPOOLER_COMMAND, &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  close(fds[0]);
  if (spawned != 0) {
    close(fds[1]);
    return false;
  }

  // A spooler that stops reading must not end this program with SIGPIPE.
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &previous);
  fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK);
  const auto deadline = deadline_from_now();
  const bool fed = write_all(fds[1], utf8, deadline);
  close(fds[1]);
  const int status = wait_for_child(pid, deadline);
  sigaction(SIGPIPE, &previous, nullptr);
  return fed && status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

PrinterTarget printer_target_from_setting(const char* setting) {
  const std::string_view value = setting ? setting : "";
  if (value.empty()) {
    if (executable_on_path(SPOOLER_COMMAND)) return {PrinterKind::Spooler, "", ""};
    return {PrinterKind::Path, DEFAULT_DEVICE, ""};
  }
  const PrinterTarget none{PrinterKind::None, "", "",
                           filled_in(platform_texts.printer_names_none, {SETTING, shown_input(value)})};
  if (value == "lp") return {PrinterKind::Spooler, "", ""};
  if (value.substr(0, 3) == "lp:") {
    const std::string_view queue = value.substr(3);
    // A queue name starting with "-" would be read by lp as an option.
    if (!queue.empty() && queue[0] == '-') return none;
    for (const char ch : queue)
      if (static_cast<unsigned char>(ch) < 0x20) return none;
    return {PrinterKind::Spooler, "", std::string(queue)};
  }
  struct stat st {};
  const std::string path(value);
  if (value.find('/') == std::string_view::npos && stat(path.c_str(), &st) != 0) return none;
  return {PrinterKind::Path, path, ""};
}

void printer_open() {
  if (printer.chosen) return;
  printer_set_target(printer_target_from_setting(std::getenv(SETTING)));
}

void printer_set_target(const PrinterTarget& target) {
  close_device();
  printer.target = target;
  printer.job.clear();
  printer.chosen = true;
}

const std::string& printer_problem() { return printer.target.problem; }

bool printer_write(std::string_view cp437) {
  printer_open();
  switch (printer.target.kind) {
  case PrinterKind::None:
    return false;
  case PrinterKind::Path:
    // A device that failed is opened afresh on the next write (it may have been switched on).
    if (!open_device()) return false;
    if (write_all(printer.fd, cp437)) return true;
    close_device();
    return false;
  case PrinterKind::Spooler:
    if (printer.job.size() + cp437.size() > MAX_JOB_BYTES) return false;
    printer.job.append(cp437);
    return true;
  }
  return false;
}

bool printer_end_job() {
  printer_open();
  switch (printer.target.kind) {
  case PrinterKind::None:
    return false;
  case PrinterKind::Path:
    return true;
  case PrinterKind::Spooler: {
    const std::string job = std::move(printer.job);
    printer.job.clear();
    if (job.empty()) return true;
    return run_spooler(printer.target.queue, job_as_utf8(job));
  }
  }
  return false;
}

void reset_printer() {
  close_device();
  printer = PrinterState{};
}

} // namespace pc
