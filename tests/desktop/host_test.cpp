#include "desktop/host.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "desktop/key_mapping.h"
#include "desktop/start_up.h"
#include "tests/desktop/host_fixture.h"

namespace {

constexpr UINT_PTR tick = 1;
constexpr char boxCaption[] = "\xb0\xef\xd6\xfa";  // 帮助
constexpr char boxCaptionUtf8[] = "帮助";

Uint32 mainWindowId()
{
    return idOf(windowTitled(HostTest::mainTitleUtf8));
}

// How many pixels of the SDL window's surface differ from the layer's client
// area shown at a whole scale with its top-left pixel at the origin, where
// every pixel beside the picture is to be black; -1 when the surface cannot
// hold the picture so.
int pixelsDiffering(SDL_Window* shown, HWND window, int scale = 1, SDL_Point origin = {0, 0})
{
    const headless::WindowInfo info = headless::window(window);
    const SDL_Surface* surface = SDL_GetWindowSurface(shown);
    if (surface == nullptr || surface->w < origin.x + info.clientWidth * scale ||
        surface->h < origin.y + info.clientHeight * scale) {
        return -1;
    }
    const std::vector<COLORREF> pixels = headless::clientPixels(window);
    int differing = 0;
    for (int row = 0; row < surface->h; ++row) {
        const auto* line =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + row * surface->pitch);
        for (int column = 0; column < surface->w; ++column) {
            const int x = column - origin.x;
            const int y = row - origin.y;
            const bool inPicture = x >= 0 && y >= 0 && x < info.clientWidth * scale && y < info.clientHeight * scale;
            const COLORREF wanted =
                inPicture ? pixels[static_cast<std::size_t>(y / scale) * info.clientWidth + x / scale] : RGB(0, 0, 0);
            Uint8 r = 0;
            Uint8 g = 0;
            Uint8 b = 0;
            SDL_GetRGB(line[column], surface->format, &r, &g, &b);
            differing += RGB(r, g, b) != wanted ? 1 : 0;
        }
    }
    return differing;
}

void expectPlacedAt(SDL_Window* shown, int x, int y, int width, int height)
{
    int shownX = 0;
    int shownY = 0;
    int shownWidth = 0;
    int shownHeight = 0;
    SDL_GetWindowPosition(shown, &shownX, &shownY);
    SDL_GetWindowSize(shown, &shownWidth, &shownHeight);
    EXPECT_EQ(std::vector<int>({shownX, shownY, shownWidth, shownHeight}), std::vector<int>({x, y, width, height}));
}

// The SDL window stands where the client area is on the platform, inside the
// frame, shows the layer's surface pixel for pixel, and follows the program
// as it moves, resizes and hides its window.
TEST_F(HostTest, MainWindowShowsTheClientAreaWhereTheProgramPutsIt)
{
    HWND window = makeMainWindow();
    const RECT block{5, 4, 20, 9};
    FillRect(GetDC(window), &block, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTimer(window, tick, 10, nullptr);
    int ticks = 0;
    onMessage = [&](const Message& message) {
        if (message.message != WM_TIMER) {
            return;
        }
        SDL_Window* shown = windowTitled(mainTitleUtf8);
        ASSERT_NE(shown, nullptr) << "titled from the GBK title";
        switch (++ticks) {
        case 1:
            expectPlacedAt(shown, mainOuter.left + 3, mainOuter.top + 22, 54, 30);
            EXPECT_EQ(SDL_GetWindowFlags(shown) & SDL_WINDOW_RESIZABLE, 0u);
            EXPECT_EQ(pixelsDiffering(shown, window), 0);
            EXPECT_EQ(headless::pixel(window, 5, 4), RGB(255, 255, 255)) << "what was drawn is among them";
            MoveWindow(window, 200, 100, 80, 70, TRUE);
            break;
        case 2:
            expectPlacedAt(shown, 203, 122, 74, 45);
            EXPECT_EQ(pixelsDiffering(shown, window), 0);
            ShowWindow(window, SW_HIDE);
            break;
        default:
            EXPECT_NE(SDL_GetWindowFlags(shown) & SDL_WINDOW_HIDDEN, 0u);
            DestroyWindow(window);
            break;
        }
    };
    runMessageLoop();
    EXPECT_EQ(ticks, 3);
}

// At a scale of 2 the layer's screen is the display halved, and the window
// stands at twice the program's place, twice its size, each of the layer's
// pixels 2 x 2 of the window's.
TEST_F(HostTest, AtAScaleTheWindowShowsEachPixelAsASquareAtTwiceThePlace)
{
    host.reset();
    host = desktop::startHost(2);
    ASSERT_NE(host, nullptr);
    SDL_Rect display{};
    SDL_GetDisplayBounds(0, &display);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), display.w / 2);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), display.h / 2);
    HWND window = makeMainWindow();
    const RECT block{5, 4, 20, 9};
    FillRect(GetDC(window), &block, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    onMessage = [&](const Message& message) {
        if (message.message == WM_TIMER) {
            SDL_Window* shown = windowTitled(mainTitleUtf8);
            ASSERT_NE(shown, nullptr);
            expectPlacedAt(shown, 2 * (mainOuter.left + 3), 2 * (mainOuter.top + 22), 108, 60);
            EXPECT_EQ(pixelsDiffering(shown, window, 2), 0);
            DestroyWindow(window);
        }
    };
    SetTimer(window, tick, 10, nullptr);
    runMessageLoop();
}

