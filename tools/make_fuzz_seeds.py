#!/usr/bin/env python3
"""Writes the fuzzers' seed corpus, tests/fuzz/corpus/{main,help,terminal_input,key_script}/.

The program seeds are the 8-byte header of tests/fuzz/fuzz_input.h (adapter and printer, or the
real sky and its longitude; year, month, day, hour, minute, clock step) followed by the key stream
in the same byte code: printable characters stand for themselves, {NAME} for a key without a
character, {idle N} for N empty tests for a key, {click X Y} and {click X Y 2} for a click and a
double click (X a multiple of 3, Y of 2). The terminal input seeds are a read size (first byte, modulo 16, plus one) and the
bytes a terminal sends; the key-script seeds are scripts in the replay tool's key language.
Run from the source root: python3 tools/make_fuzz_seeds.py
"""
import os
import re

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
# The adapters of the display-mode table in its order, then none, in the fuzz input's adapter
# field, whose width tests/fuzz/fuzz_input.h gives.
with open(os.path.join(SOURCE, "platform", "display_modes.h"), encoding="utf-8") as modes:
    ADAPTERS = re.findall(r'^\s*\{"(\w+)", \w+, \w+,', modes.read(), re.M) + ["none"]
with open(os.path.join(SOURCE, "tests", "fuzz", "fuzz_input.h"), encoding="utf-8") as layout:
    ADAPTER_BITS = int(re.search(r"FUZZ_ADAPTER_BITS = (\d+);", layout.read()).group(1))
assert len(ADAPTERS) <= 1 << ADAPTER_BITS, "widen FUZZ_ADAPTER_BITS for the display-mode table"
NAMED = ["F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "Tab", "S-Tab", "Enter",
         "Esc", "BS", "Space", "Up", "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn",
         "Ins", "Del"]
CLOCK_STEPS = [0, 1, 7, 30, 59, 60, 61, 600, 3599, 3600, 86399, 86400, -1, -60, -3600, -86400,
               31557600, 2000000000, -2000000000]


PRINTERS = ["none", "null", "full", "fifo", "spooler"]
LONGITUDES = [None, "-180", "180", "-73.5"]
CLICK, DOUBLE_CLICK = 0x9E, 0x9F


def header(adapter, year, month, day, hour, minute, step, printer="none", real_sky=False, longitude=None):
    """For the help program the printer; for the planetarium the real sky and its longitude."""
    if printer is True:
        printer = "null"
    options = ((PRINTERS.index(printer) << ADAPTER_BITS) | ((1 << ADAPTER_BITS) if real_sky else 0) |
               (LONGITUDES.index(longitude) << (ADAPTER_BITS + 1)))
    return bytes([ADAPTERS.index(adapter) | options, year >> 8, year & 255,
                  month - 1, day - 1, hour, minute, CLOCK_STEPS.index(step)])


