/* Writes tests/real_sky_engine/reference_moshier.csv: the apparent topocentric places of the Sun, the Moon
 * and the planets at the moments and places of tests/real_sky_engine/reference_bodies.csv, from the
 * Moshier ephemeris of the npm package sweph (Swiss Ephemeris, SEFLG_MOSEPH: no data files).
 * Built and run by make_table.sh; the program links nothing of it, only its numbers are kept.
 * TT is the table's UT plus its Delta T (the program's own, Espenak and Meeus), so that the two
 * tables differ only in the ephemeris. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "swephexp.h"

static const int BODIES[] = {SE_SUN, SE_MOON, SE_MERCURY, SE_VENUS, SE_MARS, SE_JUPITER,
                             SE_SATURN, SE_URANUS, SE_NEPTUNE, SE_PLUTO};
static const char* NAMES[] = {"sun", "moon", "mercury", "venus", "mars", "jupiter", "saturn",
                              "uranus", "neptune", "pluto"};

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: make_table reference_bodies.csv version\n");
    return 2;
  }
  FILE* in = fopen(argv[1], "r");
  if (in == NULL) {
    perror(argv[1]);
    return 1;
  }
  printf("# apparent places of the Sun, the Moon and the planets, true equator and equinox of date, "
         "topocentric, at the moments and places of reference_bodies.csv (TT = UT + its delta_t_s)\n");
  printf("# origin: the Moshier ephemeris (SEFLG_MOSEPH) of the npm package sweph %s "
         "(AGPL-3.0-or-later OR LGPL-3.0-or-later; only these numbers are kept), written by "
         "tools/sweph_reference/make_table.sh; regenerate: sh tools/sweph_reference/make_table.sh\n",
         argv[2]);
  printf("jd_ut,latitude_deg,longitude_deg,body,ra_h,dec_deg\n");
  char line[512], last_moment[128] = "";
  while (fgets(line, sizeof line, in) != NULL) {
    if (line[0] == '#' || strncmp(line, "jd_ut", 5) == 0) continue;
    double jd, lat, lon, dt;
    if (sscanf(line, "%lf,%lf,%lf,%lf", &jd, &lat, &lon, &dt) != 4) continue;
    char moment[128];
    snprintf(moment, sizeof moment, "%.6f,%g,%g", jd, lat, lon);
    if (strcmp(moment, last_moment) == 0) continue; /* one moment has a row per body */
    strcpy(last_moment, moment);
    swe_set_topo(lon, lat, 0);
    for (int b = 0; b < 10; ++b) {
      double xx[6];
      char err[AS_MAXCH] = "";
      const int flags = SEFLG_MOSEPH | SEFLG_EQUATORIAL | SEFLG_TOPOCTR;
      if (swe_calc(jd + dt / 86400.0, BODIES[b], flags, xx, err) < 0) {
        fprintf(stderr, "%s at %.6f: %s\n", NAMES[b], jd, err);
        return 1;
      }
      printf("%.6f,%g,%g,%s,%.7f,%.6f\n", jd, lat, lon, NAMES[b], xx[0] / 15.0, xx[1]);
    }
  }
  fclose(in);
  swe_close();
  return 0;
}
