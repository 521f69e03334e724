#include <algorithm>
#include <cstring>

#include "autoplay/auto_player.h"
#include "game/piece.h"

AutoPlayer::AutoPlayer(int rows, int columns)
    : baseGrid(nullptr),
      firstGrid(nullptr),
      secondGrid(nullptr),
      baseTop(rows),
      firstTop(rows),
      secondTop(rows),
      currentMask(nullptr),
      nextMask(nullptr),
      baseFill(gridHeightFor(rows)),
      firstFill(gridHeightFor(rows)),
      secondFill(gridHeightFor(rows)),
      rows(rows),
      columns(columns),
      gridHeight(gridHeightFor(rows)),
      gridWidth(gridWidthFor(columns)),
      scratchProfile{.surface = std::vector<int>(columns + 2), .weightBelow = std::vector<int>(rows + 1)},
      boundaryScores(boundaryScoreTable(columns)),
      firstProfile{.surface = std::vector<int>(columns + 2), .weightBelow = std::vector<int>(rows + 1)},
      drops{.boundary = std::vector<int>(columns + 1),
            .deepestLeft = std::vector<Deepest>(columns + 2),
            .deepestRight = std::vector<Deepest>(columns + 2)},
      nextSurface(columns + 2)
{
    allocate(baseStore);
    allocate(firstStore);
    allocate(secondStore);
    allocate(currentMaskStore);
    for (MaskStore& store : nextMaskStores) {
        allocate(store);
    }
    baseGrid = baseStore.rowTable.data();
    firstGrid = firstStore.rowTable.data();
    secondGrid = secondStore.rowTable.data();
    currentMask = currentMaskStore.rowTable;
    nextMask = nextMaskStores[0].rowTable;
    for (int k = 0; k <= columns; ++k) {
        flatSteps += boundaryScore(k, 0, 0);
    }
}

// Lays out an empty well: walls and floor taken, the playfield free.
void AutoPlayer::allocate(GridStore& store) const
{
    store.squares.assign(static_cast<std::size_t>(gridHeight) * gridWidth, 1);
    store.rowTable.resize(gridHeight);
    for (int row = 0; row < gridHeight; ++row) {
        store.rowTable[row] = store.squares.data() + static_cast<std::size_t>(row) * gridWidth;
        if (row < rows) {
            std::memset(store.rowTable[row] + wallColumns, 0, columns);
        }
    }
}

void AutoPlayer::allocate(MaskStore& store)
{
    std::memset(store.squares, 0, sizeof store.squares);
    for (int row = 0; row < 4; ++row) {
        store.rowTable[row] = store.squares + row * 4;
    }
}

void AutoPlayer::load(ConstGrid occupied, const int* rowFill, int stackTop, const Piece& current,
                      const Piece& next, GridPosition position, int orientation)
{
    for (int row = 0; row < gridHeight; ++row) {
        std::memcpy(baseGrid[row], occupied[row], gridWidth);
    }
    currentRow = position.row;
    currentCol = position.column;
    nextRow = 0;
    nextCol = spawnColumnFor(gridWidth);
    currentType = current.getType();
    nextType = next.getType();
    std::memcpy(baseFill.data(), rowFill, sizeof(int) * gridHeight);
    baseTop = stackTop;
    currentOrientation = orientation;
}

void AutoPlayer::copyLayer(Grid destination, ConstGrid source, int* destinationFills, const int* sourceFills,
                           int& destinationTop, int sourceTop) const
{
    const int firstRow = std::clamp(std::min(destinationTop, sourceTop), 0, rows);
    for (int row = firstRow; row < gridHeight; ++row) {
        std::memcpy(destination[row], source[row], gridWidth);
    }
    std::memcpy(destinationFills + firstRow, sourceFills + firstRow, sizeof(int) * (gridHeight - firstRow));
    destinationTop = sourceTop;
}

void AutoPlayer::setMask(Mask mask, int type, int orientation) const
{
    Piece scratch;
    scratch.setShape(type);
    scratch.setOrientation(orientation);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            mask[i][j] = static_cast<unsigned char>(scratch.maskAt(i, j));
        }
    }
}
