// The command line of hemelkam-help: --help and --version; the viewer itself reads none.
#pragma once
#include <ostream>

namespace helpview {

// Answers --help or --version on out and returns false (end with exit code 0); every other
// argument gets one line on err and is otherwise ignored; true: run the viewer.
bool read_help_arguments(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

} // namespace helpview
