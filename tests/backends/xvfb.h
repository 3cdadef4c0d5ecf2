// A child process with its standard output read back, and an Xvfb server of 1024 x 768 for the
// tests of the real window (xdotool types, import takes screenshots).
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "backends/scratch.h"
#include "platform/png_io.h"

extern char** environ;

namespace backends_test {

using namespace std::chrono_literals;

struct Child {
  pid_t pid = -1;
  int out = -1; // its standard output
  std::string output;

  ~Child() { stop(); }
  void stop() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
      pid = -1;
    }
    if (out >= 0) close(out);
    out = -1;
  }

  // capture: the child's standard output is read back (with errors_instead, its standard error);
  // the other goes to /dev/null, and so does its standard input.
  bool start(const std::vector<std::string>& args, const std::vector<std::string>& env_extra,
             const std::string& folder, bool capture, bool errors_instead = false) {
    // env_extra: NAME=VALUE replaces the inherited NAME; a bare NAME removes it.
    std::vector<std::string> env_strings, names;
    for (const std::string& e : env_extra) {
      names.push_back(e.substr(0, e.find('=')));
      if (e.find('=') != std::string::npos) env_strings.push_back(e);
    }
    for (char** e = environ; *e; ++e) {
      const std::string entry(*e);
      if (std::find(names.begin(), names.end(), entry.substr(0, entry.find('='))) == names.end())
        env_strings.push_back(entry);
    }
    std::vector<char*> env, argv;
    for (auto& s : env_strings) env.push_back(s.data());
    env.push_back(nullptr);
    std::vector<std::string> arg_strings(args);
    for (auto& s : arg_strings) argv.push_back(s.data());
    argv.push_back(nullptr);
    int fds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const int read_back = errors_instead ? 2 : 1;
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (capture) {
      if (pipe(fds) != 0) return false;
      posix_spawn_file_actions_adddup2(&actions, fds[1], read_back);
      posix_spawn_file_actions_addclose(&actions, fds[0]);
    } else {
      posix_spawn_file_actions_addopen(&actions, read_back, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 3 - read_back, "/dev/null", O_WRONLY, 0);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    const int r = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (capture) {
      close(fds[1]);
      out = fds[0];
    }
    if (r != 0) pid = -1;
    return r == 0;
  }

  bool read_until(const std::string& text, std::chrono::milliseconds limit = 10000ms) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (output.find(text) == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd in{out, POLLIN, 0};
      if (poll(&in, 1, static_cast<int>(left.count())) <= 0) continue;
      char buffer[1024];
      const ssize_t n = read(out, buffer, sizeof buffer);
      if (n <= 0) return output.find(text) != std::string::npos;
      output.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
  }

  int wait_exit(std::chrono::milliseconds limit = 10000ms) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
      if (waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(10ms);
    }
    return -1;
  }
};

// The time the machine held a process up, in microseconds: over all its threads, the processor
// time they used and the time they stood ready to run but waited for a processor (the kernel's
// /proc/PID/task/TID/schedstat, its first two fields in nanoseconds); -1 when it cannot be read.
// What a process spent neither running nor waiting for a processor it spent asleep by its own
// choice (a wait, a read), whatever the load of the machine.
inline std::int64_t held_up_us(pid_t pid) {
  std::int64_t total_ns = 0;
  bool any = false;
  std::error_code error;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::FILE* f = std::fopen((task.path() / "schedstat").c_str(), "r");
    if (!f) continue;
    long long running_ns = 0, waiting_ns = 0;
    if (std::fscanf(f, "%lld %lld", &running_ns, &waiting_ns) == 2) {
      total_ns += running_ns + waiting_ns;
      any = true;
    }
    std::fclose(f);
  }
  return any ? total_ns / 1000 : -1;
}

// The demo's environment. In a sanitizer build the display libraries (X11, D-Bus) keep memory
// until the process ends, which the leak checker would count against the demo.
inline std::vector<std::string> demo_env(std::vector<std::string> env) {
  env.push_back("ASAN_OPTIONS=detect_leaks=0");
  return env;
}

// An X display number with neither a lock file nor a socket: no server answers there.
inline std::string display_that_does_not_exist() {
  for (int number = 990; number > 900; --number) {
    const std::string n = std::to_string(number);
    if (access(("/tmp/.X" + n + "-lock").c_str(), F_OK) != 0 &&
        access(("/tmp/.X11-unix/X" + n).c_str(), F_OK) != 0)
      return ":" + n;
  }
  return ":990";
}

class XvfbWindow : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "import"})
      if (find_program(tool).empty()) GTEST_SKIP() << tool << " is not installed";
    // The server picks a free display number itself and names it once it takes connections, so
    // that tests running at the same time never share a server.
    Child server;
    ASSERT_TRUE(server.start({"Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, {},
                             "", true));
    if (server.read_until("\n", 20000ms)) {
      const std::string number = server.output.substr(0, server.output.find('\n'));
      if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos) display = ":" + number;
    }
    xvfb.pid = server.pid;
    server.pid = -1;
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";
  }

  int x(const std::string& command) {
    return std::system(("DISPLAY=" + display + " " + command + " >/dev/null 2>&1").c_str());
  }

  // A screenshot of the whole screen; false when it could not be taken.
  bool screenshot(const std::string& path) {
    if (x("import -window root PNG24:'" + path + "'") != 0) return false;
    return pc::read_png_rgb(path, shot_w, shot_h, shot);
  }

  // Screenshots until `shows` holds for one (the window may present a moment after the program
  // has said what it drew), for at most `limit`; false when none did.
  template <typename Shows>
  bool screenshot_until(const std::string& path, Shows shows, std::chrono::milliseconds limit = 10000ms) {
    const auto end = std::chrono::steady_clock::now() + limit;
    do {
      if (screenshot(path) && shows()) return true;
      std::this_thread::sleep_for(50ms);
    } while (std::chrono::steady_clock::now() < end);
    return false;
  }

  // Screenshots until two in a row are the same: the screen has settled.
  bool settled_screenshot(const std::string& path, std::chrono::milliseconds limit = 10000ms) {
    std::vector<std::uint8_t> last;
    return screenshot_until(path, [&] { return std::exchange(last, shot) == shot; }, limit);
  }

  std::uint32_t pixel(int px, int py) const {
    const std::size_t i = (static_cast<std::size_t>(py) * shot_w + px) * 3;
    return std::uint32_t(shot[i]) << 16 | std::uint32_t(shot[i + 1]) << 8 | shot[i + 2];
  }

  std::string display;
  Child xvfb;
  ScratchDir dir;
  int shot_w = 0, shot_h = 0;
  std::vector<std::uint8_t> shot;
};


} // namespace backends_test
