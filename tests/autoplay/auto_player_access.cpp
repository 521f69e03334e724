/*
 * Flattens an AutoPlayer's three layers and its piece fields into vectors that own their data, so
 * a later search cannot alter a snapshot already taken.
 */
#include "tests/autoplay/auto_player_access.h"

#include "game/grid_layout.h"

WorkspaceSnapshot AutoPlayerAccess::snapshot(const AutoPlayer& player)
{
    WorkspaceSnapshot result;
    for (const Layer* layer : {&player.base, &player.first, &player.second}) {
        const int gridHeight = gridHeightFor(layer->getRows());
        const int gridWidth = gridWidthFor(layer->getColumns());
        std::vector<unsigned char> bytes;
        std::vector<int> fills;
        // Runs over the whole grid rather than just the playfield, so a stray write to a wall
        // column or floor row also makes two snapshots differ.
        for (int row = 0; row < gridHeight; ++row) {
            bytes.insert(bytes.end(), layer->getGrid()[row], layer->getGrid()[row] + gridWidth);
            fills.push_back(layer->fillAt(row));
        }
        result.grids.push_back(bytes);
        result.fills.push_back(fills);
        result.tops.push_back(layer->getTop());
    }
    result.fields = {player.currentType, player.nextType, player.currentOrientation, player.currentRow,
                     player.currentCol,  player.nextRow,  player.nextCol};
    return result;
}
