// The graphics layer: modes and detection, clipping of every primitive at every viewport edge,
// coordinates and radii far outside the screen, pages, images, the palette and text.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include "layer.h"
#include "platform/graphics.h"

namespace {

using pc::graphics_view;

// A 10 x 10 viewport at (10, 10) with clipping on; pictures show it with a one-pixel border.
class Viewport10 : public ::testing::Test {
protected:
  void SetUp() override {
    start_graphics(pc::VGA, pc::VGAHI);
    pc::setviewport(10, 10, 19, 19, true);
    pc::setcolor(14);
  }
  static std::string framed() { return picture(9, 9, 20, 20); }
};

// ---- Modes -----------------------------------------------------------------------------------

struct DetectCase {
  pc::Adapter adapter;
  int driver, mode, width, height, max_colour, pages;
};

void PrintTo(const DetectCase& c, std::ostream* os) {
  *os << "driver " << c.driver << " mode " << c.mode << " " << c.width << "x" << c.height;
}

class Detection : public ::testing::TestWithParam<DetectCase> {};

TEST_P(Detection, FindsTheSimulatedAdaptersMode) {
  const DetectCase& c = GetParam();
  fresh_layer(c.adapter);
  int driver = pc::DETECT, mode = 0;
  pc::initgraph(driver, mode, "");
  ASSERT_EQ(pc::graphresult(), pc::grOk);
  EXPECT_EQ(driver, c.driver);
  EXPECT_EQ(mode, c.mode);
  EXPECT_EQ(pc::getmaxx() + 1, c.width);
  EXPECT_EQ(pc::getmaxy() + 1, c.height);
  EXPECT_EQ(pc::getmaxcolor(), c.max_colour);
  const pc::GraphicsView v = graphics_view();
  EXPECT_TRUE(v.graphics_mode);
  EXPECT_EQ(v.pages, c.pages);
  EXPECT_EQ(v.page[1] != nullptr, c.pages == 2);
  EXPECT_EQ(pc::getcolor(), c.max_colour);
}

INSTANTIATE_TEST_SUITE_P(
    Adapters, Detection,
    ::testing::Values(DetectCase{pc::Adapter::Vga, 9, 2, 640, 480, 15, 1},
                      DetectCase{pc::Adapter::Vga350, 9, 1, 640, 350, 15, 2},
                      DetectCase{pc::Adapter::Vga200, 9, 0, 640, 200, 15, 2},
                      DetectCase{pc::Adapter::Ega, 3, 1, 640, 350, 15, 2},
                      DetectCase{pc::Adapter::Ega200, 3, 0, 640, 200, 15, 2},
                      DetectCase{pc::Adapter::Herc, 7, 0, 720, 348, 1, 2},
                      DetectCase{pc::Adapter::Cga, 1, 4, 640, 200, 1, 1}));

struct RefusedCase {
  const char* what;
  pc::Adapter adapter;
  int driver, mode, result;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.what; }

class RefusedStart : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedStart, ReportsTheCodeAndKeepsTheTextConsole) {
  const RefusedCase& c = GetParam();
  fresh_layer(c.adapter);
  pc::write("still here");
  int driver = c.driver, mode = c.mode;
  pc::initgraph(driver, mode, "");
  EXPECT_EQ(pc::graphresult(), c.result) << c.what;
  EXPECT_EQ(pc::graphresult(), pc::grOk) << "reading the result resets it";
  EXPECT_EQ(driver, c.driver);
  EXPECT_EQ(mode, c.mode);
  EXPECT_FALSE(graphics_view().graphics_mode);
  EXPECT_EQ(pc::console_view().cells[0].ch, 's');
  EXPECT_NE(std::string(pc::grapherrormsg(c.result)), "");
}

INSTANTIATE_TEST_SUITE_P(
    Codes, RefusedStart,
    ::testing::Values(RefusedCase{"no graphics at all", pc::Adapter::None, pc::DETECT, 0, pc::grNotDetected},
                      RefusedCase{"explicit mode, no graphics", pc::Adapter::None, pc::VGA, pc::VGAHI,
                                  pc::grNotDetected},
                      RefusedCase{"unknown driver", pc::Adapter::Vga, 2, 0, pc::grInvalidDriver},
                      RefusedCase{"mode the driver lacks", pc::Adapter::Vga, pc::EGA, 5, pc::grInvalidMode},
                      RefusedCase{"negative mode", pc::Adapter::Vga, pc::VGA, -1, pc::grInvalidMode}));

