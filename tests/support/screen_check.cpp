/*
 * Compares what a window shows with a board in two ways. One samples the middle pixel of the
 * playfield and preview squares and judges it by the board's own state, gathering mismatches from
 * checkWell and checkPreview in a single ScreenReport. The other paints the whole board on a
 * hidden copy of the window and compares every client pixel through surfaceDifference, which the
 * screen-shot comparisons also use. The repaint check turns the game's global windowDc to the copy
 * for one paint and must turn it back before anything else draws. An empty string means agreement
 * in all of them.
 */
#include "tests/support/screen_check.h"

#include "headless/control.h"

#include <algorithm>
#include <initializer_list>
#include <sstream>

#include "draw/cell_size.h"
#include "draw/device_context.h"
#include "draw/palette.h"
#include "game/grid_layout.h"
#include "tests/support/board_access.h"
#include "tests/support/failure_report.h"

namespace {

constexpr COLORREF black = RGB(0, 0, 0);

std::string describe(COLORREF colour)
{
    std::ostringstream text;
    text << "RGB(" << int(GetRValue(colour)) << ", " << int(GetGValue(colour)) << ", " << int(GetBValue(colour))
         << ")";
    return text.str();
}

class ScreenReport {
public:
    explicit ScreenReport(HWND window) : window(window) {}

    // Looks at the middle of the square whose top-left corner is at, which
    // should show one of the colours allowed.
    void expect(const char* what, PixelPair at, std::initializer_list<COLORREF> allowed)
    {
        // Only this one pixel is read, so a square that is wrong just along its edges passes here.
        // With squares of 25 pixels, a corner at top 50, left 75 is probed at x = 75 + 12 = 87, y
        // = 50 + 12 = 62.
        const int x = at.left + cellWidth / 2;
        const int y = at.top + cellHeight / 2;
        const COLORREF seen = headless::pixel(window, x, y);
        if (std::find(allowed.begin(), allowed.end(), seen) != allowed.end()) {
            return;
        }
        std::ostringstream& line = report.add();
        // The square is written as {top, left} but the pixel as (x, y), so the two pairs read in
        // opposite orders.
        line << what << " at {" << at.top << ", " << at.left << "}: pixel (" << x << ", " << y << ") is "
             << describe(seen) << ", not";
        const char* separator = " ";
        for (COLORREF colour : allowed) {
            line << separator << describe(colour);
            separator = " or ";
        }
    }

    std::string str() const { return report.str(); }

private:
    HWND window;
    FailureReport report;
};

constexpr char repaintClassName[] = "QxStakkoFullRepaint";

// A hidden window with the same client area, its background laid down as the
// default erase of a paint request does. One copy serves every check until the
// layer is reset, which takes it away; handles are never given out twice.
HWND blankCopyOf(HWND window)
{
    // Kept between calls, so a new window is made only when the size differs or the old handle no
    // longer names one.
    static HWND copy = nullptr;
    const headless::WindowInfo info = headless::window(window);
    const headless::WindowInfo copyInfo = headless::window(copy);
    if (!copyInfo.exists || copyInfo.clientWidth != info.clientWidth || copyInfo.clientHeight != info.clientHeight) {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = headless::programInstance();
        windowClass.lpszClassName = repaintClassName;
        RegisterClassA(&windowClass);  // refused when the class is there already
        // The old copy goes before its handle is overwritten, or a window of the wrong size would
        // stay with nothing pointing to it.
        DestroyWindow(copy);
        // Window creation takes the outer size. The game's outer size with its own frame style
        // gives the same client area, which the pixel comparison needs.
        copy = CreateWindowExA(0, repaintClassName, "", info.style & ~WS_VISIBLE, 0, 0,
                               info.outer.right - info.outer.left, info.outer.bottom - info.outer.top, nullptr,
                               nullptr, headless::programInstance(), nullptr);
    }
    const RECT clientArea{0, 0, info.clientWidth, info.clientHeight};
    // Done on every call, not just for a new copy, or what the last check painted would show
    // through wherever the board does not paint.
    FillRect(GetDC(copy), &clientArea, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    return copy;
}

bool underPiece(const Piece& piece, GridPosition box, int row, int column)
{
    // The square's place inside the 4 x 4 box. For a box at row 5, column -1, the square at row 6,
    // column 0 is mask place (1, 1). The range test comes first so that the mask is asked only for
    // places it has.
    const int i = row - box.row;
    const int j = column - box.column;
    return i >= 0 && i < 4 && j >= 0 && j < 4 && piece.maskAt(i, j) != 0;
}

bool isLeftOut(const std::vector<GridPosition>& leftOut, int row, int column)
{
    return std::any_of(leftOut.begin(), leftOut.end(),
                       [&](GridPosition square) { return square.row == row && square.column == column; });
}

void checkWell(const Board& board, FallingPiece falling, const std::vector<GridPosition>& leftOut,
               ScreenReport& report)
{
    const Piece& current = board.getCurrent();
    const GridPosition box{board.getPieceRow(), board.getPieceCol()};
    for (int r = 0; r < board.getRows(); ++r) {
        for (int x = 0; x < board.getColumns(); ++x) {
            if (isLeftOut(leftOut, r, x)) {
                continue;
            }
            // x counts playfield columns and k grid columns, which begin with the wall. The
            // board's squares are asked for by k, the piece's box and the left-out squares by x.
            const int k = x + wallColumns;
            const PixelPair at = BoardAccess::cellPosition(board, r, k);
            const bool locked = board.occupiedAt(r, k);
            const COLORREF lockedColour = locked ? fillColour(board.colourAt(r, k)) : black;
            const COLORREF pieceColour = fillColour(current.getType());
            if (!underPiece(current, box, r, x)) {
                report.expect(locked ? "locked square" : "free square", at, {lockedColour});
            } else if (falling == FallingPiece::Shown) {
                // The piece wins over a locked square beneath it: a piece of colour 2 over a
                // locked 5 must show 2.
                report.expect("falling piece's square", at, {pieceColour});
            } else {
                // After a row operation the same square may show 2, 5 or black. Over a free square
                // lockedColour is black already.
                report.expect("falling piece's square", at, {pieceColour, lockedColour, black});
            }
        }
    }
}

void checkPreview(const Board& board, ScreenReport& report)
{
    const Piece& next = board.getNext();
    const PixelPair origin = BoardAccess::previewOrigin(board);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            const PixelPair at{origin.top + i * cellHeight, origin.left + j * cellWidth};
            const bool shown = next.maskAt(i, j) != 0;
            report.expect(shown ? "preview piece's square" : "empty preview square", at,
                          {shown ? fillColour(next.getType()) : black});
        }
    }
}

