// hemelkam-replay as a library: the command line, the key script, a fresh run of either program on
// the headless backend, the star dump.
#include "tools/replay/replay.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <new>
#include <sstream>
#include <utility>

#include "astro/constants.h"
#include "fields/status_rows.h"
#include "helpview/help.h"
#include "main/options.h"
#include "main/program.h"
#include "platform/backend.h"
#include "platform/backends/headless.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/png_io.h"
#include "platform/printer.h"
#include "platform/render.h"
#include "script/clock.h"
#include "script/key_script.h"
#include "shared/records.h"
#include "sky/catalogue.h"
#include "sky/draw.h"
#include "sky/real_sky.h"
#include "sky/star_field.h"
#include "sky/sky_dump.h"
#include "texts/catalogue.h"
#include "tools/replay/keys_file.h"
#include "tools/replay/output_file.h"
#include "tools/replay/session.h"

namespace {

// The usage text; the names after --display come from the display-mode table.
const char USAGE_HEAD[] =
    "usage: hemelkam-replay [options] [KEYS]\n"
    "  --program main|help            the program to run (default main)\n"
    "  --display ";
const char USAGE_TAIL[] =
    "\n"
    "                                 the adapter that detection finds (default vga)\n"
    "  --clock YYYY-MM-DDTHH:MM[:SS]  the PC clock at the start (default 2000-01-01T00:00:00)\n"
    "  --clock-step S                 seconds the clock advances at each reading of the time (default 0)\n"
    "  --printer PATH|lp|lp:NAME      the printer, as HEMELKAM_PRINTER names it (default: no printer;\n"
    "                                 every write fails); a PATH holds a \"/\" or exists\n"
    "  --out DIR                      folder for snapshots (default .)\n"
    "  --keys-file FILE               read KEYS from FILE (at most 16 MiB)\n"
    "  --font-sheet FILE              write the font as a 128 x 128 PNG and exit\n"
    "  --dump-stars FILE              at the end, write the star catalogue and the last screen star\n"
    "                                 table as CSV\n"
    "  --dump-sky FILE                at the end, write every star, planet, the Sun and the Moon of\n"
    "                                 the last drawing as CSV\n"
    "  --precise                      draw the real sky (true planets, the Moon, true sidereal time)\n"
    "  --longitude DEG                the observer's longitude, degrees east (default 5)\n"
    "  --latitude DEG                 the start latitude, degrees north (default 52); the field\n"
    "                                 shows its rounding, the real sky keeps the decimals\n"
    "  --limit MAG                    the real sky's limiting magnitude, 3.0 to 8.0 (default 6.5)\n"
    "  --no-milky-way, --no-deep-sky  the real sky without the Milky Way, without the deep sky\n"
    "  --lang nl|en                   the programs' language (default nl, Dutch)\n"
    "KEYS: a character stands for its own key; {NAME} for F1..F10, Tab, S-Tab, Enter, Esc, BS, Space,\n"
    "      Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del; \"{{\" for a literal \"{\".\n"
    "      {idle N}  the next N tests whether a key is waiting find none\n"
    "      {snap N}  when the program next reads or tests the keyboard: write N.png and N.json\n"
    "      {click X Y}, {click X Y 2}  a click (a double click) on pixel X, Y of the page on view\n"
    "      {drag X1 Y1 X2 Y2}  a drag from pixel X1, Y1 to X2, Y2 (turns the view)\n"
    "      {wheel N X Y}  N notches of the wheel at pixel X, Y (positive: a longer focal length)\n"
    "      after a lone \"--\" the next argument is KEYS, even when it begins with \"--\"\n"
    "Exit code: the program's own (0, 1); 2 for bad arguments, an output that cannot be written\n"
    "(a folder, a FIFO that nobody reads, a closed folder) included; 3 when the keys ran out; 4 when\n"
    "a snapshot, a dump or the font sheet could not be written (after the whole run; a file that was\n"
    "there stays as it was); 5 when the memory ran out. The line\n"
    "\"exit=E bells=B keys_left=K\" gives the program's own exit code.\n";

struct Options {
  bool help_program = false;
  replay::Setup config;
  std::string keys;
  std::string keys_file;
  std::string font_sheet;
  std::string dump_stars;
  std::string dump_sky;
  // --precise, --longitude, --latitude, --limit, --no-milky-way and --no-deep-sky, from the options'
  // state at a reset.
  RealSkyOptions sky;
  std::string language; // as given with --lang; empty: Dutch
  bool usage = false;
};

std::string usage() {
  std::string text = USAGE_HEAD;
  for (const pc::DisplayMode& m : pc::DISPLAY_MODES) text += std::string(m.name) + "|";
  return text + "none" + USAGE_TAIL;
}

ReplayOutcome bad_arguments(const std::string& problem) {
  return {BAD_ARGUMENTS, 0, 0, "hemelkam-replay: " + problem + "\n" + usage()};
}

bool parse_int(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && !text.empty();
}

bool parse_clock(const std::string& text, replay::Setup& c) {
  replay::ClockStart start;
  if (!replay::parse_clock_text(text, start)) return false;
  c.year = start.year;
  c.month = start.month;
  c.day = start.day;
  c.hour = start.hour;
  c.minute = start.minute;
  c.second = start.second;
  return true;
}

// The options of the fixed interface, "--name VALUE" or "--name=VALUE"; KEYS at most once.
bool parse_options(const std::vector<std::string>& args, Options& o, std::string& problem) {
  bool have_keys = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    if (arg == "--help" || arg == "-h") {
      o.usage = true;
      return true;
    }
    // A lone "--" ends the options: only KEYS may follow, and they may begin with "--" (two minus
    // signs typed into a field).
    if (arg == "--") {
      if (i + 1 == args.size()) return true;
      if (have_keys || i + 2 < args.size()) {
        problem = "more than one KEYS argument";
        return false;
      }
      o.keys = args[i + 1];
      return true;
    }
    if (arg == "--precise") {
      o.sky.on = true;
      continue;
    }
    if (arg == "--no-milky-way") {
      o.sky.milky_way = false;
      continue;
    }
    if (arg == "--no-deep-sky") {
      o.sky.deep_sky = false;
      continue;
    }
    if (arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
      if (have_keys) {
        problem = "more than one KEYS argument";
        return false;
      }
      o.keys = arg;
      have_keys = true;
      continue;
    }
    std::string value;
    const std::size_t eq = arg.find('=');
    if (eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg.resize(eq);
    } else {
      if (i + 1 >= args.size()) {
        problem = pc::shown_input(arg) + " needs a value";
        return false;
      }
      value = args[++i];
    }
    if (arg == "--program") {
      if (value != "main" && value != "help") {
        problem = "--program must be main or help, not \"" + pc::shown_input(value) + "\"";
        return false;
      }
      o.help_program = value == "help";
    } else if (arg == "--display") {
      if (!pc::adapter_named(value, o.config.adapter)) {
        problem = "unknown display \"" + pc::shown_input(value) + "\"";
        return false;
      }
    } else if (arg == "--clock") {
      if (!parse_clock(value, o.config)) {
        problem = "--clock wants a valid YYYY-MM-DDTHH:MM[:SS], not \"" + pc::shown_input(value) + "\"";
        return false;
      }
    } else if (arg == "--clock-step") {
      if (!parse_int(value, o.config.clock_step_seconds)) {
        problem = "--clock-step wants a whole number of seconds, not \"" + pc::shown_input(value) + "\"";
        return false;
      }
    } else if (arg == "--printer") {
      o.config.printer_path = value;
    } else if (arg == "--out") {
      o.config.out_dir = value;
    } else if (arg == "--keys-file") {
      o.keys_file = value;
    } else if (arg == "--font-sheet") {
      o.font_sheet = value;
    } else if (arg == "--dump-stars") {
      o.dump_stars = value;
    } else if (arg == "--dump-sky") {
      o.dump_sky = value;
    } else if (arg == "--limit") {
      if (!parse_limit(value, o.sky.limit_tenths)) {
        problem = "--limit wants a magnitude from 3.0 to 8.0 in tenths, not \"" + pc::shown_input(value) + "\"";
        return false;
      }
    } else if (arg == "--lang") {
      o.language = value;
    } else if (arg == "--longitude") {
      if (!parse_longitude(value, o.sky.longitude_deg)) {
        problem = "--longitude wants degrees east from -180 to 180, not \"" + pc::shown_input(value) + "\"";
        return false;
      }
    } else if (arg == "--latitude") {
      if (!parse_latitude(value, o.sky.latitude_deg)) {
        problem = "--latitude wants degrees north from -90 to 90, not \"" + pc::shown_input(value) + "\"";
        return false;
      }
    } else {
      problem = "unknown option " + pc::shown_input(arg);
      return false;
    }
    if (value.empty() && arg != "--printer") {
      problem = pc::shown_input(arg) + " needs a value";
      return false;
    }
  }
  return true;
}

