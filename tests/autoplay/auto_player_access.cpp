#include "tests/autoplay/auto_player_access.h"

void AutoPlayerAccess::setFirstLayer(AutoPlayer& player, const TestLayer& layer, int firstCleared)
{
    player.copyLayer(player.firstGrid, layer.grid(), player.firstFill.data(), layer.fills.data(), player.firstTop,
                     layer.top);
    player.firstCleared = firstCleared;
    player.measure(player.firstGrid, player.firstTop, player.firstProfile);
    player.prepareDrops();
}

bool AutoPlayerAccess::scoreDrop(AutoPlayer& player, int type, int orientation, int col, int toBeat, int& score)
{
    const TestMask mask(type, orientation);
    return player.scoreDrop(AutoPlayer::outlineOf(mask.mask()), col, toBeat, score);
}

WorkspaceSnapshot AutoPlayerAccess::snapshot(const AutoPlayer& player)
{
    WorkspaceSnapshot result;
    for (AutoPlayer::ConstGrid grid : {player.baseGrid, player.firstGrid, player.secondGrid}) {
        std::vector<unsigned char> bytes;
        for (int row = 0; row < player.gridHeight; ++row) {
            bytes.insert(bytes.end(), grid[row], grid[row] + player.gridWidth);
        }
        result.grids.push_back(bytes);
    }
    result.fills = {player.baseFill, player.firstFill, player.secondFill};
    result.tops = {player.baseTop, player.firstTop, player.secondTop};
    for (AutoPlayer::ConstMask mask : {player.currentMask, player.nextMask}) {
        for (int row = 0; row < 4; ++row) {
            result.masks.insert(result.masks.end(), mask[row], mask[row] + 4);
        }
    }
    result.fields = {player.firstCleared, player.secondCleared, player.currentType, player.nextType,
                     player.currentOrientation, player.currentRow, player.currentCol, player.nextRow,
                     player.nextCol};
    return result;
}

std::vector<std::string> AutoPlayerAccess::bottomRows(const AutoPlayer& player, AutoPlayer::ConstGrid grid,
                                                      int count)
{
    std::vector<std::string> picture;
    for (int row = player.rows - count; row < player.rows; ++row) {
        std::string line;
        for (int column = 0; column < player.columns; ++column) {
            line += grid[row][column + wallColumns] != 0 ? 'X' : '.';
        }
        picture.push_back(line);
    }
    return picture;
}
