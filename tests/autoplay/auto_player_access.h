// Read access to an AutoPlayer's workspace, for tests.
#pragma once

#include <vector>

#include "autoplay/auto_player.h"

// Everything a workspace holds, copied out, so that two moments can be compared.
struct WorkspaceSnapshot {
    std::vector<std::vector<unsigned char>> grids;  // base, first, second: every byte of every row
    std::vector<std::vector<int>> fills;            // base, first, second
    std::vector<int> tops;                          // base, first, second
    std::vector<int> fields;                        // types, orientation and the two start positions

    bool operator==(const WorkspaceSnapshot&) const = default;
};

struct AutoPlayerAccess {
    static const Layer& base(const AutoPlayer& player) { return player.base; }
    static const Layer& second(const AutoPlayer& player) { return player.second; }
    static int currentType(const AutoPlayer& player) { return player.currentType; }
    static int nextType(const AutoPlayer& player) { return player.nextType; }
    static int currentOrientation(const AutoPlayer& player) { return player.currentOrientation; }
    static GridPosition currentPosition(const AutoPlayer& player) { return {player.currentRow, player.currentCol}; }
    static GridPosition nextPosition(const AutoPlayer& player) { return {player.nextRow, player.nextCol}; }

    static WorkspaceSnapshot snapshot(const AutoPlayer& player);
};
