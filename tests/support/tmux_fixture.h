// A tmux server on a socket of the test's own, for running a program in a real terminal: the
// fixture sends commands, reads the pane and waits for text. The server is killed after the test.
#pragma once
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <gtest/gtest.h>

class TmuxFixture : public ::testing::Test {
protected:
  void SetUp() override {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    socket = "hk-" + std::to_string(getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A parameterised test's name holds a "/", which a socket's name may not.
    for (char& c : socket)
      if (c == '/') c = '-';
  }
  void TearDown() override {
    if (!socket.empty()) tmux("kill-server"); // the server of this test's own socket
  }

  std::string tmux(const std::string& arguments) {
    const std::string command = "tmux -L '" + socket + "' -f /dev/null " + arguments + " 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[4096];
      std::size_t n;
      while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
      pclose(pipe);
    }
    return out;
  }

  std::string screen() { return tmux("capture-pane -p -t hk"); }

  // Waits until the pane shows the text (or, with present false, no longer shows it); the limit
  // is wide, for a busy machine and the slower sanitizer builds.
  bool wait_for(const std::string& text, bool present = true) {
    using namespace std::chrono_literals;
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < end) {
      if ((screen().find(text) != std::string::npos) == present) return true;
      std::this_thread::sleep_for(20ms);
    }
    return false;
  }

  std::string socket;
};
