// The seven shapes in their four orientations, as 4 x 4 masks.
#pragma once

#include <array>

constexpr int shapeTypes = 7;
constexpr int shapeOrientations = 4;
constexpr int maskSize = 16;  // 4 x 4, row-major: byte r * 4 + k is box row r, column k

namespace shape_pictures {

// One picture per mask, its four rows from top to bottom. Orientation o + 1 is
// orientation o turned a quarter turn clockwise on screen.
using Picture = std::array<const char*, 4>;
constexpr std::array<std::array<Picture, shapeOrientations>, shapeTypes> pictures{{
    // 0: square
    {{{"....", ".XX.", ".XX.", "...."}, {"....", ".XX.", ".XX.", "...."},
      {"....", ".XX.", ".XX.", "...."}, {"....", ".XX.", ".XX.", "...."}}},
    // 1: bar
    {{{"....", "XXXX", "....", "...."}, {"..X.", "..X.", "..X.", "..X."},
      {"....", "XXXX", "....", "...."}, {"..X.", "..X.", "..X.", "..X."}}},
    // 2: Z shape
    {{{"....", "XX..", ".XX.", "...."}, {"....", ".X..", "XX..", "X..."},
      {"....", "XX..", ".XX.", "...."}, {"....", ".X..", "XX..", "X..."}}},
    // 3: S shape
    {{{"....", ".XX.", "XX..", "...."}, {"....", "X...", "XX..", ".X.."},
      {"....", ".XX.", "XX..", "...."}, {"....", "X...", "XX..", ".X.."}}},
    // 4: J shape
    {{{"....", "XXX.", "..X.", "...."}, {".X..", ".X..", "XX..", "...."},
      {"X...", "XXX.", "....", "...."}, {".XX.", ".X..", ".X..", "...."}}},
    // 5: L shape
    {{{"....", "XXX.", "X...", "...."}, {"XX..", ".X..", ".X..", "...."},
      {"..X.", "XXX.", "....", "...."}, {".X..", ".X..", ".XX.", "...."}}},
    // 6: T shape
    {{{"....", "XXX.", ".X..", "...."}, {".X..", "XX..", ".X..", "...."},
      {".X..", "XXX.", "....", "...."}, {".X..", ".XX.", ".X..", "...."}}},
}};

constexpr std::array<unsigned char, shapeTypes * shapeOrientations * maskSize> bytes()
{
    std::array<unsigned char, shapeTypes * shapeOrientations * maskSize> table{};
    for (int type = 0; type < shapeTypes; ++type) {
        for (int orientation = 0; orientation < shapeOrientations; ++orientation) {
            for (int row = 0; row < 4; ++row) {
                for (int column = 0; column < 4; ++column) {
                    const char mark = pictures[type][orientation][row][column];
                    table[(type * shapeOrientations + orientation) * maskSize + row * 4 + column] =
                        mark == 'X' ? 1 : 0;
                }
            }
        }
    }
    return table;
}

}  // namespace shape_pictures

// The mask of type t in orientation o is the 16 bytes at (t * 4 + o) * 16;
// 1 where the shape covers the box cell, 0 where it does not.
inline constexpr std::array<unsigned char, shapeTypes * shapeOrientations * maskSize> ShapeTable =
    shape_pictures::bytes();

constexpr const unsigned char* shapeMask(int type, int orientation)
{
    return ShapeTable.data() + (type * shapeOrientations + orientation) * maskSize;
}

// The square looks the same in every orientation; the bar, Z and S shapes repeat
// orientations 0 and 1 as 2 and 3; the J, L and T shapes have all four.
constexpr int distinctOrientations(int type)
{
    return type == 0 ? 1 : type <= 3 ? 2 : 4;
}
