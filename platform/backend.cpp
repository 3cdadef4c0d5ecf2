// The installed backend and the clock read through it, the program's exit, the window title.
#include "platform/backend.h"

#include <chrono>
#include <csignal>
#include <thread>
#include <utility>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/printer.h"

namespace pc {

namespace {

// Before a backend is installed: no graphics, no keys (a wait for one ends the program), the
// system clock.
bool no_detect(int&, int&) { return false; }
bool no_show(int, int) { return false; }
void no_keys() { exit_program(1); }
void nothing() {}

const Backend DEFAULT_BACKEND = {no_detect, no_show, no_keys, nothing, nothing, system_date,
                                 system_time};

const Backend* installed = &DEFAULT_BACKEND;

void sleep_for(int milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void (*installed_idle_wait)(int milliseconds) = sleep_for;

} // namespace

void install_backend(const Backend* b) {
  // Every write of the program reports its failure (a printer whose reader went away, a file over
  // its size limit), so the signals for those would only end it: ignored for the whole run.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  installed = b ? b : &DEFAULT_BACKEND;
  installed_idle_wait = sleep_for;
}

void backend_rest(int milliseconds) { installed_idle_wait(milliseconds); }

void install_idle_wait(void (*wait)(int milliseconds)) {
  installed_idle_wait = wait ? wait : sleep_for;
}

const Backend& backend() { return *installed; }

void exit_program(int code, std::string message) { throw ProgramExit{code, std::move(message)}; }

std::string& title_of_window() {
  static std::string title = "Hemelkam";
  return title;
}

void set_window_title(std::string title) { title_of_window() = std::move(title); }
const std::string& window_title() { return title_of_window(); }

Date getdate() { return backend().date(); }
Time gettime() { return backend().time(); }

void reset_layer() {
  reset_graphics();
  reset_console();
  reset_keyboard();
  reset_printer();
}

} // namespace pc
