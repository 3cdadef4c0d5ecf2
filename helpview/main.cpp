// Entry of hemelkam-help: the manual viewer in the user's terminal.
#include "helpview/help.h"

int main() { return helpview::run_hemelkam_help(); }