// Made larger, as a window manager's full screen makes it, the window shows
// the picture again without the program's knowing, centred at the largest
// whole scale that fits, on black; made smaller again, at its own size.
TEST_F(HostTest, ResizedTheWindowShowsThePictureCentredAtTheLargestWholeScale)
{
    HWND window = makeMainWindow();
    const RECT block{5, 4, 20, 9};
    FillRect(GetDC(window), &block, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    int ticks = 0;
    onMessage = [&](const Message& message) {
        if (message.message != WM_TIMER) {
            return;
        }
        SDL_Window* shown = windowTitled(mainTitleUtf8);
        ASSERT_NE(shown, nullptr);
        switch (++ticks) {
        case 1:
            received.clear();
            // 54 x 30 fits three times across but only twice down.
            SDL_SetWindowSize(shown, 3 * 54 + 7, 2 * 30 + 5);
            push(windowEvent(mainWindowId(), SDL_WINDOWEVENT_SIZE_CHANGED));
            break;
        case 2:
            EXPECT_EQ(pixelsDiffering(shown, window, 2, SDL_Point{(3 * 54 + 7 - 108) / 2, 2}), 0);
            EXPECT_TRUE(messagesNamed(WM_PAINT).empty()) << "the program is not asked to paint again";
            SDL_SetWindowSize(shown, 54, 30);
            push(windowEvent(mainWindowId(), SDL_WINDOWEVENT_SIZE_CHANGED));
            break;
        default:
            EXPECT_EQ(pixelsDiffering(shown, window), 0);
            DestroyWindow(window);
            break;
        }
    };
    SetTimer(window, tick, 20, nullptr);
    runMessageLoop();
    EXPECT_EQ(ticks, 3);
}

// Ticks come on the wall clock, never before their time, a 0 ms timer every
// 10 ms; the host wakes once a tick and not in between.
TEST_F(HostTest, TicksComeOnTheWallClockAtTheFloorWithOneWakeUpEach)
{
    HWND window = makeMainWindow();
    constexpr std::size_t ticksWanted = 20;
    std::vector<std::int64_t> tickTimes;
    onMessage = [&](const Message& message) {
        if (message.message == WM_TIMER) {
            tickTimes.push_back(message.at);
            EXPECT_LE(message.at, wallClock()) << "the layer's clock never runs ahead of the wall clock";
            if (tickTimes.size() == ticksWanted) {
                DestroyWindow(window);
            }
        }
    };
    SetTimer(window, tick, 0, nullptr);
    const int wakeUpsBefore = hostWaits();
    runMessageLoop();
    ASSERT_EQ(tickTimes.size(), ticksWanted);
    for (std::size_t i = 1; i < tickTimes.size(); ++i) {
        EXPECT_GE(tickTimes[i] - tickTimes[i - 1], 10) << "tick " << i;
    }
    // A few more for the window's own events, such as being shown.
    EXPECT_LE(hostWaits() - wakeUpsBefore, static_cast<int>(ticksWanted) + 5);
}

// With no timer running the host sleeps until the next event: a key pressed
// from another thread a while later is the one wake-up.
TEST_F(HostTest, WithNothingToDoTheHostSleepsUntilAnEventComes)
{
    HWND window = makeMainWindow();
    static Uint32 keyWindow = 0;
    int wakeUpsBefore = 0;
    onMessage = [&](const Message& message) {
        if (message.message == WM_TIMER) {
            KillTimer(window, tick);
            keyWindow = mainWindowId();
            wakeUpsBefore = hostWaits();
            SDL_AddTimer(
                300,
                [](Uint32, void*) -> Uint32 {
                    push(keyEvent(keyWindow, SDLK_q));
                    return 0;
                },
                nullptr);
        }
        if (message.message == WM_KEYDOWN && message.wParam == 'Q') {
            DestroyWindow(window);
        }
    };
    SetTimer(window, tick, 10, nullptr);
    runMessageLoop();
    EXPECT_LE(hostWaits() - wakeUpsBefore, 2);
}

// While a box the main window owns is open, its modal loop keeps the ticks
// coming; the disabled main window cannot be closed, and its keys go to the
// box, where Return answers it.
TEST_F(HostTest, BoxOwnedByTheMainWindowKeepsTicksAliveAndTakesItsKeys)
{
    HWND window = makeMainWindow();
    int ticks = 0;
    onMessage = [&](const Message& message) {
        if (message.message != WM_TIMER) {
            return;
        }
        ++ticks;
        ASSERT_NE(windowTitled(boxCaptionUtf8), nullptr) << "the box has a window of its own";
        if (ticks == 1) {
            push(keyEvent(mainWindowId(), SDLK_s));
            push(windowEvent(mainWindowId(), SDL_WINDOWEVENT_CLOSE));
            push(keyEvent(mainWindowId(), SDLK_F4, KMOD_LALT));
        } else if (ticks == 4) {
            push(keyEvent(mainWindowId(), SDLK_RETURN));
        }
    };
    SetTimer(window, tick, 20, nullptr);
    EXPECT_EQ(MessageBoxA(window, "<F1>\xb0\xef\xd6\xfa", boxCaption, MB_OK), IDOK);
    EXPECT_GE(ticks, 4);
    EXPECT_EQ(headless::messageBoxes()[0].keysReceived, (std::vector<UINT>{'S', VK_RETURN}));
    EXPECT_TRUE(messagesNamed(WM_KEYDOWN).empty());
    EXPECT_TRUE(messagesNamed(WM_CLOSE).empty());
    EXPECT_TRUE(headless::window(window).exists);
    EXPECT_EQ(windowTitled(boxCaptionUtf8), nullptr) << "the box's window is gone";
}

// The ownerless notice leaves the main window enabled: its keys reach the
// program while the notice is open, and a key in the notice's own window answers it.
TEST_F(HostTest, BoxWithoutOwnerLetsTheMainWindowsKeysThrough)
{
    HWND window = makeMainWindow();
    int ticks = 0;
    onMessage = [&](const Message& message) {
        if (message.message == WM_TIMER && ++ticks == 1) {
            push(keyEvent(mainWindowId(), SDLK_F4));
        }
        if (message.message == WM_KEYDOWN) {
            EXPECT_EQ(headless::openMessageBoxes(), 1) << "delivered while the box is open";
            push(keyEvent(idOf(windowTitled(boxCaptionUtf8)), SDLK_ESCAPE));
        }
    };
    SetTimer(window, tick, 20, nullptr);
    EXPECT_EQ(MessageBoxA(nullptr, "notice", boxCaption, MB_OK), IDOK);
    const std::vector<Message> keys = messagesNamed(WM_KEYDOWN);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].wParam, static_cast<WPARAM>(VK_F4));
    EXPECT_TRUE(headless::messageBoxes()[0].keysReceived.empty());
}