TEST(Modes, AnyModeOfTheTableOnAnyAdapter) {
  fresh_layer(pc::Adapter::Cga);
  int driver = pc::EGA, mode = pc::EGAHI;
  pc::initgraph(driver, mode, "");
  EXPECT_EQ(pc::graphresult(), pc::grOk);
  EXPECT_EQ(pc::getmaxy(), 349);
}

TEST(Modes, ModeSetRestoresPaletteViewportColourPositionAndClearsBothPages) {
  start_graphics(pc::EGA, pc::EGAHI);
  pc::setrgbpalette(4, 31, 31, 31);
  EXPECT_EQ(graphics_view().palette[4].r, 31);
  pc::setactivepage(1);
  pc::putpixel(3, 3, 5);
  pc::setactivepage(0);
  pc::setviewport(100, 100, 200, 200, true);
  pc::setcolor(2);
  pc::moveto(7, 7);
  pc::putpixel(0, 0, 5);

  pc::setgraphmode(pc::EGAHI);
  const pc::GraphicsView v = graphics_view();
  EXPECT_EQ(v.palette[4].r, 42);
  EXPECT_EQ(v.palette[4].g, 0);
  EXPECT_EQ(v.palette[4].b, 0);
  EXPECT_EQ(count_lit(0), 0);
  EXPECT_EQ(count_lit(1), 0);
  EXPECT_EQ(v.active_page, 0);
  EXPECT_EQ(v.visual_page, 0);
  EXPECT_EQ(pc::getcolor(), 15);
  EXPECT_EQ(pc::getx(), 0);
  EXPECT_EQ(pc::gety(), 0);
  pc::putpixel(0, 0, 1);
  EXPECT_EQ(v.page[0][0], 1) << "the viewport is the full screen again";
}

