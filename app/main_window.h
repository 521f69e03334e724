// The program's one window: its board, its place on the screen and its procedure.
#pragma once

#include <windows.h>

#include "draw/cell.h"

class Board;

// The one game board, built while the main window is created and kept for the
// life of the process.
extern Board* board;
extern int boardRows;
extern int boardColumns;
extern PixelPair boardOrigin;

constexpr UINT_PTR gameTimer = 1;

LRESULT CALLBACK mainWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
