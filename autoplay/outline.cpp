/*
 * Summarises a 4 x 4 mask in one pass, each column read downwards, so the first and last cells met
 * give its extent.
 */
#include "autoplay/outline.h"

#include <algorithm>

Outline outlineOf(Mask mask)
{
    Outline outline{};
    // Both starts lie outside the box; a mask without cells keeps them.
    outline.firstColumn = 4;
    outline.lastColumn = -1;
    for (int j = 0; j < 4; ++j) {
        outline.highest[j] = -1;
        for (int i = 0; i < 4; ++i) {
            if (mask[i * 4 + j] == 0) {
                continue;
            }
            if (outline.highest[j] < 0) {
                outline.highest[j] = i;
            }
            outline.lowest[j] = i;
            outline.firstColumn = std::min(outline.firstColumn, j);
            outline.lastColumn = j;
            ++outline.columnCells[j];
            // Cells in box rows 1 and 2 give 2 + 4 = 6.
            outline.columnBits[j] |= 1U << i;
            ++outline.rowCells[i];
            ++outline.cells;
            outline.rowWeight += i;
        }
    }
    return outline;
}
