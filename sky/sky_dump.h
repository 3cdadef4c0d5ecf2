// The whole sky of the last drawing as a table (the replay tool's --dump-sky), with where the
// drawing put the Sun, the Moon and the planets.
#pragma once
#include <string>

// The last drawing as CSV: a header row
//   kind,index,name,ra_h,dec_deg,altitude_deg,azimuth_deg,screen_x,screen_y,illuminated_fraction,
//   magnitude,diameter_deg,label_x,label_y
// then one row per star (index 1..864; in the real sky also the added stars to the limiting
// magnitude, 865.., named "HIP n"), planet (planet table order, lower-case English name), the Sun
// and, in the real sky, the Moon and each deep-sky object ("dso", index 1.. in its table's
// order, named "M31" or by the star data's designation; none with --no-deep-sky). The magnitude
// for the stars and the deep-sky objects that have one; the diameter_deg of a drawn deep-sky
// object its angular diameter as drawn (DeepSkyPlace), empty where the source gives none. Right ascension and declination: the apparent place
// of date in the real sky (topocentric for the Moon), the direction projected in its own frame
// in the default one; altitude (geometric) and azimuth (from North through East) in the
// drawing's own observer frame; the screen pixel empty when nothing of the body was drawn; the
// illuminated fraction for the Moon and the planets only; the angular diameter of the drawn disc
// for the Sun and the Moon only, when drawn (the real sky's true one, never drawn below 7 pixels
// across; 0.6 degrees in the default sky); the top-left pixel of the first character of the
// body's name where the real sky wrote one, empty otherwise.
std::string sky_csv();
