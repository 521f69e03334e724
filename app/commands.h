// The game's controls: the key commands and the tick that paces play.
#pragma once

#include <windows.h>

constexpr int manualInterval = 200;  // ms between steps while the player drives
constexpr int startAutoInterval = 100;
constexpr int longestAutoInterval = 500;
constexpr int autoIntervalStep = 10;

extern bool autoMode;  // the tick drives the autoplayer instead of stepping the piece down
extern bool paused;    // the move keys are ignored; the Pause key stops the tick
extern int autoInterval;  // ms between autoplayer moves: a multiple of 10 from 0 to 500

void onKeyDown(HWND window, WPARAM key);
void onTimer(HWND window);
