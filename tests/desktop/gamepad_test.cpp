#include "desktop/gamepads.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/desktop/host_fixture.h"

namespace {

constexpr UINT_PTR tick = 1;
constexpr char boxCaption[] = "\xb0\xef\xd6\xfa";  // 帮助

// A game controller of SDL's own making, plugged in once the host runs, as a
// player plugs in a pad: its buttons numbered as SDL's game controller
// buttons. Unplugged when it goes, if not before.
class VirtualPad {
public:
    VirtualPad()
    {
        SDL_VirtualJoystickDesc description{};
        description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        description.naxes = SDL_CONTROLLER_AXIS_MAX;
        description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        const int index = SDL_JoystickAttachVirtualEx(&description);
        joystick = index < 0 ? nullptr : SDL_JoystickOpen(index);
        EXPECT_NE(joystick, nullptr) << SDL_GetError();
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;
    ~VirtualPad() { unplug(); }

    void set(SDL_GameControllerButton button, bool down)
    {
        SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
    }

    void unplug()
    {
        if (joystick == nullptr) {
            return;
        }
        const SDL_JoystickID instance = SDL_JoystickInstanceID(joystick);
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            if (SDL_JoystickGetDeviceInstanceID(index) == instance) {
                SDL_JoystickDetachVirtual(index);
            }
        }
    }

private:
    SDL_Joystick* joystick = nullptr;
};

class GamepadTest : public HostTest {
protected:
    // SDL passes on a pad's buttons only while one of the program's windows
    // has the keyboard, which a window of the offscreen driver never gets.
    void SetUp() override
    {
        HostTest::SetUp();
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    }

    // The keys the program's main window got, in order.
    std::vector<WPARAM> keysReceived() const
    {
        std::vector<WPARAM> keys;
        for (const Message& message : messagesNamed(WM_KEYDOWN)) {
            keys.push_back(message.wParam);
        }
        return keys;
    }
};

struct ButtonCase {
    SDL_GameControllerButton button;
    UINT key;  // what the README's key table has the button do; 0 for nothing
};

// The table's buttons, and two it leaves out.
constexpr ButtonCase buttonCases[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 'S'},         // move left
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 'F'},        // move right
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 'O'},         // one row down
    {SDL_CONTROLLER_BUTTON_DPAD_UP, 'I'},           // drop to the bottom
    {SDL_CONTROLLER_BUTTON_A, 'Y'},                 // turn right
    {SDL_CONTROLLER_BUTTON_B, 'U'},                 // turn left
    {SDL_CONTROLLER_BUTTON_START, VK_PAUSE},        // pause and resume
    {SDL_CONTROLLER_BUTTON_BACK, VK_F3},            // automatic play
    {SDL_CONTROLLER_BUTTON_X, VK_F4},               // one automatic move
    {SDL_CONTROLLER_BUTTON_Y, VK_F1},               // help
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, VK_PRIOR},  // slower
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, VK_NEXT},  // faster
    {SDL_CONTROLLER_BUTTON_GUIDE, 0},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, 0},
};

// Each button pressed and let go on a tick of its own, one after the other,
// reaches the main window as its key, once.
TEST_F(GamepadTest, EachPadButtonSendsItsKeyThroughTheKeyPath)
{
    VirtualPad pad;
    HWND window = makeMainWindow();
    std::size_t next = 0;
    bool down = false;
    onMessage = [&](const Message& message) {
        if (message.message != WM_TIMER) {
            return;
        }
        if (next == std::size(buttonCases)) {
            DestroyWindow(window);
            return;
        }
        down = !down;
        pad.set(buttonCases[next].button, down);
        next += down ? 0 : 1;
    };
    SetTimer(window, tick, 20, nullptr);
    runMessageLoop();
    std::vector<WPARAM> expected;
    for (const ButtonCase& each : buttonCases) {
        if (each.key != 0) {
            expected.push_back(each.key);
        }
    }
    EXPECT_EQ(keysReceived(), expected);
}

struct BoxCase {
    const char* name;
    bool owned;  // by the main window, as the help box; else the autoplayer's notice
    SDL_GameControllerButton answer;
};

class PadAnswersBoxTest : public GamepadTest, public ::testing::WithParamInterface<BoxCase> {};