TEST(Modes, DefaultPaletteIsTheStandardPcColours) {
  start_graphics(pc::VGA, pc::VGAHI);
  const pc::RGB63 expected[16] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                                  {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                                  {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                  {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  const pc::RGB63* p = graphics_view().palette;
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(p[i].r, expected[i].r) << i;
    EXPECT_EQ(p[i].g, expected[i].g) << i;
    EXPECT_EQ(p[i].b, expected[i].b) << i;
  }
}

TEST(Modes, TwoColourModesShowColourOneWhite) {
  start_graphics(pc::HERCMONO, pc::HERCMONOHI);
  const pc::RGB63 one = graphics_view().palette[1];
  EXPECT_EQ(one.r + one.g + one.b, 3 * 63);
  // The program clamps its colours itself; the layer stores what it is given.
  pc::putpixel(0, 0, 7);
  EXPECT_EQ(graphics_view().visual[0], 7);
}

TEST(Modes, PaletteRefusesEntriesOutsideTheSixteen) {
  start_graphics(pc::VGA, pc::VGAHI);
  pc::setrgbpalette(16, 1, 2, 3);
  EXPECT_EQ(pc::graphresult(), pc::grError);
  pc::setrgbpalette(-1, 1, 2, 3);
  EXPECT_EQ(pc::graphresult(), pc::grError);
  pc::setrgbpalette(3, 64 + 5, 63, 0);
  EXPECT_EQ(graphics_view().palette[3].r, 5);
}

TEST(Modes, RestoreCrtModeShowsABlankConsoleAndKeepsThePages) {
  start_graphics(pc::VGA, pc::VGAHI);
  pc::putpixel(1, 1, 9);
  pc::gotoxy(5, 5);
  pc::write("x");
  pc::restorecrtmode();
  const pc::GraphicsView v = graphics_view();
  EXPECT_FALSE(v.graphics_mode);
  EXPECT_EQ(v.page[0][640 + 1], 9);
  const pc::ConsoleView c = pc::console_view();
  EXPECT_EQ(c.cells[4 * 80 + 4].ch, ' ');
  EXPECT_EQ(c.cursor_column, 1);
  EXPECT_EQ(c.cursor_row, 1);
  pc::setgraphmode(pc::VGAHI);
  EXPECT_TRUE(graphics_view().graphics_mode);
}

TEST(Modes, SetGraphModeBeforeInitGraphIsRefused) {
  fresh_layer();
  pc::setgraphmode(pc::VGAHI);
  EXPECT_EQ(pc::graphresult(), pc::grNoInitGraph);
  EXPECT_FALSE(graphics_view().graphics_mode);
}

// Drawing before any mode set lands nowhere and reads nothing.
TEST(Modes, PrimitivesBeforeInitGraphDoNothing) {
  fresh_layer();
  pc::putpixel(0, 0, 1);
  pc::line(0, 0, 100, 100);
  pc::pieslice(10, 10, 0, 360, 50);
  pc::outtext("abc");
  pc::cleardevice();
  pc::clearviewport();
  std::uint8_t buffer[4 + 4] = {1, 0, 1, 0, 7, 7, 7, 7};
  pc::putimage(0, 0, buffer, pc::COPY_PUT);
  pc::getimage(0, 0, 1, 1, buffer);
  EXPECT_EQ(graphics_view().visual, nullptr);
  EXPECT_EQ(buffer[4], 0);
}

TEST(Colours, TakenModSixteen) {
  start_graphics(pc::VGA, pc::VGAHI);
  pc::setcolor(20);
  EXPECT_EQ(pc::getcolor(), 4);
  pc::putpixel(0, 0, 255);
  pc::putpixel(1, 0, -1);
  pc::putpixel(2, 0, 16);
  EXPECT_EQ(picture(0, 0, 2, 0), "ff.\n");
}

// ---- putpixel --------------------------------------------------------------------------------

const int EDGE_POINTS[][2] = {{0, 0},  {9, 0},  {0, 9},  {9, 9},  {-1, 0},  {10, 0}, {0, -1},
                              {0, 10}, {-1, -1}, {10, 10}, {4, -1}, {4, 10},  {-1, 4}, {10, 4}};

TEST_F(Viewport10, PutPixelClipsAtEveryEdge) {
  for (const auto& p : EDGE_POINTS) pc::putpixel(p[0], p[1], 14);
  EXPECT_EQ(framed(), grid({"............",
                            ".e........e.",
                            "............",
                            "............",
                            "............",
                            "............",
                            "............",
                            "............",
                            "............",
                            "............",
                            ".e........e.",
                            "............"}));
}

TEST_F(Viewport10, PutPixelWithoutClipDrawsAroundTheViewport) {
  pc::setviewport(10, 10, 19, 19, false);
  for (const auto& p : EDGE_POINTS) pc::putpixel(p[0], p[1], 14);
  EXPECT_EQ(framed(), grid({"ee...e......",
                            "ee........ee",
                            "............",
                            "............",
                            "............",
                            "e..........e",
                            "............",
                            "............",
                            "............",
                            "............",
                            ".e........e.",
                            ".e...e.....e"}));
}

TEST_F(Viewport10, PutPixelFarOutsideOrAtTheLimitsDrawsNothing) {
  pc::setviewport(10, 10, 19, 19, false);
  const int far[][2] = {{-11, 0},         {630, 0},         {0, 470},         {INT_MIN, INT_MIN},
                        {INT_MAX, INT_MAX}, {INT_MIN, 0},     {0, INT_MAX},     {-32768, 32767},
                        {32767, -32768},  {-32768, -32768}};
  for (const auto& p : far) pc::putpixel(p[0], p[1], 14);
  EXPECT_EQ(count_lit(), 0);
}

// ---- line ------------------------------------------------------------------------------------

struct LineCase {
  const char* name;
  int x1, y1, x2, y2;
  std::vector<std::string> rows; // the viewport with its border
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LineClip : public Viewport10, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineClip, DrawsTheHandPlottedPixels) {
  const LineCase& c = GetParam();
  pc::line(c.x1, c.y1, c.x2, c.y2);
  EXPECT_EQ(framed(), grid(c.rows)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, LineClip,
    ::testing::Values(
        LineCase{"shallow, inside",
                 0, 0, 9, 3,
                 {"............", ".ee.........", "...eee......", "......eee...", ".........ee.",
                  "............", "............", "............", "............", "............",
                  "............", "............"}},
        LineCase{"diagonal through two corners",
                 -5, -5, 14, 14,
                 {"............", ".e..........", "..e.........", "...e........", "....e.......",
                  ".....e......", "......e.....", ".......e....", "........e...", ".........e..",
                  "..........e.", "............"}},
        LineCase{"steep, through the top and the bottom edge",
                 2, -3, 5, 12,
                 {"............", "....e.......", "....e.......", "....e.......", "....e.......",
                  "....e.......", ".....e......", ".....e......", ".....e......", ".....e......",
                  ".....e......", "............"}},
        LineCase{"along the left edge, beyond both ends",
                 0, -100, 0, 100,
                 {"............", ".e..........", ".e..........", ".e..........", ".e..........",
                  ".e..........", ".e..........", ".e..........", ".e..........", ".e..........",
                  ".e..........", "............"}},
        LineCase{"along the right edge from the limits",
                 9, INT_MIN, 9, INT_MAX,
                 {"............", "..........e.", "..........e.", "..........e.", "..........e.",
                  "..........e.", "..........e.", "..........e.", "..........e.", "..........e.",
                  "..........e.", "............"}},
        LineCase{"along the bottom edge from the 16-bit limits",
                 -32768, 9, 32767, 9,
                 {"............", "............", "............", "............", "............",
                  "............", "............", "............", "............", "............",
                  ".eeeeeeeeee.", "............"}},
        LineCase{"just outside the top edge",
                 -5, -1, 14, -1,
                 {"............", "............", "............", "............", "............",
                  "............", "............", "............", "............", "............",
                  "............", "............"}},
        LineCase{"one point",
                 3, 3, 3, 3,
                 {"............", "............", "............", "............", "....e.......",
                  "............", "............", "............", "............", "............",
                  "............", "............"}}));

// ---- fill_polygon ----------------------------------------------------------------------------

constexpr pc::FillPattern SOLID = {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};

// A triangle with a square hole whose sides lie on half pixels: rows count from the upper end of
// an edge up to but not including its lower end, crossings are rounded up.
TEST_F(Viewport10, FillPolygonDrawsTheHandPlottedPixels) {
  const pc::FillPoint points[] = {{1, 1}, {9, 1}, {1, 9}, {2.5, 2}, {5.5, 2}, {5.5, 5}, {2.5, 5}};
  const int rings[] = {3, 4};
  EXPECT_EQ(pc::fill_polygon(points, rings, 2, SOLID, 14), 8 + 4 + 3 + 2 + 4 + 3 + 2 + 1);
  EXPECT_EQ(framed(), grid({"............",
                            "............",
                            "..eeeeeeee..",
                            "..ee...ee...",
                            "..ee...e....",
                            "..ee........",
                            "..eeee......",
                            "..eee.......",
                            "..ee........",
                            "..e.........",
                            "............",
                            "............"}));
}

// The pattern lies on the screen, not on the viewport; everything outside the viewport is cut.
TEST_F(Viewport10, FillPolygonThroughAPatternIsClippedAtEveryEdge) {
  const pc::FillPattern checks = {{0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA}};
  const pc::FillPoint points[] = {{-5, -5}, {15, -5}, {15, 15}, {-5, 15}};
  const int rings[] = {4};
  EXPECT_EQ(pc::fill_polygon(points, rings, 1, checks, 14), 50);
  EXPECT_EQ(framed(), grid({"............",
                            ".e.e.e.e.e..",
                            "..e.e.e.e.e.",
                            ".e.e.e.e.e..",
                            "..e.e.e.e.e.",
                            ".e.e.e.e.e..",
                            "..e.e.e.e.e.",
                            ".e.e.e.e.e..",
                            "..e.e.e.e.e.",
                            ".e.e.e.e.e..",
                            "..e.e.e.e.e.",
                            "............"}));
}

TEST_F(Viewport10, FillPolygonWithHugeOrNotANumberCornersNeitherOverflowsNorHangs) {
  const double nan = std::nan("");
  const pc::FillPoint huge[] = {{-1e300, -1e300}, {1e300, -1e300}, {1e300, 1e300}, {-1e300, 1e300}};
  const int four[] = {4};
  EXPECT_EQ(pc::fill_polygon(huge, four, 1, SOLID, 14), 100);
  const pc::FillPoint broken[] = {{0, 0}, {nan, 5}, {9, 9}, {0, 9}};
  pc::clearviewport();
  EXPECT_LE(pc::fill_polygon(broken, four, 1, SOLID, 14), 100);
  const int none[] = {0};
  EXPECT_EQ(pc::fill_polygon(broken, none, 1, SOLID, 14), 0);
}

// The exact line at a half is rounded toward the end point, so the two directions differ.
TEST(Line, HalvesRoundTowardTheEndPoint) {
  start_graphics(pc::VGA, pc::VGAHI);
  pc::setcolor(1);
  pc::line(0, 0, 2, 1);
  EXPECT_EQ(picture(0, 0, 2, 1), grid({"1..", ".11"}));
  pc::cleardevice();
  pc::line(2, 1, 0, 0);
  EXPECT_EQ(picture(0, 0, 2, 1), grid({"11.", "..1"}));
}

TEST(Line, FromTheLimitsAcrossTheWholeScreen) {
  start_graphics(pc::VGA, pc::VGAHI);
  pc::setcolor(1);
  pc::line(-32768, -32768, 32767, 32767);
  EXPECT_EQ(count_lit(), 480);
  for (int k = 0; k < 480; ++k) ASSERT_EQ(graphics_view().visual[k * 640 + k], 1) << k;
  pc::cleardevice();
  pc::line(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_EQ(count_lit(), 480);
  pc::cleardevice();
  pc::setviewport(600, 400, 639, 479, true);
  pc::line(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
  pc::line(INT_MIN, 5, INT_MAX, 5);
  EXPECT_EQ(count_lit(), 40 + 40 - 1);
}

// ---- pieslice --------------------------------------------------------------------------------

struct DiscCase {
  const char* name;
  int driver, mode, radius;
  std::vector<std::string> rows; // centred on (10, 10)
};

void PrintTo(const DiscCase& c, std::ostream* os) { *os << c.name; }

class Disc : public ::testing::TestWithParam<DiscCase> {};

TEST_P(Disc, OutlineInTheCurrentColourFillInTheHighest) {
  const DiscCase& c = GetParam();
  start_graphics(c.driver, c.mode);
  pc::setcolor(14);
  pc::pieslice(10, 10, 0, 360, c.radius);
  const int half_w = static_cast<int>(c.rows[0].size() / 2), half_h = static_cast<int>(c.rows.size() / 2);
  EXPECT_EQ(picture(10 - half_w, 10 - half_h, 10 + half_w, 10 + half_h), grid(c.rows)) << c.name;
  EXPECT_EQ(count_lit(), [&] {
    int n = 0;
    for (const std::string& r : c.rows)
      for (const char ch : r) n += ch != '.';
    return n;
  }()) << "nothing outside the picture";
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, Disc,
    ::testing::Values(
        DiscCase{"radius 2 on square pixels", pc::VGA, pc::VGAHI, 2,
                 {".......", "...e...", "..efe..", ".efffe.", "..efe..", "...e...", "......."}},
        DiscCase{"radius 4 on 640 x 350: three rows up and down", pc::EGA, pc::EGAHI, 4,
                 {"...........", ".....e.....", "...eefee...", "..efffffe..", ".efffffffe.",
                  "..efffffe..", "...eefee...", ".....e.....", "..........."}},
        DiscCase{"radius 1 on 640 x 200: no rows up or down", pc::VGA, pc::VGALO, 1,
                 {".....", ".....", ".eee.", ".....", "....."}},
        DiscCase{"radius 0: the centre pixel", pc::VGA, pc::VGAHI, 0, {"...", ".e.", "..."}}));

struct DiscClipCase {
  int x, y;        // centre, relative to the 10 x 10 viewport at (10, 10)
  int left, top;   // the pictured 5 x 5 screen area
  std::vector<std::string> rows;
};

void PrintTo(const DiscClipCase& c, std::ostream* os) { *os << "centre " << c.x << "," << c.y; }

class DiscClip : public Viewport10, public ::testing::WithParamInterface<DiscClipCase> {};

// A pixel keeps its role (outline or fill) from the whole disc, wherever the viewport cuts it.
TEST_P(DiscClip, CutAtTheViewportEdge) {
  const DiscClipCase& c = GetParam();
  pc::pieslice(c.x, c.y, 0, 360, 2);
  EXPECT_EQ(picture(c.left, c.top, c.left + 4, c.top + 4), grid(c.rows));
  int n = 0;
  for (const std::string& r : c.rows)
    for (const char ch : r) n += ch != '.';
  EXPECT_EQ(count_lit(), n);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, DiscClip,
    ::testing::Values(
        DiscClipCase{0, 0, 9, 9, {".....", ".ffe.", ".fe..", ".e...", "....."}},
        DiscClipCase{9, 9, 16, 16, {".....", "...e.", "..ef.", ".eff.", "....."}},
        DiscClipCase{9, 0, 16, 9, {".....", ".eff.", "..ef.", "...e.", "....."}},
        DiscClipCase{0, 9, 9, 16, {".....", ".e...", ".fe..", ".ffe.", "....."}}));

TEST(DiscLimits, HugeRadiusFillsThePicture) {
  start_graphics(pc::VGA, pc::VGAHI);
  pc::setcolor(14);
  pc::pieslice(320, 240, 0, 360, 60000);
  EXPECT_EQ(count_lit(), 640 * 480);
  EXPECT_EQ(picture(0, 0, 1, 0), "ff\n");
  pc::pieslice(0, 0, 0, 360, INT_MAX);
  pc::pieslice(INT_MIN, INT_MAX, 0, 360, INT_MAX);
  EXPECT_EQ(count_lit(), 640 * 480);
}

TEST(DiscLimits, EdgeOfAHugeDiscIsExact) {
  start_graphics(pc::VGA, pc::VGAHI);
  pc::setcolor(14);
  // The bottom of a disc of radius 60000 centred far above the screen touches row 100.
  pc::pieslice(320, 100 - 60000, 0, 360, 60000);
  EXPECT_EQ(picture(319, 99, 321, 101), grid({"efe", ".e.", "..."}));
}

TEST(DiscLimits, NegativeRadiusOrPartialSliceDrawNothing) {
  start_graphics(pc::VGA, pc::VGAHI);
  pc::pieslice(100, 100, 0, 360, -5);
  pc::pieslice(100, 100, 0, 180, 5);
  pc::pieslice(INT_MIN, INT_MIN, 0, 360, 100);
  EXPECT_EQ(count_lit(), 0);
}

// ---- viewport, clearing ----------------------------------------------------------------------

TEST_F(Viewport10, ClearViewportClearsOnlyTheViewport) {
  pc::setviewport(0, 0, 639, 479, true);
  pc::pieslice(15, 15, 0, 360, 30);
  pc::setviewport(10, 10, 19, 19, true);
  pc::moveto(3, 3);
  pc::clearviewport();
  EXPECT_EQ(pc::getx(), 0);
  EXPECT_EQ(framed(), grid({"ffffffffffff", "f..........f", "f..........f", "f..........f",
                            "f..........f", "f..........f", "f..........f", "f..........f",
                            "f..........f", "f..........f", "f..........f", "ffffffffffff"}));
}

TEST_F(Viewport10, ViewportOffTheScreenIsRefused) {
  const int bad[][4] = {{-1, 0, 10, 10}, {0, 0, 640, 10}, {0, 0, 10, 480}, {5, 5, 4, 10}, {5, 5, 10, 4}};
  for (const auto& b : bad) {
    pc::setviewport(b[0], b[1], b[2], b[3], true);
    EXPECT_EQ(pc::graphresult(), pc::grError);
  }
  pc::putpixel(0, 0, 3);
  EXPECT_EQ(picture(10, 10, 10, 10), "3\n") << "the old viewport stays";
}

// ---- pages -----------------------------------------------------------------------------------

TEST(Pages, DrawingGoesToTheActivePageOnly) {
  start_graphics(pc::EGA, pc::EGAHI);
  pc::putpixel(1, 1, 2);
  pc::setactivepage(1);
  pc::pieslice(50, 50, 0, 360, 10);
  pc::line(0, 0, 639, 349);
  pc::outtext("x");
  EXPECT_EQ(count_lit(0), 1);
  pc::cleardevice();
  EXPECT_EQ(count_lit(1), 0);
  EXPECT_EQ(count_lit(0), 1);
  pc::putpixel(2, 2, 3);
  pc::setvisualpage(1);
  const pc::GraphicsView v = graphics_view();
  EXPECT_EQ(v.visual, v.page[1]);
  EXPECT_EQ(picture(1, 1, 2, 2), grid({"..", ".3"}));
  EXPECT_EQ(picture(1, 1, 2, 2, 0), grid({"2.", ".."}));
}

TEST(Pages, FrameSerialGrowsOnlyWhenTheVisualPageMayChange) {
  start_graphics(pc::EGA, pc::EGAHI);
  pc::setactivepage(1);
  const std::uint32_t before = graphics_view().frame_serial;
  pc::putpixel(1, 1, 2);
  pc::line(0, 0, 5, 5);
  EXPECT_EQ(graphics_view().frame_serial, before);
  pc::setvisualpage(1);
  const std::uint32_t flipped = graphics_view().frame_serial;
  EXPECT_GT(flipped, before);
  pc::putpixel(1, 1, 2);
  EXPECT_GT(graphics_view().frame_serial, flipped);
}

TEST(Pages, OnePageModeRefusesPageOne) {
  start_graphics(pc::VGA, pc::VGAHI);
  pc::setactivepage(1);
  EXPECT_EQ(pc::graphresult(), pc::grError);
  pc::setvisualpage(1);
  EXPECT_EQ(pc::graphresult(), pc::grError);
  pc::putpixel(0, 0, 1);
  EXPECT_EQ(graphics_view().visual[0], 1);
  EXPECT_EQ(graphics_view().page[1], nullptr);
}

// ---- images ----------------------------------------------------------------------------------

std::vector<std::uint8_t> image_of(int left, int top, int right, int bottom) {
  std::vector<std::uint8_t> buffer(pc::imagesize(left, top, right, bottom));
  pc::getimage(left, top, right, bottom, buffer.data());
  return buffer;
}

TEST(Images, SaveAndRestoreRoundTrip) {
  start_graphics(pc::VGA, pc::VGAHI);
  for (int i = 0; i < 7; ++i) pc::putpixel(100 + i, 200 + (i * i) % 5, i + 1);
  const std::string before = picture(100, 200, 106, 206);
  EXPECT_EQ(pc::imagesize(100, 200, 106, 206), 4u + 7 * 7);
  const std::vector<std::uint8_t> saved = image_of(100, 200, 106, 206);
  EXPECT_EQ(saved[0] | saved[1] << 8, 6);
  EXPECT_EQ(saved[2] | saved[3] << 8, 6);
  pc::setcolor(3);
  pc::line(100, 203, 106, 203);
  pc::putpixel(106, 206, 3);
  pc::putimage(100, 200, saved.data(), pc::COPY_PUT);
  EXPECT_EQ(picture(100, 200, 106, 206), before);
  EXPECT_EQ(count_lit(), 7);
}

TEST(Images, OffScreenPixelsReadAsZero) {
  start_graphics(pc::VGA, pc::VGAHI);
  pc::putpixel(0, 0, 5);
  pc::putpixel(639, 479, 6);
  const std::vector<std::uint8_t> top_left = image_of(-2, -2, 0, 0);
  EXPECT_EQ(std::vector<std::uint8_t>(top_left.begin() + 4, top_left.end()),
            (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 5}));
  const std::vector<std::uint8_t> bottom_right = image_of(639, 479, 641, 479);
  EXPECT_EQ(std::vector<std::uint8_t>(bottom_right.begin() + 4, bottom_right.end()),
            (std::vector<std::uint8_t>{6, 0, 0}));
}

TEST_F(Viewport10, PutImageClipsAtEveryEdge) {
  pc::setviewport(0, 0, 639, 479, true);
  pc::pieslice(300, 300, 0, 360, 5);
  const std::vector<std::uint8_t> block = image_of(299, 299, 302, 302); // 4 x 4 of fill colour
  pc::cleardevice();
  pc::setviewport(10, 10, 19, 19, true);
  for (const auto& at : {std::pair{-2, -2}, std::pair{8, -2}, std::pair{-2, 8}, std::pair{8, 8}})
    pc::putimage(at.first, at.second, block.data(), pc::COPY_PUT);
  EXPECT_EQ(framed(), grid({"............", ".ff......ff.", ".ff......ff.", "............",
                            "............", "............", "............", "............",
                            "............", ".ff......ff.", ".ff......ff.", "............"}));
  pc::cleardevice();
  pc::setviewport(10, 10, 19, 19, false);
  pc::putimage(-2, -2, block.data(), pc::COPY_PUT);
  EXPECT_EQ(count_lit(), 16) << "without clipping only the screen cuts";
}

TEST(Images, PutImageAtTheScreenEdgeAndFarOutside) {
  start_graphics(pc::VGA, pc::VGAHI);
  std::vector<std::uint8_t> block = {3, 0, 3, 0};
  block.resize(4 + 16, 9);
  pc::putimage(638, 478, block.data(), pc::COPY_PUT);
  EXPECT_EQ(count_lit(), 4);
  pc::putimage(INT_MAX, INT_MIN, block.data(), pc::COPY_PUT);
  pc::putimage(INT_MIN, INT_MAX, block.data(), pc::COPY_PUT);
  pc::putimage(-32768, 32767, block.data(), pc::COPY_PUT);
  EXPECT_EQ(count_lit(), 4);
  pc::putimage(0, 0, block.data(), 1); // modes other than copy are not drawn
  EXPECT_EQ(count_lit(), 4);
}

TEST(Images, EmptyInvertedOrHugeRectanglesHoldNothing) {
  start_graphics(pc::VGA, pc::VGAHI);
  const int bad[][4] = {{5, 5, 4, 10},          {5, 5, 10, 4},           {0, 0, 4096, 0},
                        {INT_MIN, 0, INT_MAX, 0}, {0, INT_MIN, 0, INT_MAX}, {INT_MAX, 0, INT_MIN, 0}};
  for (const auto& b : bad) {
    EXPECT_EQ(pc::imagesize(b[0], b[1], b[2], b[3]), 0u);
    std::uint8_t canary[8];
    std::memset(canary, 0xAB, sizeof canary);
    pc::getimage(b[0], b[1], b[2], b[3], canary);
    for (const std::uint8_t byte : canary) EXPECT_EQ(byte, 0xAB);
  }
  EXPECT_EQ(pc::imagesize(0, 0, 4095, 4095), 4u + 4096u * 4096u);
}

TEST(Images, BufferNotMadeByGetImageIsIgnored) {
  start_graphics(pc::VGA, pc::VGAHI);
  const std::uint8_t too_wide[4] = {0xFF, 0xFF, 0, 0};
  pc::putimage(0, 0, too_wide, pc::COPY_PUT);
  pc::putimage(0, 0, nullptr, pc::COPY_PUT);
  EXPECT_EQ(count_lit(), 0);
}

// ---- text ------------------------------------------------------------------------------------

// The expected picture of glyph c with its top-left at (x, y) of a w x h area.
std::string glyph_picture(std::uint8_t c, int x, int y, int w, int h, char lit) {
  std::string out;
  for (int row = 0; row < h; ++row) {
    for (int col = 0; col < w; ++col) {
      const int r = row - y, b = col - x;
      const bool set = r >= 0 && r < 8 && b >= 0 && b < 8 && (pc::font_rows(c)[r] & (0x80 >> b));
      out += set ? lit : '.';
    }
    out += '\n';
  }
  return out;
}

TEST(Text, OnlyTheGlyphsPixelsAreSetAndThePositionAdvances) {
  start_graphics(pc::VGA, pc::VGAHI);
  pc::setcolor(2);
  pc::pieslice(20, 20, 0, 360, 40); // a background of colour 15
  pc::setcolor(14);
  pc::moveto(3, 5);
  pc::outtext("A");
  EXPECT_EQ(pc::getx(), 11);
  EXPECT_EQ(pc::gety(), 5);
  std::string expected = glyph_picture('A', 0, 0, 8, 8, 'e');
  for (char& ch : expected)
    if (ch == '.') ch = 'f';
  EXPECT_EQ(picture(3, 5, 10, 12), expected);
  pc::outtext("BC");
  EXPECT_EQ(pc::getx(), 27);
}

TEST_F(Viewport10, TextIsClippedLikePixels) {
  pc::moveto(-4, 6);
  pc::outtext("#");
  // The glyph covers viewport columns -4..3 and rows 6..13; only columns 0..3, rows 6..9 show.
  std::string expected = glyph_picture('#', -3, 7, 12, 12, 'e');
  for (int row = 0; row < 12; ++row)
    for (int col = 0; col < 12; ++col)
      if (col < 1 || col > 10 || row < 1 || row > 10) expected[row * 13 + col] = '.';
  EXPECT_EQ(framed(), expected);
  pc::moveto(INT_MAX, INT_MIN);
  pc::outtext("###");
  EXPECT_EQ(pc::getx(), INT_MAX) << "the position saturates instead of overflowing";
}

} // namespace
