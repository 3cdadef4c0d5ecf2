// The CIO locator's table, filled lazily by stretches from its committed anchors as the years
// asked for need it, against the same integration made whole from J2000 over all its years at
// once: to the bit, far years first, then years between the steps already filled and beyond the
// table's ends.
#include <erfa.h>
#include <erfam.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "astro/constants.h"
#include "astro/real_sky_engine.h"

namespace {

// The whole table: the locator's rate -(X dY - Y dX) / (1 + Z) of the long-term precession's pole
// (rate by a centred difference of half a year), integrated by Simpson's rule on each 20-year
// step from 94 micro-arcseconds at J2000, then cubic Hermite between steps.
struct WholeTable {
  std::vector<double> s, rate;
  int zero = 0;

  static double rate_at(double epoch) {
    double p[3], a[3], b[3];
    eraLtpequ(epoch, p);
    eraLtpequ(epoch - 0.5, a);
    eraLtpequ(epoch + 0.5, b);
    const double dx = (b[0] - a[0]) / 1.0, dy = (b[1] - a[1]) / 1.0;
    return -(p[0] * dy - p[1] * dx) / (1 + p[2]);
  }

  WholeTable() {
    using namespace astro;
    const double h = CIO_TABLE_STEP_YEARS;
    const int n = int(std::lround((CIO_TABLE_LAST_YEAR - CIO_TABLE_FIRST_YEAR) / h)) + 1;
    zero = int(std::lround((2000.0 - CIO_TABLE_FIRST_YEAR) / h));
    const auto epoch = [&](int i) { return 2000.0 + (i - zero) * h; };
    s.assign(n, 0.0);
    rate.assign(n, 0.0);
    for (int i = 0; i < n; ++i) rate[i] = rate_at(epoch(i));
    s[zero] = CIO_LOCATOR_AT_J2000_ARCSEC * ERFA_DAS2R;
    for (int i = zero + 1; i < n; ++i)
      s[i] = s[i - 1] + h / 6 * (rate[i - 1] + 4 * rate_at(epoch(i) - h / 2) + rate[i]);
    for (int i = zero - 1; i >= 0; --i)
      s[i] = s[i + 1] - h / 6 * (rate[i] + 4 * rate_at(epoch(i) + h / 2) + rate[i + 1]);
  }

  double locator_rad(double tt_jd) const {
    using namespace astro;
    double e = 2000.0 + (tt_jd - J2000_JD) / DAYS_PER_JULIAN_YEAR;
    if (!(e > CIO_TABLE_FIRST_YEAR)) e = CIO_TABLE_FIRST_YEAR;
    if (e > CIO_TABLE_LAST_YEAR) e = CIO_TABLE_LAST_YEAR;
    const double h = CIO_TABLE_STEP_YEARS;
    const double position = (e - CIO_TABLE_FIRST_YEAR) / h;
    int i = int(std::floor(position));
    if (i >= int(s.size()) - 1) i = int(s.size()) - 2;
    const double u = position - i;
    const double h00 = (1 + 2 * u) * (1 - u) * (1 - u), h10 = u * (1 - u) * (1 - u);
    const double h01 = u * u * (3 - 2 * u), h11 = u * u * (u - 1);
    return h00 * s[i] + h10 * h * rate[i] + h01 * s[i + 1] + h11 * h * rate[i + 1];
  }
};

TEST(CioLocator, LazyTableEqualsTheWholeIntegrationToTheBit) {
  const WholeTable whole;
  // Far years first, so that later ones fall inside what they filled; then both ends and beyond.
  for (const double year : {40000.3, -3000.7, 2027.1, 1999.99, 2000.0, 12345.6, 99999.9, -9999.9,
                            -10100.0, 100100.0, 150000.0, -20000.0, 2100.5, 1.5}) {
    const double tt_jd = astro::J2000_JD + (year - 2000.0) * astro::DAYS_PER_JULIAN_YEAR;
    EXPECT_EQ(real_sky::cio_locator_rad(tt_jd), whole.locator_rad(tt_jd)) << "year " << year;
  }
}

} // namespace
