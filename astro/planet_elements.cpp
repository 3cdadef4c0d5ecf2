// The elements of the eight planets: mean distance from the Sun, synodic period, and the date of
// one conjunction with the Sun (the superior conjunction for Mercury and Venus).
#include "astro/planets.h"

const PlanetRow PlanetElements[PLANET_COUNT] = {
    {'m', "Mercury", 29, 2, 1984, 0.387, 115.87707, ElongationRule::Inner, real_sky::Body::Mercury},
    {'v', "Venus", 10, 6, 1984, 0.723, 583.92365, ElongationRule::Inner, real_sky::Body::Venus},
    {'r', "Mars", 7, 7, 1985, 1.523, 779.93425, ElongationRule::Outer, real_sky::Body::Mars},
    {'j', "Jupiter", 20, 1, 1985, 5.202, 398.88361, ElongationRule::Outer, real_sky::Body::Jupiter},
    {'s', "Saturn", 2, 11, 1984, 9.538, 378.09152, ElongationRule::Outer, real_sky::Body::Saturn},
    {'u', "Uranus", 5, 1, 1992, 19.218, 369.6562, ElongationRule::Outer, real_sky::Body::Uranus},
    {'n', "Neptune", 9, 1, 1993, 30.11, 367.48603, ElongationRule::Outer, real_sky::Body::Neptune},
    {'p', "Pluto", 22, 11, 1994, 39.44, 366.73671, ElongationRule::Outer, real_sky::Body::Pluto},
};

const PlanetRow* find_planet_elements(char letter) {
  for (const PlanetRow& row : PlanetElements)
    if (row.letter == letter) return &row;
  return nullptr;
}