std::string surfaceDifference(headless::ClientSurface before, headless::ClientSurface after)
{
    // One index runs through both surfaces, so it stands for the same place only when the sizes
    // are equal.
    if (before.width != after.width || before.height != after.height) {
        return "the client area changed size";
    }
    const std::size_t count = std::size_t(before.width) * std::size_t(before.height);
    int differing = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (before.pixels[i] != after.pixels[i]) {
            first = differing == 0 ? i : first;
            ++differing;
        }
    }
    if (differing == 0) {
        return "";
    }
    std::ostringstream text;
    // Turns the index back into x and y: at a width of 300, index 605 is (5, 2).
    text << differing << " pixels differ, the first at (" << first % before.width << ", " << first / before.width
         << "): " << describe(before.pixels[first]) << " became " << describe(after.pixels[first]);
    return text.str();
}

}  // namespace

COLORREF fillColour(int colour)
{
    // A colour outside the palette gives a value no painted pixel has, instead of a read past the
    // table.
    return colour >= 0 && colour < paletteSize ? paletteColours[colour].fill : headless::CLR_INVALID;
}

std::string checkScreenMatchesBoard(const Board& board, HWND window, FallingPiece falling,
                                    const std::vector<GridPosition>& leftOut)
{
    // Well and preview share one report and so its limit on kept lines: a badly wrong well can
    // crowd out the preview's lines.
    ScreenReport report(window);
    checkWell(board, falling, leftOut, report);
    checkPreview(board, report);
    return report.str();
}

std::string checkScreenMatchesFullRepaint(const Board& board, HWND window)
{
    const HWND copy = blankCopyOf(window);
    const HDC gameDc = windowDc;
    setWindowDc(GetDC(copy));
    board.paint(true);
    setWindowDc(gameDc);
    // The repaint is passed as the state before, so a message reads as the right colour that
    // "became" the one on the window.
    const std::string differs = surfaceDifference(headless::clientSurface(copy), headless::clientSurface(window));
    return differs.empty() ? "" : "against a full repaint, " + differs;
}

ScreenShot takeScreenShot(HWND window)
{
    const headless::WindowInfo info = headless::window(window);
    return {info.clientWidth, info.clientHeight, headless::clientPixels(window)};
}

std::string screenDifference(const ScreenShot& before, const ScreenShot& after)
{
    return surfaceDifference(before.view(), after.view());
}

std::string screenDifference(const ScreenShot& before, HWND window)
{
    return surfaceDifference(before.view(), headless::clientSurface(window));
}
