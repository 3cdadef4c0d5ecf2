// What a backend (window, terminal, headless, web) provides to the layer. Exactly one is installed.
// Backends only present the graphics view and the console view, and turn input into keys.
#pragma once
#include <string>

#include "platform/clock.h"

namespace pc {

struct Backend {
  // Detection: the best driver and mode this backend can show; false when it has no graphics.
  bool (*detect)(int& driver, int& mode);
  // Whether this backend can show the given driver and mode.
  bool (*can_show)(int driver, int mode);
  // Blocks until a key is in the buffer or the pointer's input waits (pointer_waiting) (the layer has presented what the program
  // finished; the backend shows its own changes meanwhile).
  void (*wait_for_key)();
  // Moves pending input into the buffer without blocking.
  void (*poll)();
  void (*beep)();
  Date (*date)();
  Time (*time)();
};

// Installing a backend (any, or none) also ignores SIGPIPE and SIGXFSZ for the whole program:
// a write to a pipe without a reader or past the file size limit fails and says so instead.
void install_backend(const Backend* backend);
const Backend& backend();

// The installed backend's wait of up to the given milliseconds; it presents nothing (the program
// rests through idle_wait, platform/keyboard.h, which shows what it finished first).
void backend_rest(int milliseconds);
// For backends: their way of waiting for input up to a time (nullptr: a plain sleep). Installing
// a backend goes back to the plain sleep, so a backend sets its own after install_backend.
void install_idle_wait(void (*wait)(int milliseconds));

// The program ends: unwinds to the entry point, which returns the code. A failure carries its
// message (code page 437, as the screen showed it), which the entry repeats on standard error
// once the window or terminal has closed.
struct ProgramExit {
  int code;
  std::string message;
};
[[noreturn]] void exit_program(int code, std::string message = {});

// The title a window backend gives its window ("Hemelkam" unless the program sets another before
// the backend is installed).
void set_window_title(std::string title);
const std::string& window_title();

// The layer back to its state at the start of a run: the graphics, the text console, the keyboard
// with the pointer, the printer setting. The installed backend stays; each program resets its own
// state.
void reset_layer();

} // namespace pc
