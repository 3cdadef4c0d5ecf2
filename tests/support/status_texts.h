// The fixed texts of status rows 24 and 25 as the user must see them (code page 437), for the
// tests of the rows and of the running program.
#pragma once
#include <string>

inline const std::string ROW24 =
    "kijkrichting   180   kijkhoogte  45    lineaire projectie Y    zon Y  planeten Y";
inline const std::string STEPPING_ROW =
    "automat stappen N  kloktijd N  jaren 0   maanden 0 dagen 0    uren 0  minuten 0 ";
inline const std::string KEY_HELP_LINE = std::string("D,F1=teken ") + "\x18\x19\x1A\x1B" +
                                         "=cursor F,F2=licht op  G,F3=naam  H,F4=info  Esc=herstel End=stop";
