/*
 * Checks GDI drawing through the headless layer: fills, one-pixel lines, object selection, stale
 * device contexts and the area reported to a host. Apart from the drawn-area test, a test draws
 * through a device context, reads the surface back with picture() and compares letters, so a
 * failure shows the shape drawn. The windows are created hidden, so no background erase runs first
 * and untouched pixels read as '.'. Pen and current position stay with the context from one call
 * to the next, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "headless/control.h"
#include "tests/headless/layer_test.h"

namespace {

using DrawingTest = LayerTest;

using Picture = std::vector<std::string>;

TEST_F(DrawingTest, FillRectCoversLeftToRightLessOneByTopToBottomLessOne)
{
    HWND window = makeWindow(8, 5);
    HDC dc = GetDC(window);
    // Right and bottom are exclusive: this colours columns 1 to 3 of rows 1 and 2.
    RECT inside{1, 1, 4, 3};
    // Reaches past the 8 by 5 surface, so just the overlap is painted: columns 6 and 7 of rows 3
    // and 4.
    RECT overTheEdge{6, 3, 20, 20};
    // Left lies past right and top past bottom, which makes the rectangle empty. Swapping the
    // sides would turn column 4 of row 1 red.
    RECT upsideDown{5, 2, 3, 1};
    EXPECT_NE(FillRect(dc, &inside, CreateSolidBrush(red)), 0);
    EXPECT_NE(FillRect(dc, &overTheEdge, CreateSolidBrush(green)), 0);
    FillRect(dc, &upsideDown, CreateSolidBrush(red));
    EXPECT_EQ(picture(window, 8, 5), (Picture{
                                         "........",
                                         ".RRR....",
                                         ".RRR....",
                                         "......GG",
                                         "......GG",
                                     }));
}

TEST_F(DrawingTest, NullBrushFillsNothing)
{
    HWND window = makeWindow(3, 2);
    RECT all{0, 0, 3, 2};
    FillRect(GetDC(window), &all, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    EXPECT_EQ(picture(window, 3, 2), (Picture{"...", "..."}));
}

// One line to draw in a 6 by 4 window. The name becomes part of the test's name, so it must be
// unique and made of letters, digits or underscores.
struct LineCase {
    const char* name;
    POINT from;
    POINT to;
    Picture expected;
};

class LineTest : public LayerTest, public ::testing::WithParamInterface<LineCase> {};

// Each line leaves out its end point, whichever way it runs.
TEST_P(LineTest, DrawsUpToButNotIncludingTheEndPoint)
{
    const LineCase& line = GetParam();
    HWND window = makeWindow(6, 4);
    HDC dc = GetDC(window);
    SelectObject(dc, CreatePen(PS_SOLID, 1, red));
    MoveToEx(dc, line.from.x, line.from.y, nullptr);
    EXPECT_TRUE(LineTo(dc, line.to.x, line.to.y));
    EXPECT_EQ(picture(window, 6, 4), line.expected);
    // MoveToEx hands back the position it replaces, which is how the test reads it. It has to be
    // the end point although that pixel was not painted, or a following LineTo would start in the
    // wrong place.
    POINT position{};
    MoveToEx(dc, 0, 0, &position);
    EXPECT_EQ(position.x, line.to.x);
    EXPECT_EQ(position.y, line.to.y);
}

// The gentle slope drops one row per three columns, rounded to the nearest row: columns 0 and 1
// stay in row 0, 2 to 4 fall in row 1 and 5 in row 2. The line from x = -1000 shows just columns 0
// to 2.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineTest,
    ::testing::Values(LineCase{"Rightwards", {0, 1}, {4, 1}, {"......", "RRRR..", "......", "......"}},
                      LineCase{"Leftwards", {4, 1}, {0, 1}, {"......", ".RRRR.", "......", "......"}},
                      LineCase{"Downwards", {2, 0}, {2, 3}, {"..R...", "..R...", "..R...", "......"}},
                      LineCase{"Upwards", {2, 3}, {2, 0}, {"......", "..R...", "..R...", "..R..."}},
                      LineCase{"Diagonal", {0, 0}, {3, 3}, {"R.....", ".R....", "..R...", "......"}},
                      LineCase{"GentleSlope", {0, 0}, {6, 2}, {"RR....", "..RRR.", ".....R", "......"}},
                      LineCase{"SinglePoint", {3, 2}, {3, 2}, {"......", "......", "......", "......"}},
                      LineCase{"FromFarOutside", {-1000, 2}, {3, 2}, {"......", "......", "RRR...", "......"}}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// The square painter's way: the end of one line is where the next one starts.
TEST_F(DrawingTest, ConsecutiveLinesMeetWithoutGapOrOverlap)
{
    HWND window = makeWindow(5, 5);
    HDC dc = GetDC(window);
    MoveToEx(dc, 0, 0, nullptr);
    // Paints columns 0 to 2 and leaves the corner (3, 0) to the next line, which paints it as its
    // start. (3, 3) stays '.' because no line follows.
    LineTo(dc, 3, 0);
    LineTo(dc, 3, 3);
    EXPECT_EQ(picture(window, 5, 5), (Picture{"KKKK.", "...K.", "...K.", ".....", "....."}));
    POINT previous{};
    EXPECT_TRUE(MoveToEx(dc, 1, 1, &previous));
    EXPECT_EQ(previous.x, 3);
    EXPECT_EQ(previous.y, 3);
}

TEST_F(DrawingTest, SelectObjectAnswersWhatWasSelectedBeforeOfTheSameKind)
{
    HWND window = makeWindow(4, 1);
    HDC dc = GetDC(window);
    const HPEN redPen = CreatePen(PS_SOLID, 1, red);
    const HBRUSH greenBrush = CreateSolidBrush(green);
    // The object's type decides what it replaces, so these two calls return the default pen and
    // brush of a fresh context and do not disturb each other.
    EXPECT_EQ(SelectObject(dc, redPen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, greenBrush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_PEN)), redPen);
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_BRUSH)), greenBrush);
    // Both failing calls must leave the selection alone; the line below is white over columns 0
    // and 1 because the white pen is still selected.
    EXPECT_EQ(SelectObject(dc, nullptr), nullptr);
    EXPECT_EQ(SelectObject(dc, window), nullptr) << "a window is not a pen or brush";
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, 2, 0);
    EXPECT_EQ(picture(window, 4, 1), (Picture{"WW.."})) << "the pen selected last still draws";
}

// The game keeps its device context for good; drawing through it once the
// window is gone, or through no context at all, changes nothing.
TEST_F(DrawingTest, ContextsOfNoWindowDrawNothing)
{
    HWND window = makeWindow(3, 1);
    HDC dc = GetDC(window);
    RECT all{0, 0, 3, 1};
    const HBRUSH redBrush = CreateSolidBrush(red);
    FillRect(dc, &all, redBrush);
    // No handler is set, so WM_CLOSE gets the default handling, which destroys the window.
    SendMessageA(window, WM_CLOSE, 0, 0);
    ASSERT_FALSE(headless::window(window).exists);

    EXPECT_EQ(GetDC(window), nullptr);
    // A context whose window is gone, a null one and a handle of the wrong kind. A black fill or
    // line that got through would show as 'K' in the red picture.
    for (HDC gone : {dc, static_cast<HDC>(nullptr), reinterpret_cast<HDC>(window)}) {
        RECT black{0, 0, 3, 1};
        EXPECT_EQ(FillRect(gone, &black, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
        MoveToEx(gone, 0, 0, nullptr);
        EXPECT_FALSE(LineTo(gone, 3, 0));
    }
    EXPECT_EQ(picture(window, 3, 1), (Picture{"RRR"})) << "a destroyed window keeps its last picture";

    headless::reset();
    registerClass();
    HWND later = makeWindow(3, 1);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(picture(later, 3, 1), (Picture{"..."})) << "a context from before the reset reaches no new window";
}

// The game creates its palette before main and never again.
TEST_F(DrawingTest, PensAndBrushesOutliveReset)
{
    // Both handles are taken before the reset and used after it. registerClass relies on the same
    // lifetime for its static background brush.
    const HBRUSH redBrush = CreateSolidBrush(red);
    const HGDIOBJ whitePen = GetStockObject(WHITE_PEN);
    headless::reset();
    registerClass();
    HWND window = makeWindow(2, 1);
    RECT all{0, 0, 2, 1};
    EXPECT_NE(FillRect(GetDC(window), &all, redBrush), 0);
    EXPECT_EQ(picture(window, 2, 1), (Picture{"RR"}));
    EXPECT_EQ(GetStockObject(WHITE_PEN), whitePen);
}

// What a host presents: the box around every fill and line since it last
// looked, inside the area the context reaches, and a new surface whole.
TEST_F(DrawingTest, DrawnAreaIsTheBoxAroundWhatWasDrawnSinceTheLastLook)
{
    HWND window = makeWindow(20, 10);
    // Taking the area also clears it, so the second call gets an empty rectangle.
    EXPECT_EQ(headless::takeDrawnArea(window), (RECT{0, 0, 20, 10})) << "a new surface";
    EXPECT_EQ(headless::takeDrawnArea(window), RECT{}) << "nothing drawn since";

    HDC dc = GetDC(window);
    RECT fill{2, 1, 5, 3};
    FillRect(dc, &fill, CreateSolidBrush(red));
    SelectObject(dc, CreatePen(PS_SOLID, 1, green));
    // The line's pixels run from (12, 8) to (8, 3), a box of {8, 3, 13, 9} with exclusive right
    // and bottom. Joined with the fill {2, 1, 5, 3} it gives {2, 1, 13, 9}.
    MoveToEx(dc, 12, 8, nullptr);
    LineTo(dc, 7, 2);
    EXPECT_EQ(headless::takeDrawnArea(window), (RECT{2, 1, 13, 9})) << "the line stops short of (7, 2)";

    // Clipping comes before joining: the fill counts as {15, 6, 20, 10} and the line, visible at
    // columns 0 to 2 of row 4, as {0, 4, 3, 5}.
    RECT overTheEdge{15, 6, 40, 40};
    FillRect(dc, &overTheEdge, CreateSolidBrush(red));
    MoveToEx(dc, -5, 4, nullptr);
    LineTo(dc, 3, 4);
    EXPECT_EQ(headless::takeDrawnArea(window), (RECT{0, 4, 20, 10}));

    RECT upsideDown{5, 2, 3, 1};
    FillRect(dc, &upsideDown, CreateSolidBrush(red));
    MoveToEx(dc, 30, 0, nullptr);
    LineTo(dc, 40, 5);
    EXPECT_EQ(headless::takeDrawnArea(window), RECT{}) << "nothing reached the surface";

    PAINTSTRUCT paint;
    // BeginPaint is called directly, so the hidden window needs no WM_PAINT. Its context is
    // limited to the invalid area, so the later fill of the whole window reports the same four
    // sides.
    headless::invalidate(window, RECT{4, 4, 6, 6});
    BeginPaint(window, &paint);
    EXPECT_EQ(headless::takeDrawnArea(window), (RECT{4, 4, 6, 6})) << "the default erase";
    RECT all{0, 0, 20, 10};
    FillRect(paint.hdc, &all, CreateSolidBrush(green));
    EndPaint(window, &paint);
    EXPECT_EQ(headless::takeDrawnArea(window), (RECT{4, 4, 6, 6})) << "a paint context reaches the paint area";
}

}  // namespace
