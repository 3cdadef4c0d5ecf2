// The star catalogue's invariants: what the drawing pass and the constellation lookup rely on.
#include <cmath>
#include <map>
#include <ostream>
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "sky/catalogue.h"

namespace {

constexpr int ARGO = 89;
constexpr int CARINA = 17;
constexpr int PUPPIS = 68;
constexpr int VELA = 85;
constexpr std::uint8_t BLANK = 32;

// Stars per constellation, numbers 1..89.
constexpr int STARS_PER_CONSTELLATION[90] = {
    0,  16, 3,  5,  13, 11, 8,  10, 12, 17, 2,  5,  5,  3,  14, 3,  7,  19, 12, 24, 14, 15, 4,
    3,  5,  3,  4,  7,  5,  8,  6,  18, 6,  5,  15, 4,  22, 3,  16, 9,  30, 3,  14, 7,  6,  2,
    13, 4,  13, 7,  12, 5,  5,  4,  2,  6,  6,  4,  3,  11, 26, 9,  15, 16, 7,  3,  16, 7,  13,
    3,  3,  5,  20, 23, 4,  4,  15, 3,  26, 3,  3,  5,  5,  21, 8,  15, 13, 5,  3,  47};

// The constellation lookup's scan: skip to the first record of the number, stop before the first
// record of a higher number. Returns (first, last), or (0, 0) when the number has no record.
std::pair<int, int> scan_constellation(int number) {
  int i = 1;
  while (i <= STAR_COUNT && StarCatalogue[i].constellation < number) ++i;
  if (i > STAR_COUNT || StarCatalogue[i].constellation != number) return {0, 0};
  const int first = i;
  while (i <= STAR_COUNT && StarCatalogue[i].constellation <= number) ++i;
  return {first, i - 1};
}

bool has_three_decimals(double value) {
  const double thousandths = value * 1000.0;
  return std::fabs(thousandths - std::round(thousandths)) < 1e-6;
}

bool same_star_values(const StarRecord& a, const StarRecord& b) {
  return a.right_ascension == b.right_ascension && a.declination == b.declination &&
         a.magnitude == b.magnitude && a.star_class == b.star_class && a.letter == b.letter;
}

TEST(StarCatalogue, ScanOfEachConstellationGivesItsCount) {
  int expected_first = 1;
  for (int number = 1; number <= 89; ++number) {
    const auto [first, last] = scan_constellation(number);
    EXPECT_EQ(first, expected_first) << "constellation " << number;
    EXPECT_EQ(last - first + 1, STARS_PER_CONSTELLATION[number]) << "constellation " << number;
    EXPECT_GE(last - first + 1, 2) << "constellation " << number;
    expected_first = last + 1;
  }
  EXPECT_EQ(scan_constellation(1), std::make_pair(1, 16));
  EXPECT_EQ(scan_constellation(89), std::make_pair(818, 864));
  EXPECT_EQ(scan_constellation(0), std::make_pair(0, 0));
  EXPECT_EQ(scan_constellation(90), std::make_pair(0, 0));
}

TEST(StarCatalogue, RecordsAreGroupedByAscendingConstellation) {
  for (int i = 1; i <= STAR_COUNT; ++i) {
    ASSERT_GE(StarCatalogue[i].constellation, 1) << "record " << i;
    ASSERT_LE(StarCatalogue[i].constellation, 89) << "record " << i;
    if (i > 1) {
      ASSERT_LE(StarCatalogue[i - 1].constellation, StarCatalogue[i].constellation) << i;
    }
  }
}

TEST(StarCatalogue, ValuesLieInTheirRanges) {
  for (int i = 1; i <= STAR_COUNT; ++i) {
    const StarRecord& s = StarCatalogue[i];
    EXPECT_GE(s.right_ascension, 0.0) << "record " << i;
    EXPECT_LT(s.right_ascension, 24.0) << "record " << i;
    EXPECT_GE(s.declination, -90.0) << "record " << i;
    EXPECT_LE(s.declination, 90.0) << "record " << i;
    EXPECT_TRUE(has_three_decimals(s.right_ascension)) << "record " << i;
    EXPECT_TRUE(has_three_decimals(s.declination)) << "record " << i;
    EXPECT_LT(s.magnitude, 600) << "record " << i;
    EXPECT_LE(s.star_class, 2) << "record " << i;
  }
}

TEST(StarCatalogue, SiriusIsTheBrightestAndPolarisNearestThePole) {
  for (int i = 1; i <= STAR_COUNT; ++i) {
    if (i == 111 || i == 774) continue;
    EXPECT_GT(StarCatalogue[i].magnitude, StarCatalogue[111].magnitude) << i;
    EXPECT_LT(StarCatalogue[i].declination, StarCatalogue[774].declination) << i;
  }
}

struct TellingRow {
  int index;
  double right_ascension;
  double declination;
  int magnitude;
  int star_class;
  int constellation;
  int letter;
};

void PrintTo(const TellingRow& row, std::ostream* out) { *out << "record " << row.index; }

class TellingRows : public ::testing::TestWithParam<TellingRow> {};

TEST_P(TellingRows, RecordHoldsExactlyTheseValues) {
  const TellingRow& row = GetParam();
  const StarRecord& s = StarCatalogue[row.index];
  EXPECT_EQ(s.right_ascension, row.right_ascension);
  EXPECT_EQ(s.declination, row.declination);
  EXPECT_EQ(s.magnitude, row.magnitude);
  EXPECT_EQ(s.star_class, row.star_class);
  EXPECT_EQ(s.constellation, row.constellation);
  EXPECT_EQ(s.letter, row.letter);
}

INSTANTIATE_TEST_SUITE_P(StarCatalogue, TellingRows,
                         ::testing::Values(TellingRow{1, 0.112, 28.929, 206, 0, 1, 0xE0},
                                           TellingRow{2, 1.118, 34.978, 202, 0, 1, 0xE1},
                                           TellingRow{6, 0.750, 23.156, 400, 0, 1, BLANK},
                                           TellingRow{111, 6.733, -16.667, -143, 0, 14, 0xE0},
                                           TellingRow{135, 6.459, -52.206, -73, 0, 17, 0xE0},
                                           TellingRow{519, 5.920, 7.790, 5, 2, 60, 0xE0},
                                           TellingRow{524, 5.680, -1.740, 200, 1, 60, 'z'},
                                           TellingRow{774, 2.050, 89.133, 199, 0, 84, 0xE0},
                                           TellingRow{818, 6.459, -52.206, -73, 0, 89, 0xE0},
                                           TellingRow{864, 9.062, -47.471, 400, 0, 89, BLANK}),
                         [](const auto& row) { return "record" + std::to_string(row.param.index); });

TEST(StarCatalogue, ClassBytesOfTheMarkedRecords) {
  const std::set<int> class_one = {112, 167, 258, 259, 337, 424, 520, 524};
  const std::set<int> class_two = {115, 260, 519, 662};
  for (int i = 1; i < scan_constellation(ARGO).first; ++i) {
    const int expected = class_two.count(i) ? 2 : class_one.count(i) ? 1 : 0;
    EXPECT_EQ(StarCatalogue[i].star_class, expected) << "record " << i;
  }
}

TEST(StarCatalogue, ArgoRepeatsCarinaPuppisAndVelaInOrder) {
  int argo = scan_constellation(ARGO).first;
  for (int part : {CARINA, PUPPIS, VELA}) {
    const auto [first, last] = scan_constellation(part);
    for (int i = first; i <= last; ++i, ++argo) {
      EXPECT_TRUE(same_star_values(StarCatalogue[argo], StarCatalogue[i]))
          << "ARGO record " << argo << " against record " << i;
    }
  }
  EXPECT_EQ(argo, STAR_COUNT + 1);
}

TEST(StarCatalogue, NoTwoRecordsOutsideArgoSharePosition) {
  std::map<std::pair<double, double>, int> seen;
  const int argo_first = scan_constellation(ARGO).first;
  for (int i = 1; i < argo_first; ++i) {
    const auto key = std::make_pair(StarCatalogue[i].right_ascension, StarCatalogue[i].declination);
    const auto [it, inserted] = seen.emplace(key, i);
    EXPECT_TRUE(inserted) << "records " << it->second << " and " << i << " share a position";
  }
  for (int i = argo_first; i <= STAR_COUNT; ++i) {
    const auto key = std::make_pair(StarCatalogue[i].right_ascension, StarCatalogue[i].declination);
    const auto it = seen.find(key);
    ASSERT_NE(it, seen.end()) << "ARGO record " << i << " lies on no other star";
    const int owner = StarCatalogue[it->second].constellation;
    EXPECT_TRUE(owner == CARINA || owner == PUPPIS || owner == VELA) << "ARGO record " << i;
  }
}

TEST(StarCatalogue, LettersAreTheSevenGlyphsOrBlankWithOneZ) {
  const std::set<int> glyphs = {0xE0, 0xE1, 0xE7, 0xEB, 0xEE, 0xE9, 0xE5};
  std::map<int, int> count;
  for (int i = 1; i <= STAR_COUNT; ++i) {
    const int letter = StarCatalogue[i].letter;
    ++count[letter];
    if (letter == 'z') {
      EXPECT_EQ(i, 524);
    } else {
      EXPECT_TRUE(letter == BLANK || glyphs.count(letter)) << "record " << i << " letter " << letter;
    }
  }
  EXPECT_EQ(count['z'], 1);
}

TEST(StarCatalogue, EachLetterAtMostOncePerConstellationAndSevenLabelsAtMost) {
  for (int number = 1; number <= 89; ++number) {
    const auto [first, last] = scan_constellation(number);
    std::set<int> letters;
    int labels = 0;
    for (int i = first; i <= last; ++i) {
      const int letter = StarCatalogue[i].letter;
      if (letter == BLANK) continue;
      ++labels;
      EXPECT_TRUE(letters.insert(letter).second)
          << "constellation " << number << " carries letter " << letter << " twice";
    }
    EXPECT_LE(labels, 7) << "constellation " << number;
  }
}

}  // namespace
