// The driver-choice, intro and closing screens on the text console.
#pragma once
#include <cstdint>

// The planets as the intro lists their colours, Mercury to Pluto: the planet's letter in the
// planet model and the colour it is drawn in.
struct PlanetColour {
  char letter;
  std::int16_t colour;
};
constexpr PlanetColour PLANET_COLOURS[8] = {{'m', 13}, {'v', 14}, {'r', 12}, {'j', 11},
                                            {'s', 10}, {'u', 2},  {'n', 9},  {'p', 6}};
// The colour of a planet letter; 0 for a letter that is not in the list.
constexpr std::int16_t planet_colour(char letter) {
  for (const PlanetColour& planet : PLANET_COLOURS)
    if (planet.letter == letter) return planet.colour;
  return 0;
}

void show_driver_choice_screen();
void show_intro_screen();
void show_closing_screen();
