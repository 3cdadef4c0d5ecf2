// Entry of hemelkam-main: the window when a display can be opened, else the user's terminal
// (which shows the text screens and then takes the path of graphics that cannot start).
#include <iostream>
#include <string>

#include "main/program.h"
#include "platform/backend.h"
#include "platform/backends/terminal.h"
#ifdef HEMELKAM_WINDOW
#include "platform/backends/sdl_window.h"
#endif
#include "platform/console.h"
#include "platform/cp437.h"

namespace {

enum class Shown { Window, Terminal };

// The lowest console row that holds text, without its trailing blanks, as UTF-8.
std::string last_text_row() {
  const pc::ConsoleView view = pc::console_view();
  for (int row = pc::TEXT_ROWS - 1; row >= 0; --row) {
    std::string text;
    for (int column = 0; column < pc::TEXT_COLUMNS; ++column)
      text += static_cast<char>(view.cells[row * pc::TEXT_COLUMNS + column].ch);
    const std::size_t end = text.find_last_not_of(std::string(" \0", 2));
    if (end == std::string::npos) continue;
    const std::size_t start = text.find_first_not_of(std::string(" \0", 2));
    return pc::cp437_to_utf8(text.substr(start, end + 1 - start));
  }
  return {};
}

void close_backend(Shown shown) {
#ifdef HEMELKAM_WINDOW
  if (shown == Shown::Window) pc::window_backend_shutdown();
#endif
  if (shown == Shown::Terminal) pc::terminal_backend_shutdown();
}

} // namespace

int main() {
  Shown shown = Shown::Terminal;
#ifdef HEMELKAM_WINDOW
  if (pc::window_backend_install()) shown = Shown::Window;
#endif
  if (shown == Shown::Terminal && !pc::terminal_backend_install()) {
    std::cerr << "hemelkam-main: geen beeldscherm en geen terminal / no display and no terminal\n";
    return 1;
  }
  int code = 0;
  try {
    code = run_hemelkam_main();
  } catch (const pc::ProgramExit& exit) {
    code = exit.code;
  }
  // A closing window or terminal screen takes its text with it: a failure is repeated on
  // standard error, where it stays.
  close_backend(shown);
  if (code != 0) {
    const std::string message = last_text_row();
    if (!message.empty()) std::cerr << message << '\n';
  }
  return code;
}
