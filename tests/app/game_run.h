// Plays the real program, WinMain from start to exit, on the headless platform.
//
// The script is a list of actions (key presses, time passing) and checks. Each
// time the program waits for the user, the checks up to the next action run and
// then that action happens; when the script is used up the window is closed.
#pragma once

#include <deque>
#include <functional>

#include "headless/control.h"

class GameRun {
public:
    using BoxHandler = std::function<int(const headless::MessageBoxRecord&)>;

    GameRun();
    GameRun& press(UINT key, int times = 1);
    GameRun& wait(int ms);
    GameRun& check(std::function<void()> check);
    // Scripts every box; without a handler each one is answered OK at once.
    GameRun& boxes(BoxHandler handler);
    int play();  // the program's exit code

private:
    struct Step {
        std::function<void()> action;  // produces an event for the program
        std::function<void()> check;   // only looks
    };
    void onIdle();

    std::deque<Step> script;
};
