#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "draw/cell_size.h"
#include "draw/device_context.h"
#include "draw/palette.h"
#include "game/board.h"
#include "game/random_number.h"
#include "headless/control.h"
#include "tests/support/board_access.h"
#include "tests/support/board_invariants.h"
#include "tests/support/board_window_test.h"
#include "tests/support/pixel_runs.h"
#include "tests/support/screen_check.h"
#include "tests/support/well_picture.h"

namespace {

using BoardPaintTest = BoardWindowTest;

constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF marker = RGB(1, 2, 3);

// The frames' pens and fills by brightness: the outer frame's light pen is the
// inner well's dark pen and the other way round.
const std::vector<NamedColour> frameLegend{
    {"bright", RGB(140, 140, 140)}, {"grey", RGB(100, 100, 100)}, {"dim", RGB(60, 60, 60)}, {"K", black}, {"-", marker}};

void fillWithMarker(int left, int top, int right, int bottom)
{
    RECT area;
    SetRect(&area, left, top, right, bottom);
    FillRect(windowDc, &area, CreateSolidBrush(marker));
}

TEST_F(BoardPaintTest, FramesShowRaisedBordersAroundSunkenWells)
{
    Board& board = makeBoard();
    BoardAccess::placeCurrent(board, 0, 0, BoardAccess::spawn(board));
    BoardAccess::setNextType(board, 0);
    board.paint(true);

    // Across both frames below the pieces: the well's border is 24 pixels on the
    // left and 23 on the right, the preview's the same, and one black column
    // parts the two frames.
    EXPECT_EQ(rowRuns(window, 100, 0, 498, frameLegend),
              "bright grey*23 dim K*300 bright grey*22 dim K bright grey*23 dim K*100 bright grey*22 dim");
    // Down the well, left of the falling piece, and down the preview's last column.
    EXPECT_EQ(columnRuns(window, 100, 0, 549, frameLegend), "bright grey*23 dim K*500 bright grey*22 dim K");
    EXPECT_EQ(columnRuns(window, 460, 0, 549, frameLegend), "bright grey*23 dim K*100 bright grey*22 dim K*401");
    EXPECT_EQ(cellWidth, 25);
    EXPECT_EQ(cellHeight, 25);
}

// A square size that is not square shows which of width and height each edge uses.
TEST_F(BoardPaintTest, FrameScalesWidthAndHeightApartAndRestoresTheSquareSize)
{
    Board& board = makeBoard();
    fillWithMarker(0, 0, 200, 100);
    cellWidth = 20;
    cellHeight = 10;
    board.drawFrame(2, 3, 10, 20, true);
    EXPECT_EQ(cellWidth, 20);
    EXPECT_EQ(cellHeight, 10);
    EXPECT_EQ(rowRuns(window, 40, 9, 111, frameLegend), "- bright grey*18 dim K*60 bright grey*17 dim -*3");
    EXPECT_EQ(columnRuns(window, 50, 19, 61, frameLegend), "- bright grey*8 dim K*20 bright grey*7 dim -*3");

    board.drawFrame(2, 3, 10, 20, false);
    EXPECT_EQ(rowRuns(window, 59, 9, 110, frameLegend), "- K*100 -");
    EXPECT_EQ(columnRuns(window, 109, 19, 60, frameLegend), "- K*40 -");
}

TEST_F(BoardPaintTest, FullRepaintShowsLockedSquaresAndBothPieces)
{
    Board& board = makeBoard();
    BoardAccess::layWell(board, {
                                    "....3.......",
                                    "0123456.....",
                                    "XXXXXXXXXXX.",
                                });
    BoardAccess::placeCurrent(board, 5, 1, {10, 7});
    BoardAccess::setNextType(board, 1);
    board.paint(true);
    EXPECT_EQ(checkScreenMatchesBoard(board, window), "");

    const ScreenShot once = takeScreenShot(window);
    board.paint(true);
    EXPECT_EQ(screenDifference(once, takeScreenShot(window)), "");
}

TEST_F(BoardPaintTest, HiddenRepaintBlacksOutBothFramesWhole)
{
    Board& board = makeBoard();
    BoardAccess::layWell(board, {"XXXXXXXXXXX."});
    board.paint(true);
    board.paint(false);
    const ScreenShot shot = takeScreenShot(window);
    const ScreenShot allBlack{shot.width, shot.height, std::vector<COLORREF>(shot.pixels.size(), black)};
    EXPECT_EQ(screenDifference(allBlack, shot), "");
}

struct RedrawCase {
    int bottomRow;
    int topRow;
    std::string repainted;  // one mark a playfield row, top first: R repainted, - untouched
};

// Each row of the well as R when every square shows the grid (locked squares in
// their colour, free ones black), '-' when every square still shows the marker.
std::string repaintedRows(const Board& board, HWND window)
{
    std::string rows;
    for (int r = 0; r < board.getRows(); ++r) {
        int fromGrid = 0;
        int untouched = 0;
        for (int k = 3; k < 15; ++k) {
            const PixelPair at = BoardAccess::cellPosition(board, r, k);
            const COLORREF seen = headless::pixel(window, at.left + 12, at.top + 12);
            const COLORREF grid = board.occupiedAt(r, k) ? fillColour(board.colourAt(r, k)) : black;
            fromGrid += seen == grid ? 1 : 0;
            untouched += seen == marker ? 1 : 0;
        }
        rows += fromGrid == 12 ? 'R' : untouched == 12 ? '-' : '?';
    }
    return rows;
}

TEST_F(BoardPaintTest, RedrawRowsRepaintsTheRowsBetweenFromTheGrid)
{
    const std::vector<RedrawCase> cases{
        {23, 0, "RRRRRRRRRRRRRRRRRRRR"},  // a bottom row below the well is the last row
        {19, 19, "-------------------R"},
        {10, 8, "--------RRR---------"},
        {5, 7, "--------------------"},  // the lower row above the upper one
        {3, -2, "RRRR----------------"},  // no row above the well
        {-1, -4, "--------------------"},
    };
    Board& board = makeBoard();
    std::vector<std::string> picture(20, "X.3.5.......");
    picture[19] = "XXXXXXXXXXX.";
    BoardAccess::layWell(board, picture);
    for (const RedrawCase& redraw : cases) {
        SCOPED_TRACE("redrawRows(" + std::to_string(redraw.bottomRow) + ", " + std::to_string(redraw.topRow) + ")");
        fillWithMarker(25, 25, 325, 525);
        board.redrawRows(redraw.bottomRow, redraw.topRow);
        EXPECT_EQ(repaintedRows(board, window), redraw.repainted);
    }
}

TEST_F(BoardPaintTest, ResetEmptiesTheWellAndBringsInTwoFreshPieces)
{
    Board& board = makeBoard();
    BoardAccess::layWell(board, {
                                    ".....1......",
                                    "XXXXXXXXXXX.",
                                });
    BoardAccess::setStackTop(board, 17);
    BoardAccess::placeCurrent(board, 4, 2, {12, 8});
    board.paint(true);
    fillWithMarker(2, 2, 6, 6);  // on the well's frame, which a new game does not repaint

    std::srand(41);
    const int currentType = randomNumber() % 7;
    const int nextType = randomNumber() % 7;
    std::srand(41);
    board.reset();

    EXPECT_EQ(wellShape(board), std::vector<std::string>(20, "............"));
    EXPECT_EQ(board.getStackTop(), 20);
    for (int r = 0; r < 23; ++r) {
        EXPECT_EQ(board.fillAt(r), 0) << "row " << r;
    }
    EXPECT_EQ(board.getPieceRow(), 0);
    EXPECT_EQ(board.getPieceCol(), 4);
    EXPECT_EQ(board.getPieceOrigin().top, 25);
    EXPECT_EQ(board.getPieceOrigin().left, 125);
    EXPECT_EQ(board.getCurrent().getType(), currentType);
    EXPECT_EQ(board.getCurrent().getOrientation(), 0);
    EXPECT_EQ(board.getNext().getType(), nextType);
    EXPECT_EQ(checkBoardInvariants(board), "");
    EXPECT_EQ(checkScreenMatchesBoard(board, window), "");
    EXPECT_EQ(pixel(3, 3), marker);
}

}  // namespace
