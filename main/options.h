// The command line of hemelkam-main. The planetarium itself reads none: the real sky and its
// longitude are an option beside it, and anything else is named in one warning and ignored.
#pragma once
#include <ostream>
#include <string>

// What the command line asks for.
struct MainArguments {
  bool run;      // false: --help or --version was answered, end with exit code 0
};

// Reads --precise, --longitude DEG (or --longitude=DEG; degrees east, -180..180), --latitude DEG
// (or --latitude=DEG; degrees north, -90..90, the start latitude of both skies), --help and
// --version; sets real_sky_options, and for the real sky the window's title. --help and --version write their Dutch text to out; every
// other argument, and a longitude or latitude that is not a number in range, gets one line on err and is
// otherwise ignored.
MainArguments read_main_arguments(int argc, const char* const* argv, std::ostream& out,
                                  std::ostream& err);

// A latitude the same way: degrees north, -90 to 90.
bool parse_latitude(const std::string& text, double& degrees);

// A longitude as the command lines take it: degrees east, a decimal number from -180 to 180, both
// ends included. False (degrees unchanged) for anything else.
bool parse_longitude(const std::string& text, double& degrees);
