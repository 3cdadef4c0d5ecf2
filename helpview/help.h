// The manual viewer, on whatever backend is installed.
#pragma once

namespace helpview {
// Runs the whole viewer once and returns its exit code.
int run_hemelkam_help();
// Its globals back to zero, as at the start of a run.
void reset_help_state();
} // namespace helpview
