#include <cstring>

#include "autoplay/auto_player.h"
#include "game/piece.h"

AutoPlayer::AutoPlayer(int rows, int columns)
    : baseGrid(nullptr),
      firstGrid(nullptr),
      secondGrid(nullptr),
      currentMask(nullptr),
      nextMask(nullptr),
      baseFill(gridHeightFor(rows)),
      firstFill(gridHeightFor(rows)),
      secondFill(gridHeightFor(rows)),
      rows(rows),
      columns(columns),
      gridHeight(gridHeightFor(rows)),
      gridWidth(gridWidthFor(columns))
{
    allocate(baseStore);
    allocate(firstStore);
    allocate(secondStore);
    allocate(currentMaskStore);
    allocate(nextMaskStore);
    baseGrid = baseStore.rowTable.data();
    firstGrid = firstStore.rowTable.data();
    secondGrid = secondStore.rowTable.data();
    currentMask = currentMaskStore.rowTable;
    nextMask = nextMaskStore.rowTable;
}

void AutoPlayer::allocate(GridStore& store) const
{
    store.squares.assign(static_cast<std::size_t>(gridHeight) * gridWidth, 0);
    store.rowTable.resize(gridHeight);
    for (int row = 0; row < gridHeight; ++row) {
        store.rowTable[row] = store.squares.data() + static_cast<std::size_t>(row) * gridWidth;
    }
}

void AutoPlayer::allocate(MaskStore& store)
{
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
    for (int row = 0; row < gridHeight; ++row) {
        std::memcpy(destination[row], source[row], gridWidth);
        destinationFills[row] = sourceFills[row];
    }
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
