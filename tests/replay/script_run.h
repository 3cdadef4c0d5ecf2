// Key scripts run on the headless backend in a replay session, for the tests of the backend and of
// the replay tool.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/backends/headless.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "script/key_script.h"
#include "tools/replay/session.h"

namespace script_run {

struct Parsed {
  std::vector<pc::ScriptItem> items;
  std::vector<std::string> snap_names;
};

inline Parsed parse(const std::string& keys) {
  Parsed p;
  std::string error;
  EXPECT_TRUE(replay::parse_key_script(keys, p.items, p.snap_names, error)) << keys << ": " << error;
  return p;
}

inline void use_script(replay::Setup& config, const std::string& keys) {
  Parsed p = parse(keys);
  config.script = std::move(p.items);
  config.snap_names = std::move(p.snap_names);
}

// Runs body on a fresh headless layer; returns "exit N", "keys ran out" or "returned".
inline std::string run(const std::string& keys, const std::function<void()>& body,
                       replay::Setup config = {}) {
  pc::reset_layer();
  use_script(config, keys);
  replay::install_session(config, nullptr);
  try {
    body();
  } catch (const pc::ProgramExit& e) {
    return "exit " + std::to_string(e.code);
  } catch (const pc::KeysExhausted&) {
    return "keys ran out";
  }
  return "returned";
}

} // namespace script_run
