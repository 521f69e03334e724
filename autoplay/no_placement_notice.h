// The notice that the search found nowhere to put the falling piece.
#pragma once

// Modal: returns when the player closes it. It has no owner window, so ticks and
// key presses keep reaching the main window while it is open.
void showNoPlacementNotice();
