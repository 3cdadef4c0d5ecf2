// The driver-choice, intro and closing screens on the text console.
#pragma once
#include <cstdint>

// The colours of the planets as the intro lists them and the sky draws them, Mercury to Pluto (the
// order of the planet model's table, astro/planets.h).
constexpr std::int16_t PLANET_COLOURS[8] = {13, 14, 12, 11, 10, 2, 9, 6};

void show_driver_choice_screen();
void show_intro_screen();
void show_closing_screen();
