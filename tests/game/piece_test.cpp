/*
 * Checks the shape masks and the Piece that carries one of them, first as data and then as pixels.
 * The table tests pin down how many squares a mask has, how orientations repeat and turn, and
 * which box edges stay empty. The piece tests cover changing and copying a shape, and then
 * painting: placeAt sets the top left corner of the box, and paint draws or blacks out the squares
 * of the mask there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw/cell_size.h"
#include "draw/palette.h"
#include "game/piece.h"
#include "game/shape_table.h"
#include "harness/piece_of.h"
#include "headless/control.h"
#include "tests/support/board_window_test.h"

namespace {

// Turns the 4 by 4 box into text, so that a failed comparison prints both shapes.
std::vector<std::string> maskPicture(const Piece& piece)
{
    std::vector<std::string> rows;
    for (int r = 0; r < 4; ++r) {
        std::string row;
        for (int k = 0; k < 4; ++k) {
            row += piece.maskAt(r, k) != 0 ? 'X' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(ShapeTableTest, EveryMaskHoldsFourSquares)
{
    for (int type = 0; type < shapeTypes; ++type) {
        for (int orientation = 0; orientation < shapeOrientations; ++orientation) {
            const unsigned char* mask = shapeMask(type, orientation);
            int squares = 0;
            for (int i = 0; i < maskSize; ++i) {
                // With no value above 1, the sum is a count of squares; otherwise a single entry
                // of 4 would pass as well.
                EXPECT_LE(mask[i], 1);
                squares += mask[i];
            }
            EXPECT_EQ(squares, 4) << "type " << type << " orientation " << orientation;
        }
    }
}

// The turning rules and the autoplayer rely on these repeats.
TEST(ShapeTableTest, OrientationsRepeatAsTheShapesDistinctOrientationsSay)
{
    for (int type = 0; type < shapeTypes; ++type) {
        const int distinct = distinctOrientations(type);
        // With 2 distinct orientations, 2 is compared with 0 and 3 with 1. With 4 the loop has
        // nothing to compare, so a function that answered 4 for every type would pass it; the
        // fixed values below rule that out.
        for (int orientation = distinct; orientation < shapeOrientations; ++orientation) {
            EXPECT_EQ(maskPicture(pieceOf(type, orientation)), maskPicture(pieceOf(type, orientation % distinct)))
                << "type " << type << " orientation " << orientation;
        }
    }
    EXPECT_EQ(distinctOrientations(0), 1);
    EXPECT_EQ(distinctOrientations(3), 2);
    EXPECT_EQ(distinctOrientations(4), 4);
}

// For the J, L and T shapes one step up in orientation is a quarter turn
// clockwise about box row 1, column 1: (r, k) goes to (k, 2 - r).
TEST(ShapeTableTest, NextOrientationIsAQuarterTurnClockwise)
{
    for (int type = 4; type < shapeTypes; ++type) {
        for (int orientation = 0; orientation < shapeOrientations; ++orientation) {
            const Piece from = pieceOf(type, orientation);
            const Piece to = pieceOf(type, (orientation + 1) % shapeOrientations);
            // Only the 3 by 3 corner of the box takes part in the turn. For the T in orientation
            // 0, the stem at (2, 1) goes to (1, 0): it pointed down and now points left.
            for (int r = 0; r < 3; ++r) {
                for (int k = 0; k < 3; ++k) {
                    EXPECT_EQ(from.maskAt(r, k), to.maskAt(k, 2 - r))
                        << "type " << type << " orientation " << orientation << " square " << r << ", " << k;
                }
            }
        }
    }
}

TEST(ShapeTableTest, StemOfTheTPointsDownLeftUpRight)
{
    EXPECT_EQ(maskPicture(pieceOf(6, 0)), (std::vector<std::string>{"....", "XXX.", ".X..", "...."}));
    EXPECT_EQ(maskPicture(pieceOf(6, 1)), (std::vector<std::string>{".X..", "XX..", ".X..", "...."}));
    EXPECT_EQ(maskPicture(pieceOf(6, 2)), (std::vector<std::string>{".X..", "XXX.", "....", "...."}));
    EXPECT_EQ(maskPicture(pieceOf(6, 3)), (std::vector<std::string>{".X..", ".XX.", ".X..", "...."}));
    EXPECT_EQ(maskPicture(pieceOf(1, 1)), (std::vector<std::string>{"..X.", "..X.", "..X.", "..X."}));
}

// A new piece comes in at the top of the well in orientation 0, with its top
// box row empty; only the bar's flat orientations reach the fourth box column.
TEST(ShapeTableTest, LeavesTheBoxEdgesTheRulesRelyOnEmpty)
{
    for (int type = 0; type < shapeTypes; ++type) {
        const std::vector<std::string> picture = maskPicture(pieceOf(type, 0));
        EXPECT_EQ(picture.front(), "....") << "type " << type;
        EXPECT_EQ(picture.back(), "....") << "type " << type;
        for (int orientation = 0; orientation < shapeOrientations; ++orientation) {
            // Comparing for equality checks both ways: the flat bar must reach the fourth column
            // in box row 1, and nothing else may have a square there.
            const bool flatBar = type == 1 && orientation % 2 == 0;
            for (int r = 0; r < 4; ++r) {
                EXPECT_EQ(pieceOf(type, orientation).maskAt(r, 3) != 0, flatBar && r == 1)
                    << "type " << type << " orientation " << orientation;
            }
        }
    }
}

TEST(PieceTest, SetShapeStartsOverInOrientationZero)
{
    // Starts in orientation 3, so that keeping the old orientation by mistake would show.
    Piece piece = pieceOf(5, 3);
    piece.setShape(4);
    EXPECT_EQ(piece.getType(), 4);
    EXPECT_EQ(piece.getOrientation(), 0);
    EXPECT_EQ(maskPicture(piece), maskPicture(pieceOf(4, 0)));
}

TEST(PieceTest, CopyShapeTakesTypeAndOrientation)
{
    // Type and orientation both differ from those of the source, and orientation 2 tells this
    // apart from setShape, which would leave 0.
    Piece piece = pieceOf(0, 0);
    piece.copyShape(pieceOf(4, 2));
    EXPECT_EQ(piece.getType(), 4);
    EXPECT_EQ(piece.getOrientation(), 2);
    EXPECT_EQ(maskPicture(piece), maskPicture(pieceOf(4, 2)));
}

using PiecePaintTest = BoardWindowTest;

constexpr COLORREF black = RGB(0, 0, 0);

// The interior pixel of every square of a box at origin, as '.' for black and the
// colour digit of a palette fill.
std::vector<std::string> boxOnScreen(HWND window, PixelPair origin)
{
    // Samples the middle of each square, 12 pixels in from its corner with 25 pixel squares, which
    // keeps clear of the light edge and the black gap.
    std::vector<std::string> rows;
    for (int r = 0; r < 4; ++r) {
        std::string row;
        for (int k = 0; k < 4; ++k) {
            const COLORREF seen =
                headless::pixel(window, origin.left + k * cellWidth + cellWidth / 2, origin.top + r * cellHeight + cellHeight / 2);
            // A colour that is neither black nor a palette fill stays '?', so a wrongly painted
            // square cannot pass as empty or as a piece.
            char mark = seen == black ? '.' : '?';
            for (int colour = 0; colour < shapeTypes; ++colour) {
                mark = seen == paletteColours[colour].fill ? static_cast<char>('0' + colour) : mark;
            }
            row += mark;
        }
        rows.push_back(row);
    }
    return rows;
}

TEST_F(PiecePaintTest, PlaceAtLaysTheBoxOutSquareBySquare)
{
    Piece piece = pieceOf(1, 1);
    piece.placeAt({100, 50});
    piece.paint(true);
    EXPECT_EQ(boxOnScreen(window, {100, 50}), (std::vector<std::string>{"..1.", "..1.", "..1.", "..1."}));
    // Square (3, 2) sits at top 175, left 100: its light corner and its gap.
    EXPECT_EQ(pixel(100, 175), paletteColours[1].light);
    // The square spans 25 pixels, 100 to 124 across and 175 to 199 down; its last column and last
    // row are the gap and stay black.
    EXPECT_EQ(pixel(124, 175), black);
    EXPECT_EQ(pixel(100, 199), black);
}

TEST_F(PiecePaintTest, PaintFalseErasesOnlyTheFourSquaresOfTheMask)
{
    Piece bar = pieceOf(1, 0);
    bar.placeAt({100, 50});
    bar.paint(true);
    Piece tee = pieceOf(6, 0);
    // The T is never painted. Erasing it over the bar blacks out box row 1, columns 0 to 2, and
    // leaves the bar's fourth square, which erasing the whole box would have taken too.
    tee.placeAt({100, 50});
    tee.paint(false);
    EXPECT_EQ(boxOnScreen(window, {100, 50}), (std::vector<std::string>{"....", "...1", "....", "...."}));
}

TEST_F(PiecePaintTest, CopiedShapeIsPaintedWhereThePieceStood)
{
    Piece piece = pieceOf(0, 0);
    piece.placeAt({50, 200});
    // The copied piece was never placed, so painting at top 50, left 200 shows that copyShape
    // leaves the position set before it alone.
    piece.copyShape(pieceOf(5, 1));
    piece.paint(true);
    EXPECT_EQ(boxOnScreen(window, {50, 200}), (std::vector<std::string>{"55..", ".5..", ".5..", "...."}));
}

}  // namespace
