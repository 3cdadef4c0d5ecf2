// hemelkam-help in a real terminal (tmux): after Esc the last page stays on the normal screen,
// below what the shell showed before.
#include <gtest/gtest.h>

#include "support/tmux_fixture.h"
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

using HelpInTmux = TmuxFixture;

TEST_F(HelpInTmux, LastPageStaysAfterEsc) {
  tmux(std::string("new-session -d -s hk -x 100 -y 30 \"printf 'shell before\\n'; ") +
       HK_HELP_PROGRAM + "; echo help-exit=\\$?; sleep 30\"");
  ASSERT_TRUE(wait_for("Gebruik PgUp")) << screen();
  tmux("send-keys -t hk PgDn");
  ASSERT_TRUE(wait_for("Parijs 49 en voor Jeruzalem 32.")) << screen(); // line 23 on top
  tmux("send-keys -t hk Escape");
  ASSERT_TRUE(wait_for("help-exit=0")) << screen();

  const std::string shown = screen();
  std::string bar;
  for (int i = 0; i < 78; ++i) bar += "\xe2\x95\x90"; // U+2550, the double horizontal line
  const std::string expected_start = "shell before\n\xe2\x95\x94" + bar + "\xe2\x95\x97\n" +
                                     "\xe2\x95\x91Parijs 49 en voor Jeruzalem 32.";
  EXPECT_EQ(shown.substr(0, expected_start.size()), expected_start) << shown;
  const std::size_t footer = shown.find("   Gebruik PgUp, PgDn, \xe2\x86\x91, \xe2\x86\x93, Home en End");
  ASSERT_NE(footer, std::string::npos) << shown;
  EXPECT_EQ(shown.find("help-exit=0"), shown.find('\n', footer) + 1) << shown;
}

} // namespace