def keys(script):
    out = bytearray()
    for token in re.findall(r"\{[^}]*\}|.", script):
        if token.startswith("{") and len(token) > 1:
            name = token[1:-1]
            if name.startswith("idle "):
                n = int(name[5:])
                assert 1 <= n <= 32
                out.append(0xA0 + n - 1)
            elif name.startswith("x"):  # {xHH}: the code page 437 byte HH
                out += bytes([0, int(name[1:], 16)])
            elif name.startswith("click "):
                numbers = [int(n) for n in name[6:].split()]
                assert numbers[0] % 3 == 0 and numbers[1] % 2 == 0 and numbers[2:] in ([], [2])
                out += bytes([DOUBLE_CLICK if numbers[2:] else CLICK, numbers[0] // 3, numbers[1] // 2])
            else:
                out.append(0x80 + NAMED.index(name))
        else:
            assert 0x20 <= ord(token) <= 0x7E
            out.append(ord(token))
    return bytes(out)


TAB12 = "{Tab}" * 12

MAIN = {
    "start_vga_end": (header("vga", 2000, 1, 1, 0, 0, 0), "2x{End}xx"),
    "start_detect_ega_draw": (header("ega", 1999, 8, 11, 11, 30, 0), "3x{F1}{End}xx"),
    "start_no_graphics": (header("none", 2000, 1, 1, 0, 0, 0), "3"),
    "draw_herc_cga": (header("herc", 2024, 2, 29, 23, 59, 60), "3x{F1}d{Del}ab{Ins}D{End}xx"),
    "draw_cga_fisheye": (header("cga", 1582, 10, 4, 12, 0, 0),
                         "3x{Tab}" + "{Tab}" * 8 + "N{F1}{End}xx"),
    "edit_fields": (header("vga", 2000, 1, 1, 0, 0, 0),
                    "2x-45{Tab}31{Tab}13{Tab}-9999{Tab}24{Tab}60{BS}{BS}5{Tab}999{Esc}"
                    "{Tab}370{Tab}180{Tab}N{Tab}n{Tab}y{Enter}{S-Tab}{Space}7{F1}"),
    "edit_long_lens_date": (header("vga350", 1000, 6, 15, 3, 4, 3600),
                            "3x{Tab}5{Tab}10{Tab}1582{Tab}{Tab}{Tab}500{Tab}90{Tab}10{F1}"),
    "cursor_walk": (header("vga", 2000, 1, 1, 22, 0, 0),
                    "2x{F1}" + "{Up}" * 40 + "{Left}" * 50 + "{Down}" * 70 + "{Right}" * 100),
    "lookup_panels": (header("vga", 2000, 1, 1, 22, 0, 0),
                      "2x{F1}{Right}{F2}{F3}{F4}{Esc}{Left}{Left}f{F3}{Esc}{Up}Fh{Left}"
                      "{F2}GH{Right}{End}xx"),
    "lookup_del_before_draw": (header("ega200", 2000, 1, 1, 0, 0, 0),
                               "3x{F2}{F3}{F4}{Up}{F2}{Del}q{Esc}{F1}{Down}{F2}{F4}{Del}z{Ins}"),
    "auto_stepping": (header("ega", 2023, 1, 31, 23, 55, 0),
                      "1x" + TAB12 + "Y{Tab}{Tab}1{Tab}1{Tab}-1{Tab}2{Tab}-9{F1}{idle 6}q"),
    "clock_follow": (header("ega", 2000, 1, 1, 10, 41, 30),
                     "1x" + TAB12 + "{Tab}Y{F1}{idle 20}q{F1}{idle 3}{F10}"),
    "step_year_limit": (header("vga350", 9999, 12, 31, 23, 59, 0),
                        "1x{Tab}{Tab}{Tab}99999" + "{Tab}" * 9 + "Y{Tab}{Tab}9999{Tab}{Tab}{Tab}"
                        "{Tab}1{F1}{idle 4}x"),
    "extreme_lens": (header("vga", 2000, 1, 1, 0, 0, 0),
                     "2x999" + "{Tab}" * 6 + "0{F1}{Up}{F2}{F4}{Esc}" + "{Tab}" * 6 + "-9999{F1}{F2}{F3}"
                     "{Esc}" + "{Tab}" * 6 + "99999{F1}{Down}{F2}{F4}{Esc}"),
    "extreme_fisheye": (header("vga", 2000, 1, 1, 0, 0, 0),
                        "2x-99{Tab}{Tab}{Tab}-9999{Tab}{Tab}{Tab}1{Tab}-99{Tab}999{Tab}N{F1}{Left}"
                        "{F2}{F4}{Esc}{Right}{Right}{F2}{F4}{Esc}"),
    "stepping_extremes": (header("ega", 2000, 1, 1, 0, 0, 0),
                          "1x{Tab}{Tab}{Tab}-9999" + "{Tab}" * 9 + "Y{Tab}{Tab}-999{Tab}-9{Tab}-9"
                          "{Tab}-9{Tab}-9{F1}{idle 8}x"),
    "high_characters": (header("vga", 2000, 1, 1, 0, 0, 0),
                        "2{xE0}{xCF}{x82}{xFF}{x01}{F1}{xC8}{xD0}{xCB}{xCD}{xBB}{xD3}{xD2}"),
    "clicks_walk_and_lookup": (header("vga", 2000, 1, 1, 22, 0, 0),
                               "2x{F1}{click 321 240}{click 99 60}{click 600 400 2}{F3}{Esc}"
                               "{click 765 510}{click 0 0 2}{F4}{Esc}{click 321 100 2}"),
    "clicks_on_ega_and_the_rows": (header("ega", 2024, 6, 21, 23, 0, 0),
                                   "1x{F1}{click 300 340}{click 630 200 2}{F3}{click 3 2}{End}xx"),
    "real_sky_draw": (header("vga", 2024, 4, 8, 20, 0, 0, real_sky=True), "2x{F1}{click 330 250 2}{F4}"),
    "real_sky_east_limit_moon": (header("vga", 2024, 1, 25, 22, 30, 0, real_sky=True, longitude="180"),
                                "2x{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}{Tab}90 {F1}{Right}{F2}{F3}"),
    "real_sky_west_limit_stepping": (header("ega", 1000, 3, 1, 0, 0, 0, real_sky=True, longitude="-180"),
                                    "1x" + TAB12 + "Y{Tab}{Tab}{Tab}10{Tab}{Tab}{Tab}{F1}{idle 4}q"),
    "real_sky_far_years": (header("vga", 9999, 12, 31, 23, 59, 0, real_sky=True, longitude="-73.5"),
                          "2x{Tab}{Tab}{Tab}-9999{F1}{Tab}{Tab}{Tab}99999{F1}{click 330 250}"),
    "default_sky_with_a_longitude": (header("vga", 2000, 1, 1, 0, 0, 0, longitude="-73.5"), "2x{F1}"),
}

HELP = {
    "quit": (header("vga", 2000, 1, 1, 0, 0, 0), "{Esc}"),
    "page_keys": (header("vga", 2000, 1, 1, 0, 0, 0), "{PgDn}{PgDn}{PgDn}{PgUp}{Home}{End}{Esc}"),
    "scroll_lines": (header("vga", 2000, 1, 1, 0, 0, 0), "{Down}" * 60 + "{Up}" * 10 + "{Esc}"),
    "top_limits": (header("vga", 2000, 1, 1, 0, 0, 0), "{Up}{PgUp}{Home}{Up}{End}{Down}{PgDn}{Esc}"),
    "print_no_printer": (header("vga", 2000, 1, 1, 0, 0, 0), "p{PgDn}P{Esc}"),
    "print_to_null": (header("vga", 2000, 1, 1, 0, 0, 0, printer=True), "P{End}p{Esc}"),
    "print_many": (header("vga", 2000, 1, 1, 0, 0, 0, printer=True), "PpPpP{Esc}"),
    "print_to_full_device": (header("vga", 2000, 1, 1, 0, 0, 0, printer="full"), "P{Down}p{Esc}"),
    "print_to_fifo_without_reader": (header("vga", 2000, 1, 1, 0, 0, 0, printer="fifo"),
                                     "P{PgDn}P{Esc}"),
    "print_to_refusing_spooler": (header("vga", 2000, 1, 1, 0, 0, 0, printer="spooler"),
                                  "p{End}P{Esc}"),
    "other_keys": (header("vga", 2000, 1, 1, 0, 0, 0),
                   "{F1}{F10}{Enter}{Tab}{S-Tab}{Ins}{Del}{BS}{Space}x{x7B}{Left}{Right}{Esc}"),
    "keys_run_out": (header("vga", 2000, 1, 1, 0, 0, 0), "{PgDn}{Down}"),
    "high_characters": (header("vga", 2000, 1, 1, 0, 0, 0),
                        "{xD0}{xF0}{xC7}{xC9}{xD1}{xCF}{x50}{x1B}"),
    "idle_gaps": (header("vga", 2000, 1, 1, 0, 0, 0), "{idle 5}{PgDn}{idle 32}{Home}{Esc}"),
    "pgdn_from_30": (header("vga", 2000, 1, 1, 0, 0, 0), "{Down}" * 29 + "{PgDn}{PgDn}{PgDn}{Esc}"),
}


ESC = b"\x1b"

# Read size, then the bytes a terminal sends.
TERMINAL_INPUT = {
    "arrows_normal_and_application": (0, ESC + b"[A" + ESC + b"[B" + ESC + b"OC" + ESC + b"OD"),
    "function_keys_every_form": (1, ESC + b"OP" + ESC + b"[12~" + ESC + b"[[C" + ESC + b"[14~" +
                                 ESC + b"[15~" + ESC + b"[21~" + ESC + b"[P"),
    "modified_keys": (2, ESC + b"[1;5A" + ESC + b"[15;2~" + ESC + b"[2$" + ESC + b"[3^" + ESC +
                      b"[5@"),
    "home_end_all_terminals": (0, ESC + b"[H" + ESC + b"[F" + ESC + b"[1~" + ESC + b"[4~" + ESC +
                               b"[7~" + ESC + b"[8~" + ESC + b"OH"),
    "lone_esc_and_esc_before_a_key": (15, ESC + ESC + b"x" + ESC),
    "utf8_split_across_reads": (0, "\u00e9\u03b1\u2591\u263aa".encode()),
    "broken_sequences": (3, ESC + b"[12;" + ESC + b"[[" + ESC + b"[\x01x" + ESC + b"O"),
    "long_parameters": (4, ESC + b"[" + b"1;" * 40 + b"5~q"),
    "control_bytes_and_backspace": (0, b"\x7f\x08\r\n\t\x00\x03\x1c"),
    "invalid_utf8": (5, b"\xff\xc3(\xe2\x82\xed\xa0\x80z"),
}

KEY_SCRIPT = {
    "named_keys": b"{F1}{F10}{Tab}{S-Tab}{Enter}{Esc}{BS}{Space}{Up}{Down}{Left}{Right}{Home}"
                  b"{End}{PgUp}{PgDn}{Ins}{Del}",
    "characters_and_braces": "ab{{}-- x\n\r\t\u00e9\u00b0\u25a0\u263a\u2302\u03b1\u00df".encode(),
    "idle_and_snapshots": b"{idle 0}{idle 1}{idle 999999999}{snap s-1.a}x{snap s-1.a}{snap Z_9}",
    "clicks": b"{click 0 0}{click 639 479 2}{click 4095 4095 1}{click 10 10 3}",
    "unknown_name": b"{F11}",
    "idle_too_large": b"{idle 1234567890}",
    "snapshot_name_with_a_slash": b"{snap ../x}",
    "unclosed_brace": b"ab{Enter",
    "not_code_page_437": "\u20ac".encode(),
    "malformed_utf8": b"a\xc3",
}


def clean(folder):
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(folder):
        os.remove(os.path.join(folder, name))


def write(folder, seeds):
    clean(folder)
    for name, (head, script) in seeds.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(head + keys(script))


def write_bytes(folder, seeds):
    clean(folder)
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


write("tests/fuzz/corpus/main", MAIN)
write("tests/fuzz/corpus/help", HELP)
write_bytes("tests/fuzz/corpus/terminal_input",
            {name: bytes([size]) + data for name, (size, data) in TERMINAL_INPUT.items()})
write_bytes("tests/fuzz/corpus/key_script", KEY_SCRIPT)
