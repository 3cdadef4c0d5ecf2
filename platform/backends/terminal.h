// The terminal backend: the 80 x 25 text console in the user's terminal (alternate screen, raw
// keyboard, 16 colours, code page 437 shown as Unicode). It has no graphics.
#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace pc {

// Installs the backend and puts the terminal into its mode; false when standard input or output
// is not a terminal. The terminal is restored at every exit, around Ctrl-Z, and before every
// signal whose default action ends the program (Ctrl-C, SIGTERM, SIGHUP, SIGQUIT, a crash, ...)
// ends it as that signal would; one the program was started with ignored stays ignored. A
// terminal that has gone away (a write or read fails) ends the program with exit code 0.
bool terminal_backend_install();
// Gives the terminal back as it was (alternate screen left, cursor shown, modes restored).
void terminal_backend_shutdown();
// For a program that ends without clearing its screen: the next shutdown writes the last 80 x 25
// screen once more on the normal screen, after the alternate screen is left, so that it stays in
// view above the shell's prompt. Nothing is written when the terminal is smaller than 80 x 25.
void terminal_keep_screen_at_exit();

// Input bytes as keys. Decoding stops before a sequence that may still be growing (an Esc, an
// unfinished escape sequence or UTF-8 character at the end) unless at_end says that no more bytes
// are coming soon; then a lone Esc is the Esc key and an unfinished sequence is dropped.
struct TerminalDecoded {
  std::vector<Key> keys;
  std::size_t used; // bytes consumed
};
TerminalDecoded terminal_decode(std::string_view bytes, bool at_end);

} // namespace pc
