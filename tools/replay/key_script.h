// The replay tool's key language: a character stands for its own key, {NAME} for a named key,
// {idle N} and {snap NAME} for the script's other steps, "{{" for a literal "{".
#pragma once
#include <string>
#include <vector>

#include "platform/backends/headless.h"

namespace replay {

// UTF-8 text to script items; false with a message (and the byte where it went wrong) on a bad
// script.
bool parse_key_script(const std::string& text, std::vector<pc::ScriptItem>& items, std::string& error);

} // namespace replay