// As when automatic play finds no place for a piece behind the help box: the
// notice has a modal loop of its own inside the help box's, the ticks go on in
// it, and once it is answered the help box's loop takes over again.
TEST_F(HostTest, NoticeOpenedBehindTheHelpBoxRunsItsOwnLoopInside)
{
    HWND window = makeMainWindow();
    int ticks = 0;
    onMessage = [&](const Message& message) {
        if (message.message != WM_TIMER) {
            return;
        }
        switch (++ticks) {
        case 1:
            EXPECT_EQ(MessageBoxA(nullptr, "notice", "notice", MB_OK), IDOK);
            EXPECT_GE(ticks, 2) << "the notice's loop brought the ticks";
            break;
        case 2:
            push(keyEvent(idOf(windowTitled("notice")), SDLK_SPACE));
            break;
        case 3:
            push(keyEvent(mainWindowId(), SDLK_ESCAPE));
            break;
        default:
            break;
        }
    };
    SetTimer(window, tick, 20, nullptr);
    EXPECT_EQ(MessageBoxA(window, "help", boxCaption, MB_OK), IDOK);
    EXPECT_GE(ticks, 3);
    EXPECT_EQ(headless::openMessageBoxes(), 0);
    EXPECT_EQ(headless::messageBoxes()[0].keysReceived, (std::vector<UINT>{VK_ESCAPE}));
}

