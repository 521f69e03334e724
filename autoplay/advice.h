// One elementary move towards the autoplayer's chosen placement.
#pragma once

enum class Advice : int {
    Rotate = 0,  // turn clockwise first
    Left = 1,
    Right = 2,
    Down = 3,  // orientation and column are right
};
