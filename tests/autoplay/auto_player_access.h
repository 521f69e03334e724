// Read access to an AutoPlayer's workspace, for tests.
#pragma once

#include <string>
#include <vector>

#include "autoplay/auto_player.h"
#include "tests/autoplay/test_layer.h"

// Everything a workspace holds, copied out, so that two moments can be compared.
struct WorkspaceSnapshot {
    std::vector<std::vector<unsigned char>> grids;  // base, first, second: every byte of every row
    std::vector<std::vector<int>> fills;            // base, first, second
    std::vector<int> tops;                          // base, first, second
    std::vector<unsigned char> masks;               // current then next, 16 bytes each
    std::vector<int> fields;  // cleared counts, types, orientation and the two start positions

    bool operator==(const WorkspaceSnapshot&) const = default;
};

struct AutoPlayerAccess {
    static AutoPlayer::ConstGrid baseGrid(const AutoPlayer& player) { return player.baseGrid; }
    static AutoPlayer::ConstGrid firstGrid(const AutoPlayer& player) { return player.firstGrid; }
    static AutoPlayer::ConstGrid secondGrid(const AutoPlayer& player) { return player.secondGrid; }
    static const std::vector<int>& baseFill(const AutoPlayer& player) { return player.baseFill; }
    static int baseTop(const AutoPlayer& player) { return player.baseTop; }
    static int secondTop(const AutoPlayer& player) { return player.secondTop; }
    static int currentType(const AutoPlayer& player) { return player.currentType; }
    static int nextType(const AutoPlayer& player) { return player.nextType; }
    static int currentOrientation(const AutoPlayer& player) { return player.currentOrientation; }
    static GridPosition currentPosition(const AutoPlayer& player) { return {player.currentRow, player.currentCol}; }
    static GridPosition nextPosition(const AutoPlayer& player) { return {player.nextRow, player.nextCol}; }

    // Makes the layer the player's first layer, as after the current piece's
    // placement that cleared firstCleared rows, and measures it for drops.
    static void setFirstLayer(AutoPlayer& player, const TestLayer& layer, int firstCleared);
    // The score of the next piece of type and orientation dropped at col onto
    // the first layer, or a bound no better than toBeat; false when the drop has
    // to be placed to be scored.
    static bool scoreDrop(AutoPlayer& player, int type, int orientation, int col, int toBeat, int& score);

    static WorkspaceSnapshot snapshot(const AutoPlayer& player);
    // The bottom count rows of a grid's playfield, 'X' for a taken square.
    static std::vector<std::string> bottomRows(const AutoPlayer& player, AutoPlayer::ConstGrid grid, int count);
};
