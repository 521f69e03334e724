// Whether the screen shows what the board holds.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "game/board.h"
#include "headless/control.h"

// What a row operation may have done to the falling piece on the screen.
enum class FallingPiece {
    Shown,      // every square of the falling piece shows in its colour
    MayBeBlanked,  // rows pushed in or taken out may have blanked or covered it
};

// Compares the interior pixel of every playfield square and every square of the
// preview box with the board, and says where they differ (the first few only);
// empty when they agree:
//   - a square of the falling piece shows the piece's colour (with MayBeBlanked
//     also black, or the colour of a locked square under it);
//   - any other locked square shows its own colour, any other free square black;
//   - in the preview box, the preview piece's squares show its colour and the rest black.
// Holds after every operation of the game's normal flow, with two exceptions that
// the game does not correct: once a row operation has left a locked square under
// the falling piece, moving the piece away erases that square on the screen; and
// the squares of a piece that a row operation blanked stay blank when it locks
// where it stands. Such squares can be left out, each given as its grid row and
// playfield column.
std::string checkScreenMatchesBoard(const Board& board, HWND window,
                                    FallingPiece falling = FallingPiece::Shown,
                                    const std::vector<GridPosition>& leftOut = {});

// Compares every pixel of the window's client area with a full repaint of the
// board, the one a paint request would give, made on a hidden copy of the
// window; empty when they agree. Frames and everything outside the playfield
// are compared too, which checkScreenMatchesBoard does not look at.
std::string checkScreenMatchesFullRepaint(const Board& board, HWND window);

// The colour a square's interior shows when painted in a palette colour.
COLORREF fillColour(int colour);

// Every pixel of a window's client area, to show that an operation painted nothing.
struct ScreenShot {
    int width;
    int height;
    std::vector<COLORREF> pixels;  // row after row
    headless::ClientSurface view() const { return {pixels.data(), width, height}; }
};
ScreenShot takeScreenShot(HWND window);
// Empty when both show the same; otherwise how many pixels differ and the first of them.
std::string screenDifference(const ScreenShot& before, const ScreenShot& after);
// The same against the window's client area as it stands, read in place: no
// copy of a surface that may be megabytes, for a check made after every event.
std::string screenDifference(const ScreenShot& before, HWND window);