std::string number(double v) {
  char buffer[64];
  const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc() ? std::string(buffer, ptr) : std::string("nan");
}

// index,ra,dec,magnitude,class,constellation,letter_hex,screen_x,screen_y: the catalogue record
// (magnitude in magnitudes, letter as two hex digits of its code page 437 byte) and where the
// last drawing put the star (1e+15 when off the picture, 0 before the first drawing).
std::string star_csv() {
  std::string out = "index,ra,dec,magnitude,class,constellation,letter_hex,screen_x,screen_y\n";
  for (int i = 1; i <= STAR_COUNT; ++i) {
    const StarRecord& s = StarCatalogue[i];
    char magnitude[16], letter[8];
    std::snprintf(magnitude, sizeof magnitude, "%.2f", s.magnitude / 100.0);
    std::snprintf(letter, sizeof letter, "%02x", static_cast<unsigned>(s.letter));
    out += std::to_string(i) + "," + number(s.right_ascension) + "," + number(s.declination) + "," +
           magnitude + "," + std::to_string(s.star_class) + "," + std::to_string(s.constellation) + "," +
           letter + "," + number(ScreenStarTable[i].x) + "," + number(ScreenStarTable[i].y) + "\n";
  }
  return out;
}

void copy_status_rows(std::string rows[3]) {
  rows[0] = status_rows.row23;
  rows[1] = status_rows.row24;
  rows[2] = status_rows.row25;
}

