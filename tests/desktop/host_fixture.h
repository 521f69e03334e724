// A fixture for tests of the desktop host on SDL's offscreen video driver: the
// layer's test window class (tests/headless/layer_test.h) with the host
// started, so that GetMessageA and MessageBoxA wait on real time and SDL events.
// Events are pushed into SDL's queue as the X server would deliver them.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "desktop/host.h"
#include "tests/headless/layer_test.h"

class HostTest : public LayerTest {
public:
    static constexpr char mainTitle[] = "Qx \xd6\xf7";  // "主" in GBK
    static constexpr char mainTitleUtf8[] = "Qx 主";
    static constexpr RECT mainOuter{100, 50, 160, 105};

protected:
    void SetUp() override;
    void TearDown() override;

    // A window as the game's: framed, titled mainTitle, placed with its outer
    // rectangle at mainOuter, shown, and ending the program's loop when destroyed.
    // The test's own message handling goes in onMessage.
    HWND makeMainWindow();
    // The program's message loop, until WM_QUIT.
    void runMessageLoop();

    std::int64_t wallClock() const;  // ms since just before the host started

    std::function<void(const Message&)> onMessage;
    std::unique_ptr<desktop::Host> host;

private:
    std::uint64_t startTicks = 0;
    SDL_TimerID watchdog = 0;
};

// The SDL window with this title (UTF-8), or null.
SDL_Window* windowTitled(const std::string& title);
Uint32 idOf(SDL_Window* window);

// Events as SDL makes them of what the X server reports.
SDL_Event keyEvent(Uint32 windowId, SDL_Keycode key, Uint16 modifiers = KMOD_NONE);
SDL_Event windowEvent(Uint32 windowId, SDL_WindowEventID which);
SDL_Event buttonEvent(Uint32 windowId, Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT);
void push(SDL_Event event);

// How often the host has called SDL_WaitEventTimeout: each call is a wake-up,
// whether an event or the time came (the test links with --wrap for it).
int hostWaits();
