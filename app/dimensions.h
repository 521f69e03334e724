// The game's fixed sizes: the well, its squares and the window around them.
// Everything that builds a board or a window like the game's reads them here.
#pragma once

constexpr int wellRows = 20;
constexpr int wellColumns = 12;
constexpr int squareSize = 25;  // pixels a side, once the main window exists

// What the board paints: the well's frame beside the preview's.
constexpr int boardWidth = (wellColumns + 8) * squareSize;
constexpr int boardHeight = (wellRows + 2) * squareSize;

// What the window's outer size adds to the board's own. The title bar and the
// borders take 25 px down but 6 px across, so the client area is a pixel
// narrower than the board: the last column, part of the preview frame's black
// gap, stays hidden.
constexpr int windowFrameWidth = 5;
constexpr int windowFrameHeight = 25;
constexpr int windowWidth = boardWidth + windowFrameWidth;
constexpr int windowHeight = boardHeight + windowFrameHeight;

// The platform's frame around a window with a title bar and no sizing border:
// 3 px at the sides and the bottom, 22 px of title bar above.
constexpr int clientWidth = windowWidth - 6;
constexpr int clientHeight = windowHeight - 25;