// B first, which turns left and answers nothing: a box the main window owns
// takes it, the notice leaves it to the main window. Then A or Start answers
// the box, through the layer for an owned box and in the notice's own window.
TEST_P(PadAnswersBoxTest, AOrStartAnswersTheOpenBox)
{
    VirtualPad pad;
    HWND window = makeMainWindow();
    const std::vector<SDL_GameControllerButton> presses{SDL_CONTROLLER_BUTTON_B, GetParam().answer};
    std::size_t ticks = 0;
    onMessage = [&](const Message& message) {
        if (message.message == WM_TIMER && ticks < 2 * presses.size()) {
            pad.set(presses[ticks / 2], ticks % 2 == 0);
            ++ticks;
        }
    };
    SetTimer(window, tick, 20, nullptr);
    EXPECT_EQ(MessageBoxA(GetParam().owned ? window : nullptr, "help", boxCaption, MB_OK), IDOK);
    EXPECT_EQ(ticks, 3u) << "answered as the second button went down";
    const std::vector<UINT> boxKeys = headless::messageBoxes()[0].keysReceived;
    const std::vector<WPARAM> windowKeys = keysReceived();
    if (GetParam().owned) {
        EXPECT_EQ(boxKeys, (std::vector<UINT>{'U', VK_RETURN}));
        EXPECT_TRUE(windowKeys.empty());
    } else {
        EXPECT_TRUE(boxKeys.empty());
        EXPECT_EQ(windowKeys, (std::vector<WPARAM>{'U'}));
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, PadAnswersBoxTest,
                         ::testing::Values(BoxCase{"ownedA", true, SDL_CONTROLLER_BUTTON_A},
                                           BoxCase{"ownedStart", true, SDL_CONTROLLER_BUTTON_START},
                                           BoxCase{"noticeA", false, SDL_CONTROLLER_BUTTON_A},
                                           BoxCase{"noticeStart", false, SDL_CONTROLLER_BUTTON_START}),
                         [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

// Held down with no timer running, the D-pad's direction repeats as a held
// key does: the host wakes for the repeats alone. Let go, it stops. Each key
// comes no sooner than the schedule allows after the press.
TEST_F(GamepadTest, HeldDpadDirectionRepeatsUntilLetGo)
{
    VirtualPad pad;
    HWND window = makeMainWindow();
    constexpr std::size_t keysWanted = 4;
    std::int64_t pressedAt = 0;
    std::vector<std::int64_t> keyTimes;
    onMessage = [&](const Message& message) {
        if (message.message == WM_TIMER) {
            KillTimer(window, tick);
            if (keyTimes.empty()) {
                pressedAt = wallClock();
                pad.set(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
            } else {
                DestroyWindow(window);
            }
        } else if (message.message == WM_KEYDOWN) {
            keyTimes.push_back(wallClock());
            if (keyTimes.size() == keysWanted) {
                pad.set(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
                SetTimer(window, tick, 300, nullptr);
            }
        }
    };
    SetTimer(window, tick, 20, nullptr);
    runMessageLoop();
    EXPECT_EQ(keysReceived(), std::vector<WPARAM>(keysWanted, 'O')) << "none once let go";
    for (std::size_t repeat = 1; repeat < keyTimes.size(); ++repeat) {
        const std::int64_t soonest = host::HeldKeys::firstRepeatMs +
                                     static_cast<std::int64_t>(repeat - 1) * host::HeldKeys::repeatMs;
        EXPECT_GE(keyTimes[repeat] - pressedAt, soonest) << "repeat " << repeat;
    }
}

// A pad unplugged while a direction is held lets go of it.
TEST_F(GamepadTest, PadUnpluggedStopsItsHeldDirection)
{
    VirtualPad pad;
    HWND window = makeMainWindow();
    int ticks = 0;
    onMessage = [&](const Message& message) {
        if (message.message != WM_TIMER) {
            return;
        }
        if (++ticks == 1) {
            pad.set(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
        } else if (ticks == 2) {
            pad.unplug();
            SetTimer(window, tick, 2 * host::HeldKeys::firstRepeatMs, nullptr);
        } else {
            DestroyWindow(window);
        }
    };
    SetTimer(window, tick, 40, nullptr);
    runMessageLoop();
    EXPECT_EQ(keysReceived(), (std::vector<WPARAM>{'S'}));
}

}  // namespace
