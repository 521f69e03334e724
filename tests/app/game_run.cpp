/*
 * Queues the script as steps that hold either an action or a check, and plays it from the idle
 * handler that play() installs before it runs the program. press(), wait() and check() only
 * append, whereas the constructor resets the platform and boxes() sets its handler at once, so a
 * GameRun must exist before a test adjusts the platform.
 */
#include "game_run.h"

#include <windows.h>

GameRun::GameRun()
{
    headless::reset();
}

GameRun& GameRun::press(UINT key, int times)
{
    for (int i = 0; i < times; ++i) {
        script.push_back({[key] { headless::pressKey(key); }, nullptr});
    }
    return *this;
}

GameRun& GameRun::wait(int ms)
{
    script.push_back({[ms] { headless::advance(ms); }, nullptr});
    return *this;
}

GameRun& GameRun::check(std::function<void()> check)
{
    script.push_back({nullptr, std::move(check)});
    return *this;
}

GameRun& GameRun::boxes(BoxHandler handler)
{
    headless::onMessageBox(std::move(handler));
    return *this;
}

int GameRun::play()
{
    headless::onIdle([this] { onIdle(); });
    return headless::runProgram();
}

void GameRun::onIdle()
{
    while (!script.empty()) {
        Step step = std::move(script.front());
        script.pop_front();
        if (step.check) {
            step.check();
        }
        if (step.action) {
            step.action();
            // One action per idle call: the program handles its event before the checks that
            // follow it look.
            return;
        }
    }
    headless::closeWindow(headless::mainWindow());
}
