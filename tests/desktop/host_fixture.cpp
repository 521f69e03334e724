/*
 * Runs each test inside a started desktop host and supplies the window, the message loop and the
 * SDL events the tests use. SetUp starts the layer, then the host, then a watchdog timer; TearDown
 * undoes them in reverse. Messages to the main window pass through one handler to the test's
 * onMessage, while a link-time wrapper counts the host's waits.
 */
#include "tests/desktop/host_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "desktop/start_up.h"

namespace {

int waits = 0;

// The last id SDL gives out to a window in a test that makes a few.
constexpr Uint32 lastWindowIdTried = 64;

// A test whose events never come would wait on real time for ever; it is
// ended instead, as the layer ends a script that would wait for ever.
constexpr Uint32 longestTestMs = 30000;

// SDL runs this on its timer thread, so it ends the process even while the main thread is blocked
// waiting for an event.
Uint32 endTestThatWaitsForever(Uint32, void*)
{
    std::fprintf(stderr, "host test: still running after %u ms; the events it waits for never came\n",
                 static_cast<unsigned>(longestTestMs));
    std::abort();
}

}  // namespace

extern "C" int __real_SDL_WaitEventTimeout(SDL_Event* event, int timeout);

// With the linker's --wrap option, calls to SDL_WaitEventTimeout land here and the __real_ name
// reaches SDL's own function. C linkage keeps both names as the linker expects them.
extern "C" int __wrap_SDL_WaitEventTimeout(SDL_Event* event, int timeout)
{
    ++waits;
    return __real_SDL_WaitEventTimeout(event, timeout);
}

// The host's windows draw into memory, so the tests need no display.
void HostTest::SetUp()
{
    // Must be set before the host starts, as SDL reads it when video is initialised.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    LayerTest::SetUp();
    startTicks = SDL_GetTicks64();
    host = desktop::startHost();
    ASSERT_NE(host, nullptr) << "the offscreen video driver and a Chinese font are needed";
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
    watchdog = SDL_AddTimer(longestTestMs, endTestThatWaitsForever, nullptr);
    // Cleared last, so waits made while starting up are not counted.
    waits = 0;
}

void HostTest::TearDown()
{
    SDL_RemoveTimer(watchdog);
    host.reset();
    LayerTest::TearDown();
}

HWND HostTest::makeMainWindow()
{
    // Set before the window is created, because CreateWindowExA already sends messages. onMessage
    // is looked up at each message, so a test may assign it after this method returns.
    handle = [this](const Message& message) -> std::optional<LRESULT> {
        if (onMessage) {
            onMessage(message);
        }
        if (message.message == WM_DESTROY) {
            PostQuitMessage(0);
        }
        return std::nullopt;
    };
    // The call takes a size, not edges: 160 - 100 gives a width of 60, and 105 - 50 a height of
    // 55.
    HWND window = CreateWindowExA(0, className, mainTitle, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, mainOuter.left,
                                  mainOuter.top, mainOuter.right - mainOuter.left, mainOuter.bottom - mainOuter.top,
                                  nullptr, nullptr, headless::programInstance(), nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    return window;
}

void HostTest::runMessageLoop()
{
    MSG message;
    // GetMessageA returns 0 on WM_QUIT, which the handler posts at WM_DESTROY, so a test has to
    // destroy its window to get out.
    while (GetMessageA(&message, nullptr, 0, 0)) {
        DispatchMessageA(&message);
    }
}

std::int64_t HostTest::wallClock() const
{
    return static_cast<std::int64_t>(SDL_GetTicks64() - startTicks);
}

SDL_Window* windowTitled(const std::string& title)
{
    for (Uint32 id = 1; id <= lastWindowIdTried; ++id) {
        SDL_Window* window = SDL_GetWindowFromID(id);
        if (window != nullptr && title == SDL_GetWindowTitle(window)) {
            return window;
        }
    }
    return nullptr;
}

Uint32 idOf(SDL_Window* window)
{
    // SDL numbers windows from 1, so 0 stands for no window.
    return window == nullptr ? 0 : SDL_GetWindowID(window);
}

SDL_Event keyEvent(Uint32 windowId, SDL_Keycode key, Uint16 modifiers)
{
    SDL_Event event{};
    event.key.type = SDL_KEYDOWN;
    event.key.windowID = windowId;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    // Filled in from the key code, so the event is consistent whichever of the two is read.
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.key.keysym.mod = modifiers;
    return event;
}

SDL_Event windowEvent(Uint32 windowId, SDL_WindowEventID which)
{
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.windowID = windowId;
    event.window.event = static_cast<Uint8>(which);
    return event;
}

SDL_Event buttonEvent(Uint32 windowId, Uint32 type, int x, int y, Uint8 button)
{
    SDL_Event event{};
    event.button.type = type;
    event.button.windowID = windowId;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    return event;
}

void push(SDL_Event event)
{
    // SDL copies the event into its queue, so the address of the parameter is enough.
    SDL_PushEvent(&event);
}

int hostWaits()
{
    return waits;
}
