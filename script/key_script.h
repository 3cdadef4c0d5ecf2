// The key-script language of the replay tool and of the web page's links and key bar: a character
// stands for its own key, {NAME} for a named key, {idle N}, {snap NAME}, {click X Y} (or
// {click X Y 2}, a double click), {drag X1 Y1 X2 Y2} (a press, moved and let go) and {wheel N X Y}
// (N notches, positive toward longer focal lengths) for the script's other steps, "{{" for a
// literal "{".
#pragma once
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/script_step.h"

namespace replay {

// UTF-8 text to script items and the names of its snapshots (a Snap item's count is the place of
// its name); false with a message (and the byte where it went wrong) on a bad script. The items
// take exactly the memory they need: eight bytes a step.
bool parse_key_script(const std::string& text, std::vector<pc::ScriptItem>& items,
                      std::vector<std::string>& snap_names, std::string& error);
// The same for a reader that takes no snapshots: the names are not kept.
bool parse_key_script(const std::string& text, std::vector<pc::ScriptItem>& items, std::string& error);

// One key as the language writes it: a control character or an extended key by its {NAME}, "{{"
// for "{", any other character as itself in UTF-8; empty for a key the language cannot name.
std::string key_script_text(pc::Key key);
// One step as the language writes it: a key as above, {idle N}, {click X Y}, {click X Y 2},
// {wheel N X Y}; a drag's press "{drag X1 Y1" and its release " X2 Y2}", which follow each other;
// empty for a snapshot (its name is not in the step).
std::string script_item_text(const pc::ScriptItem& item);

} // namespace replay
