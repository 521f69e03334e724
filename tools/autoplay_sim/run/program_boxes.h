// The boxes the program opens that tell how a game goes, told apart as a
// player sees them: by their text, and by the window that owns them.
#pragma once

#include "headless/control.h"

// The game-over box: the game has ended, and its answer starts a new one.
bool isGameOverBox(const headless::MessageBoxRecord& box);
// The autoplayer's notice that it finds nowhere to put the piece: the one box
// the program opens without an owner.
bool isNoPlacementNotice(const headless::MessageBoxRecord& box);
