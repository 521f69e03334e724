#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw/cell.h"
#include "draw/cell_size.h"
#include "draw/device_context.h"
#include "draw/palette.h"
#include "tests/support/board_window_test.h"
#include "tests/support/pixel_runs.h"

namespace {

constexpr COLORREF black = RGB(0, 0, 0);
// A colour no palette entry has, laid under a square to show which pixels it leaves alone.
constexpr COLORREF underneath = RGB(1, 2, 3);

using CellPaintTest = BoardWindowTest;

Cell cellAt(int colour, int left, int top)
{
    Cell cell;
    cell.setColour(colour);
    cell.setPosition({top, left});
    return cell;
}

void fillUnderneath(int left, int top, int right, int bottom)
{
    RECT area;
    SetRect(&area, left, top, right, bottom);
    FillRect(windowDc, &area, CreateSolidBrush(underneath));
}

// The pixels from (left, top) as lines of letters: L light pen, D dark pen, F
// fill, K black, '-' what lay there before, '?' anything else.
std::vector<std::string> letters(HWND window, int colour, int left, int top, int width, int height)
{
    const PaletteColours& entry = paletteColours[colour];
    const std::vector<NamedColour> legend{
        {"L", entry.light}, {"D", entry.dark}, {"F", entry.fill}, {"K", black}, {"-", underneath}};
    std::vector<std::string> lines;
    for (int y = top; y < top + height; ++y) {
        std::string line;
        for (int x = left; x < left + width; ++x) {
            line += rowRuns(window, y, x, x, legend);
        }
        lines.push_back(line);
    }
    return lines;
}

struct SmallSquareCase {
    int width;
    int height;
    std::vector<std::string> picture;  // from one pixel above and left of the square
};

// Small squares show every rule of the painter at once: the light top and left
// edges up to the corners, the dark right and bottom edges, the fill inside, and
// the last column and row of the cell left alone.
TEST_F(CellPaintTest, PaintsTheEdgesAndFillOfAnySquareSize)
{
    const std::vector<SmallSquareCase> cases{
        {5, 4, {"-------", "-LLLL--", "-LFFD--", "-LDDD--", "-------", "-------"}},
        {4, 6, {"------", "-LLL--", "-LFD--", "-LFD--", "-LFD--", "-LDD--", "------", "------"}},
        {3, 3, {"-----", "-LL--", "-LD--", "-----", "-----"}},
    };
    for (const SmallSquareCase& square : cases) {
        SCOPED_TRACE(std::to_string(square.width) + " x " + std::to_string(square.height));
        fillUnderneath(0, 0, 60, 60);
        cellWidth = square.width;
        cellHeight = square.height;
        cellAt(1, 10, 20).paint(true);
        EXPECT_EQ(letters(window, 1, 9, 19, square.width + 2, square.height + 2), square.picture);
    }
}

TEST_F(CellPaintTest, PaintedSquareCoversExactlyItsTwentyFourByTwentyFourBlock)
{
    fillUnderneath(0, 0, 120, 120);
    cellAt(4, 40, 30).paint(true);
    const std::vector<NamedColour> legend{{"L", paletteColours[4].light},
                                          {"D", paletteColours[4].dark},
                                          {"F", paletteColours[4].fill},
                                          {"-", underneath}};
    EXPECT_EQ(rowRuns(window, 30, 38, 66, legend), "-*2 L*24 -*3");
    EXPECT_EQ(rowRuns(window, 40, 38, 66, legend), "-*2 L F*22 D -*3");
    EXPECT_EQ(rowRuns(window, 53, 38, 66, legend), "-*2 L D*23 -*3");
    EXPECT_EQ(rowRuns(window, 54, 38, 66, legend), "-*29");
    EXPECT_EQ(columnRuns(window, 40, 28, 56, legend), "-*2 L*24 -*3");
    EXPECT_EQ(columnRuns(window, 50, 28, 56, legend), "-*2 L F*22 D -*3");
    EXPECT_EQ(columnRuns(window, 63, 28, 56, legend), "-*2 L D*23 -*3");
    EXPECT_EQ(columnRuns(window, 64, 28, 56, legend), "-*29");
}

TEST_F(CellPaintTest, ErasedSquareBlacksOutItsWholeCellGapIncluded)
{
    fillUnderneath(0, 0, 120, 120);
    cellAt(4, 40, 30).paint(true);
    cellAt(4, 40, 30).paint(false);
    const std::vector<NamedColour> legend{{"K", black}, {"-", underneath}};
    for (int y = 30; y < 55; ++y) {
        EXPECT_EQ(rowRuns(window, y, 38, 66, legend), "-*2 K*25 -*2") << "row " << y;
    }
    EXPECT_EQ(rowRuns(window, 29, 38, 66, legend), "-*29");
    EXPECT_EQ(rowRuns(window, 55, 38, 66, legend), "-*29");
}

TEST_F(CellPaintTest, SquaresSideBySideShowOneBlackColumnBetweenThem)
{
    cellAt(2, 100, 100).paint(true);
    cellAt(3, 125, 100).paint(true);
    const std::vector<NamedColour> legend{{"K", black},
                                          {"2L", paletteColours[2].light},
                                          {"2F", paletteColours[2].fill},
                                          {"2D", paletteColours[2].dark},
                                          {"3L", paletteColours[3].light},
                                          {"3F", paletteColours[3].fill},
                                          {"3D", paletteColours[3].dark}};
    EXPECT_EQ(rowRuns(window, 110, 99, 150, legend), "K 2L 2F*22 2D K 3L 3F*22 3D K*2");
    EXPECT_EQ(columnRuns(window, 124, 100, 123, legend), "K*24");
}

TEST_F(CellPaintTest, SunkenColourShowsOnlyItsEdgesOnBlack)
{
    cellAt(innerFrameColour, 100, 100).paint(true);
    const std::vector<NamedColour> legend{{"K", black}, {"dim", RGB(60, 60, 60)}, {"bright", RGB(140, 140, 140)}};
    EXPECT_EQ(rowRuns(window, 100, 99, 125, legend), "K dim*24 K*2");
    EXPECT_EQ(rowRuns(window, 110, 99, 125, legend), "K dim K*22 bright K*2");
    EXPECT_EQ(rowRuns(window, 123, 99, 125, legend), "K dim bright*23 K*2");
    EXPECT_EQ(columnRuns(window, 110, 99, 125, legend), "K dim K*22 bright K*2");
}

// Nobody else selects into the window's device context, so painting leaves the
// dark pen selected and the next square selects its own pens.
TEST_F(CellPaintTest, LeavesTheDarkPenSelected)
{
    cellAt(5, 0, 0).paint(true);
    EXPECT_EQ(SelectObject(windowDc, palette[0].lightPen), palette[5].darkPen);
}

}  // namespace