ReplayOutcome run(const std::vector<std::string>& args) {
  Options o;
  std::string problem;
  if (!parse_options(args, o, problem)) return bad_arguments(problem);
  if (o.usage) return {0, 0, 0, usage()};
  // The programs' language, before anything the run says in it (a printer that is none, a slip
  // in the keys): Dutch unless --lang en; a bad value, like the programs', gives one line and
  // stays Dutch. No setting is read: a script replays the same wherever it runs.
  Language language = Language::Dutch;
  if (!o.language.empty()) {
    const char* const language_args[] = {"hemelkam-replay", "--lang", o.language.c_str()};
    std::string warning;
    language = choose_language(3, language_args, nullptr, "hemelkam-replay", warning);
    std::cerr << warning;
  }
  use_language(language);
  if (!o.config.printer_path.empty()) {
    const pc::PrinterTarget target = pc::printer_target_from_setting(o.config.printer_path.c_str());
    if (!target.problem.empty()) return bad_arguments("--printer: " + target.problem);
  }

  if (!o.font_sheet.empty()) {
    replay::OutputFile file;
    if (!replay::open_output(o.font_sheet, file, problem)) return bad_arguments("--font-sheet: " + problem);
    const pc::RgbImage sheet = pc::render_font_sheet();
    const std::vector<std::uint8_t> png = pc::encode_png_rgb(sheet.width, sheet.height, sheet.rgb);
    if (png.empty() || !replay::write_and_close(file, replay::bytes_of(png)))
      return {WRITE_FAILED, 0, 0, "hemelkam-replay: cannot write " + pc::shown_input(o.font_sheet)};
    return {0, 0, 0, ""};
  }

  std::string keys;
  if (!o.keys_file.empty() && !replay::read_keys_file(o.keys_file, keys, problem))
    return bad_arguments(problem);
  // A keys file and KEYS on the command line: the file's keys first.
  if (keys.empty())
    keys = std::move(o.keys);
  else
    keys += o.keys;
  std::string error;
  if (!replay::parse_key_script(keys, o.config.script, o.config.snap_names, error))
    return bad_arguments("KEYS: " + error);
  // The script is held once, as its steps; the text goes.
  std::string().swap(keys);
  std::string().swap(o.keys);

  std::error_code ec;
  if (!std::filesystem::is_directory(o.config.out_dir, ec))
    return bad_arguments("--out: no folder " + pc::shown_input(o.config.out_dir));
  // Every file the run will write is known now: one that cannot be written ends the tool before
  // the run. The snapshots' files are checked once per name.
  std::vector<std::string> snap_names = o.config.snap_names;
  std::sort(snap_names.begin(), snap_names.end());
  snap_names.erase(std::unique(snap_names.begin(), snap_names.end()), snap_names.end());
  for (const std::string& name : snap_names)
    for (const char* ending : {".png", ".json"})
      if (!replay::check_file_output(o.config.out_dir + "/" + name + ending, problem))
        return bad_arguments("snapshot " + name + ": " + problem);
  std::vector<std::string>().swap(snap_names);

  replay::OutputFile dump;
  if (!o.dump_stars.empty() && !replay::open_output(o.dump_stars, dump, problem))
    return bad_arguments("--dump-stars: " + problem);

  replay::OutputFile sky_dump;
  if (!o.dump_sky.empty() && !replay::open_output(o.dump_sky, sky_dump, problem))
    return bad_arguments("--dump-sky: " + problem);

  pc::reset_layer();
  reset_program_state();
  helpview::reset_help_state();
  reset_real_sky_options();
  real_sky_options = o.sky;
  replay::install_session(std::move(o.config), copy_status_rows);

  int exit_code;
  std::string exit_message;
  try {
    exit_code = o.help_program ? helpview::run_hemelkam_help() : run_hemelkam_main();
  } catch (pc::ProgramExit& e) {
    exit_code = e.code;
    exit_message = std::move(e.message);
  } catch (const pc::KeysExhausted&) {
    exit_code = KEYS_RAN_OUT;
  }

  const pc::HeadlessResult result = pc::headless_result();
  ReplayOutcome outcome{exit_code, result.bells, result.keys_left, "", std::move(exit_message)};
  outcome.message = "exit=" + std::to_string(exit_code) + " bells=" + std::to_string(result.bells) +
                    " keys_left=" + std::to_string(result.keys_left);
  // Whatever the run should have written and could not makes the tool fail, after the whole run.
  int failed_writes = replay::failed_snapshots();
  // A dump's text is made only when its file was asked for: building one costs more than a
  // whole short run.
  const auto finish_dump = [&](replay::OutputFile& file, std::string (*make_text)(),
                               const std::string& path) {
    if (file.fd < 0) return;
    ++outcome.dump_texts_built;
    if (!replay::write_and_close(file, make_text())) {
      std::cerr << "hemelkam-replay: cannot write " << pc::shown_input(path) << "\n";
      ++failed_writes;
    }
  };
  finish_dump(dump, star_csv, o.dump_stars);
  finish_dump(sky_dump, sky_csv, o.dump_sky);
  if (failed_writes > 0) outcome.exit_code = WRITE_FAILED;
  return outcome;
}

} // namespace

ReplayOutcome replay_run(const std::vector<std::string>& args) {
  try {
    return run(args);
  } catch (const std::bad_alloc&) {
    // Everything the run held is given back by now; its outputs' temporary files are gone.
    return {OUT_OF_MEMORY, 0, 0, "hemelkam-replay: out of memory"};
  }
}
