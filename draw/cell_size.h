// The size of one square in pixels.
#pragma once

// 20 until the main window sets the game's 25; the board's frames change both
// for the length of one call, so every user reads them afresh.
constexpr int startCellSize = 20;

extern int cellWidth;
extern int cellHeight;
