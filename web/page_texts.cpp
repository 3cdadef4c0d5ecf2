// What the page hands both programs as text in the replay tool's languages, read here and passed
// to the web backend as steps and numbers: key scripts from links and the key bar, the record of
// the keys the program got, and the clock from the address; and the page's language, which the
// program's replies use.
#include <emscripten.h>

#include <string>
#include <vector>

#include "platform/backends/web.h"
#include "platform/script_step.h"
#include "script/clock.h"
#include "script/key_script.h"
#include "texts/catalogue.h"

namespace {

std::string reply; // text handed back to the page
std::string typed; // the record of the run, as the page last asked for it

} // namespace

extern "C" {

// The language of the page (its ?lang: "en", else Dutch), set before anything else, so that the
// program's replies to the page, and the layer's own, are in the page's language.
EMSCRIPTEN_KEEPALIVE void hk_web_set_language(const char* code) {
  use_language(language_named(code ? code : "").value_or(Language::Dutch));
}

// Keys in the replay tool's language, typed after those already queued; an empty reply, or the
// one-line reason why nothing was typed.
EMSCRIPTEN_KEEPALIVE const char* hk_web_type_keys(const char* utf8) {
  std::vector<pc::ScriptItem> steps;
  reply.clear();
  if (!replay::parse_key_script(utf8 ? utf8 : "", steps, reply)) return reply.c_str();
  if (!pc::web_type_steps(steps)) reply = message_with(Text::browser_too_many_keys);
  return reply.c_str();
}

// A session's keys to replay unpaced (a shared link, the address of a reload); replies as
// hk_web_type_keys does.
EMSCRIPTEN_KEEPALIVE const char* hk_web_replay_keys(const char* utf8) {
  std::vector<pc::ScriptItem> steps;
  reply.clear();
  if (!replay::parse_key_script(utf8 ? utf8 : "", steps, reply)) return reply.c_str();
  if (!pc::web_replay_steps(steps)) reply = message_with(Text::browser_too_many_keys);
  return reply.c_str();
}

// Every key and click the program got so far, in the replay tool's language.
EMSCRIPTEN_KEEPALIVE const char* hk_web_typed_keys() {
  typed.clear();
  for (const pc::ScriptItem& step : pc::web_typed_steps()) typed += replay::script_item_text(step);
  return typed.c_str();
}

// The program's clock from the address (YYYY-MM-DDTHH:MM[:SS], as the replay tool's --clock); an
// empty reply, or why not.
EMSCRIPTEN_KEEPALIVE const char* hk_web_set_clock(const char* text) {
  replay::ClockStart start;
  reply.clear();
  if (!replay::parse_clock_text(text ? text : "", start)) {
    reply = message_with(Text::browser_clock_format, {text ? text : ""});
    return reply.c_str();
  }
  pc::web_start_clock(start.year, start.month, start.day, start.hour, start.minute, start.second);
  return reply.c_str();
}

} // extern "C"
