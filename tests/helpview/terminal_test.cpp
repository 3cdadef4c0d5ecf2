// hemelkam-help in a real terminal (tmux): after Esc the last page stays on the normal screen,
// below what the shell showed before; keys typed while the terminal is too small for the page
// are dropped, and Ctrl-C still ends the program then.
#include <gtest/gtest.h>

#include "support/tmux_fixture.h"
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ostream>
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

struct SmallCase {
  const char* name;
  const char* size;     // tmux's -x and -y while the keys are typed
  const char* keys;     // for send-keys
};

void PrintTo(const SmallCase& c, std::ostream* os) { *os << c.name; }

class HelpTooSmall : public TmuxFixture, public ::testing::WithParamInterface<SmallCase> {};

// While the "80 x 25 nodig" message shows, the keys do nothing: made large enough again, the
// first page is still on top and the program still runs; keys work again then.
TEST_P(HelpTooSmall, KeysTypedMeanwhileAreDropped) {
  const SmallCase& c = GetParam();
  tmux(std::string("new-session -d -s hk -x 100 -y 30 \"") + HK_HELP_PROGRAM +
       "; echo help-exit=\\$?; sleep 30\"");
  ASSERT_TRUE(wait_for("Gebruik PgUp")) << screen();
  tmux(std::string("resize-window -t hk ") + c.size);
  ASSERT_TRUE(wait_for("80 x 25 nodig")) << screen();
  tmux(std::string("send-keys -t hk ") + c.keys);
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(screen().find("help-exit="), std::string::npos) << screen();
  tmux("resize-window -t hk -x 100 -y 30");
  ASSERT_TRUE(wait_for("Gebruik PgUp")) << screen();
  EXPECT_EQ(screen().find("Parijs 49 en voor Jeruzalem 32."), std::string::npos) << screen();
  tmux("send-keys -t hk PgDn");
  EXPECT_TRUE(wait_for("Parijs 49 en voor Jeruzalem 32.")) << screen();
  tmux("send-keys -t hk Escape");
  EXPECT_TRUE(wait_for("help-exit=0")) << screen();
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, HelpTooSmall,
    ::testing::Values(SmallCase{"page_down_one_row_short", "-x 80 -y 24", "PgDn"},
                      SmallCase{"escape_small", "-x 60 -y 20", "Escape"},
                      SmallCase{"several_keys_one_column_short", "-x 79 -y 25", "End PgDn Down P Escape"}),
    [](const ::testing::TestParamInfo<SmallCase>& p) { return std::string(p.param.name); });

struct NoticeCase {
  const char* name;
  const char* options; // after the program's name
  const char* first;   // the notice's first line, in the run's language
  const char* third;   // and its third
};

void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.name; }

class HelpSizeNotice : public TmuxFixture, public ::testing::WithParamInterface<NoticeCase> {};

// The terminal backend's own notice comes in the run's language: Dutch unless English is asked for.
TEST_P(HelpSizeNotice, InTheRunsLanguage) {
  const NoticeCase& c = GetParam();
  tmux(std::string("new-session -d -s hk -x 60 -y 20 \"") + HK_HELP_PROGRAM + c.options +
       "; echo help-exit=\\$?; sleep 30\"");
  ASSERT_TRUE(wait_for(c.first)) << screen();
  const std::string shown = screen();
  EXPECT_EQ(shown.substr(0, shown.find('\n')), c.first) << shown;
  const std::size_t second = shown.find('\n') + 1, third = shown.find('\n', second) + 1;
  EXPECT_EQ(shown.substr(second, third - second), "\n") << shown;
  EXPECT_EQ(shown.substr(third, shown.find('\n', third) - third), c.third) << shown;
  tmux("resize-window -t hk -x 100 -y 30");
  ASSERT_TRUE(wait_for(c.first, false)) << screen();
  tmux("send-keys -t hk Escape");
  EXPECT_TRUE(wait_for("help-exit=0")) << screen();
}

INSTANTIATE_TEST_SUITE_P(
    Languages, HelpSizeNotice,
    ::testing::Values(NoticeCase{"dutch_by_default", "", "Hemelkam heeft een venster van 80 x 25 nodig (nu 60 x 20).",
                                 "Maak het venster groter."},
                      NoticeCase{"english_asked_for", " --lang en", "Hemelkam needs a window of 80 x 25 (now 60 x 20).",
                                 "Please make the window larger."}),
    [](const ::testing::TestParamInfo<NoticeCase>& p) { return std::string(p.param.name); });

// The shell around it keeps running on Ctrl-C (a trap), as an interactive shell would.
TEST_F(HelpInTmux, CtrlCEndsItWhileTooSmall) {
  if (std::system("command -v bash >/dev/null 2>&1") != 0) GTEST_SKIP() << "bash is not installed";
  tmux(std::string("new-session -d -s hk -x 100 -y 30 \"bash -c 'trap : INT; ") + HK_HELP_PROGRAM +
       "; echo help-exit=\\$?; sleep 30'\"");
  ASSERT_TRUE(wait_for("Gebruik PgUp")) << screen();
  tmux("resize-window -t hk -x 60 -y 20");
  ASSERT_TRUE(wait_for("80 x 25 nodig")) << screen();
  tmux("send-keys -t hk C-c");
  EXPECT_TRUE(wait_for("help-exit=130")) << screen();
}

} // namespace
