// The run of hemelkam-main from the text store to the exit, on whatever backend is installed.
#pragma once

// Runs the whole program once and returns 0 at its normal end; pc::exit_program (a failed
// start-up) unwinds through it to the caller, which turns pc::ProgramExit into the exit code.
int run_hemelkam_main();
// Every module of hemelkam-main back to its state at the start of a run; the run begins with it.
void reset_program_state();
