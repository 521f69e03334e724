// The program's icon: a corner of the well with a few locked squares, drawn the
// way the game draws its squares.
#pragma once

#include <array>

constexpr int iconSquares = 4;   // squares across and down
constexpr int iconColours = 16;  // black and the picture's piece colours, 4 bits a pixel in the icon file

// The icon file's one image, which the Windows program and the desktop
// program's window both show.
constexpr int iconFileSize = 32;

// The sizes the desktop's icon theme holds an icon at, in pixels across and down.
constexpr std::array<int, 7> iconThemeSizes{{16, 24, 32, 48, 64, 128, 256}};

// The web page's: the tab's icon at the icon file's size, and the two sizes an
// installed page's manifest names.
constexpr std::array<int, 3> iconPageSizes{{iconFileSize, 192, 512}};

// One row of squares a string, top row first: a digit is a piece type and so a
// palette colour, '.' the black well.
constexpr std::array<const char*, iconSquares> iconPicture{{
    "41..",
    ".1.5",
    "0015",
    "0035",
}};

// The piece types the picture uses. Each brings its fill, light and dark colour
// to the icon's table, after black; five of them fill the sixteen entries.
constexpr std::array<int, 5> iconPieceTypes{{0, 1, 3, 4, 5}};

constexpr int iconTypeSlot(char mark)
{
    for (int slot = 0; slot < static_cast<int>(iconPieceTypes.size()); ++slot) {
        if (mark == '0' + iconPieceTypes[slot]) {
            return slot;
        }
    }
    return -1;
}

constexpr bool iconPictureIsValid()
{
    for (const char* row : iconPicture) {
        for (int column = 0; column < iconSquares; ++column) {
            if (row[column] != '.' && iconTypeSlot(row[column]) < 0) {
                return false;
            }
        }
        if (row[iconSquares] != '\0') {
            return false;
        }
    }
    return 1 + 3 * static_cast<int>(iconPieceTypes.size()) <= iconColours;
}
static_assert(iconPictureIsValid(), "every square of the icon must be a listed piece type or '.'");

// A square needs a pixel each for its light edge, its fill, its dark edge and the gap.
constexpr bool iconSizeIsDrawable(int size)
{
    return size % iconSquares == 0 && size / iconSquares >= 4;
}

constexpr bool iconSizesAreDrawable()
{
    for (const int size : iconThemeSizes) {
        if (!iconSizeIsDrawable(size)) {
            return false;
        }
    }
    for (const int size : iconPageSizes) {
        if (!iconSizeIsDrawable(size)) {
            return false;
        }
    }
    return iconSizeIsDrawable(iconFileSize);
}
static_assert(iconSizesAreDrawable(), "every icon size must be whole squares of at least 4 pixels");
