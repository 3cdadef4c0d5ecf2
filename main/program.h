// The run of hemelkam-main from the text store to the exit, on whatever backend is installed.
#pragma once

// Runs the whole program once and returns its exit code (exit_program unwinds to here).
int run_hemelkam_main();