// A click on OK through the host, as the X server reports it.
TEST_F(HostTest, ClickOnOkAnswersTheBox)
{
    HWND window = makeMainWindow();
    onMessage = [&](const Message& message) {
        if (message.message == WM_TIMER) {
            KillTimer(window, tick);
            const Uint32 box = idOf(windowTitled(boxCaptionUtf8));
            int width = 0;
            int height = 0;
            SDL_GetWindowSize(SDL_GetWindowFromID(box), &width, &height);
            // The button stands at the right of the band at the bottom.
            push(buttonEvent(box, SDL_MOUSEBUTTONDOWN, width - 40, height - 20));
            push(buttonEvent(box, SDL_MOUSEBUTTONUP, width - 40, height - 20));
        }
    };
    SetTimer(window, tick, 20, nullptr);
    EXPECT_EQ(MessageBoxA(window, "text", boxCaption, MB_OK), IDOK);
}

// A box answered in its own window while no timer runs gives the layer
// nothing to do, yet it is answered at the wall clock's time, as a journal
// keeps it, not where the layer's clock stood as it opened.
TEST_F(HostTest, BoxAnsweredWithNoTimerRunningIsAnsweredAtTheWallClocksTime)
{
    constexpr Uint32 answerAfterMs = 300;
    HWND window = makeMainWindow();
    static Uint32 boxWindow = 0;
    std::int64_t timerStopped = 0;
    onMessage = [&](const Message& message) {
        if (message.message == WM_TIMER) {
            KillTimer(window, tick);
            timerStopped = headless::now();
            boxWindow = idOf(windowTitled(boxCaptionUtf8));
            SDL_AddTimer(
                answerAfterMs,
                [](Uint32, void*) -> Uint32 {
                    push(keyEvent(boxWindow, SDLK_RETURN));
                    return 0;
                },
                nullptr);
        }
    };
    SetTimer(window, tick, 20, nullptr);
    EXPECT_EQ(MessageBoxA(window, "text", boxCaption, MB_OK), IDOK);
    EXPECT_GE(headless::now() - timerStopped, answerAfterMs);
}

struct WindowEventCase {
    const char* name;
    SDL_Event (*event)(Uint32 window);
    UINT message;  // what the program's window gets for it
};

class MainWindowEventTest : public HostTest, public ::testing::WithParamInterface<WindowEventCase> {};

// Uncovered or restored the window is painted again; the close button and
// Alt+F4 close it as the platform does, which ends the program's loop.
TEST_P(MainWindowEventTest, BecomesTheMessageThePlatformSends)
{
    HWND window = makeMainWindow();
    bool pushed = false;
    onMessage = [&](const Message& message) {
        if (message.message == WM_TIMER && !pushed) {
            pushed = true;
            received.clear();
            push(GetParam().event(mainWindowId()));
        } else if (pushed && message.message == GetParam().message) {
            DestroyWindow(window);
        }
    };
    SetTimer(window, tick, 20, nullptr);
    runMessageLoop();
    EXPECT_FALSE(messagesNamed(GetParam().message).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Events, MainWindowEventTest,
    ::testing::Values(
        WindowEventCase{"exposed", [](Uint32 w) { return windowEvent(w, SDL_WINDOWEVENT_EXPOSED); }, WM_PAINT},
        WindowEventCase{"restored", [](Uint32 w) { return windowEvent(w, SDL_WINDOWEVENT_RESTORED); }, WM_PAINT},
        WindowEventCase{"closeButton", [](Uint32 w) { return windowEvent(w, SDL_WINDOWEVENT_CLOSE); }, WM_CLOSE},
        WindowEventCase{"altF4", [](Uint32 w) { return keyEvent(w, SDLK_F4, KMOD_LALT); }, WM_CLOSE},
        WindowEventCase{"key", [](Uint32 w) { return keyEvent(w, SDLK_PAGEDOWN); }, WM_KEYDOWN}),
    [](const ::testing::TestParamInfo<WindowEventCase>& info) { return std::string(info.param.name); });

}  // namespace
