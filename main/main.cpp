// Entry of hemelkam-main: the window when a display can be opened, else the user's terminal.
#include "main/program.h"

int main() { return run_hemelkam_main(); }
