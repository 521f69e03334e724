/*
 * Checks how the layer creates, measures, closes and forgets windows and window classes. Tests act
 * through the ordinary Windows calls and then look at the outcome through headless:: queries or
 * through the messages the fixture received. Some first change what the next call will do, either
 * with a one-time failure request or by answering a message through handle. Much of what is
 * asserted concerns state after the fact: a destroyed window keeps its pixels, while a reset drops
 * windows, timers, classes and records alike.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "headless/control.h"
#include "tests/headless/layer_test.h"

namespace {

using WindowsTest = LayerTest;

// There is no sizing border in this style, so it has the same fixed frame as WS_CAPTION alone.
constexpr DWORD gameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// One window style and outer size, with the client size and position that must follow from them.
struct ClientCase {
    DWORD style;
    int outerWidth;
    int outerHeight;
    int clientWidth;
    int clientHeight;
    POINT clientOrigin;  // on the screen, for a window whose outer rectangle starts at 10, 20
};

class ClientSizeTest : public LayerTest, public ::testing::WithParamInterface<ClientCase> {};

// A title bar and fixed frame take 3 px at each side and the bottom and 22 px at the top.
TEST_P(ClientSizeTest, ClientAreaIsTheOuterSizeLessTheFrame)
{
    const ClientCase& sizes = GetParam();
    HWND window = makeWindow(sizes.outerWidth, sizes.outerHeight, false, sizes.style);
    // Placing the window at a known point makes the client origin predictable: with a frame it is
    // 10 + 3 and 20 + 22, so 13, 42.
    MoveWindow(window, 10, 20, sizes.outerWidth, sizes.outerHeight, FALSE);
    const headless::WindowInfo info = headless::window(window);
    EXPECT_EQ(info.clientWidth, sizes.clientWidth);
    EXPECT_EQ(info.clientHeight, sizes.clientHeight);
    const POINT origin = headless::clientOrigin(window);
    EXPECT_EQ(origin.x, sizes.clientOrigin.x);
    EXPECT_EQ(origin.y, sizes.clientOrigin.y);
    // The last pixel inside is readable though nothing was painted; one step past the right edge
    // or above the top is outside and gives CLR_INVALID.
    EXPECT_EQ(headless::pixel(window, sizes.clientWidth - 1, sizes.clientHeight - 1), headless::neverPainted);
    EXPECT_EQ(headless::pixel(window, sizes.clientWidth, 0), headless::CLR_INVALID);
    EXPECT_EQ(headless::pixel(window, 0, -1), headless::CLR_INVALID);
}

// With a caption the width loses 6 and the height 25: 505 by 575 leaves 499 by 550, and 7 by 26
// leaves a single pixel. Style 0 has no frame, so client and outer rectangle agree.
INSTANTIATE_TEST_SUITE_P(Frames, ClientSizeTest,
                         ::testing::Values(ClientCase{gameStyle, 505, 575, 499, 550, {13, 42}},
                                           ClientCase{WS_CAPTION, 100, 50, 94, 25, {13, 42}},
                                           ClientCase{0, 100, 50, 100, 50, {10, 20}},
                                           ClientCase{gameStyle, 7, 26, 1, 1, {13, 42}}));

TEST_F(WindowsTest, CreationSendsWmCreateWithTheCreationDataDuringTheCall)
{
    int data = 0;
    std::vector<CREATESTRUCTA> creates;
    handle = [&](const Message& message) -> std::optional<LRESULT> {
        if (message.message == WM_CREATE) {
            // The structure is copied because the checks come after CreateWindowExA has returned,
            // while the pointer in lParam is meant for use during the message.
            creates.push_back(*reinterpret_cast<const CREATESTRUCTA*>(message.lParam));
            // The window can already be looked up by its handle here, before the caller has been
            // given that handle.
            EXPECT_TRUE(headless::window(message.window).exists);
        }
        return std::nullopt;
    };
    HWND window = CreateWindowExA(0, "layertest", "Title", gameStyle, 5, 6, 70, 80, nullptr, nullptr,
                                  headless::programInstance(), &data);
    ASSERT_NE(window, nullptr) << "class names match without regard to case";
    ASSERT_EQ(creates.size(), 1u);
    // The creation data is handed through as the same address, so a program can pass its own
    // object to its window procedure.
    EXPECT_EQ(creates[0].lpCreateParams, &data);
    EXPECT_EQ(creates[0].x, 5);
    EXPECT_EQ(creates[0].cy, 80);
    const headless::WindowInfo info = headless::window(window);
    EXPECT_EQ(info.title, "Title");
    EXPECT_EQ(info.className, className);
    EXPECT_FALSE(info.visible);
    EXPECT_TRUE(info.enabled);
    EXPECT_EQ(info.style, gameStyle);
    EXPECT_EQ(headless::mainWindow(), window);
    // A class name that was never registered gives no window.
    EXPECT_EQ(CreateWindowExA(0, "Unknown", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(WindowsTest, CreateAnsweredWithMinusOneDestroysTheWindow)
{
    handle = [&](const Message& message) -> std::optional<LRESULT> {
        // Only WM_CREATE is answered; returning nothing for WM_DESTROY leaves that message to its
        // usual handling.
        return message.message == WM_CREATE ? std::optional<LRESULT>(-1) : std::nullopt;
    };
    EXPECT_EQ(makeWindow(4, 4), nullptr);
    // The window hears WM_DESTROY although its creation failed, so cleanup done there runs in this
    // case too.
    EXPECT_EQ(messageNames(), (std::vector<UINT>{WM_CREATE, WM_DESTROY}));
    EXPECT_EQ(headless::mainWindow(), nullptr);
    // With no main window left there is nobody to take a key, and pressKey says so.
    EXPECT_FALSE(headless::pressKey('S'));
}

TEST_F(WindowsTest, CreationFailsWhenAskedToWithNothingSent)
{
    // The request is used up by the next creation. Unlike a refused WM_CREATE, this failure comes
    // before the window procedure hears anything.
    headless::failNextWindowCreation();
    EXPECT_EQ(makeWindow(4, 4), nullptr);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(headless::mainWindow(), nullptr);
    EXPECT_NE(makeWindow(4, 4), nullptr) << "only the next one fails";
}

TEST_F(WindowsTest, DefaultPlaceAndSizeAreFixed)
{
    HWND first = CreateWindowExA(0, className, "", gameStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    // CW_USEDEFAULT as x makes y irrelevant, and as width makes the height irrelevant, so the
    // zeros here must lead to the same rectangle as the first call.
    HWND second = CreateWindowExA(0, className, "", gameStyle, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, nullptr,
                                  nullptr, nullptr, nullptr);
    const RECT a = headless::window(first).outer;
    const RECT b = headless::window(second).outer;
    EXPECT_GT(a.right - a.left, 0);
    EXPECT_GT(a.bottom - a.top, 0);
    // Two windows made one after the other do not cascade, which keeps positions the same from run
    // to run.
    EXPECT_EQ(std::vector<LONG>({a.left, a.top, a.right, a.bottom}),
              std::vector<LONG>({b.left, b.top, b.right, b.bottom}));
    // A later window does not take over as main window while the first exists.
    EXPECT_EQ(headless::mainWindow(), first);
}

// The close button: the default handling destroys the window, which first
// hears WM_DESTROY; the last picture stays readable.
TEST_F(WindowsTest, CloseBecomesDestroy)
{
    HWND window = makeWindow(2, 2, true);
    // Drops the messages of creation and showing, so that the list below holds those of closing
    // alone.
    received.clear();
    EXPECT_TRUE(headless::closeWindow(window));
    EXPECT_EQ(messageNames(), (std::vector<UINT>{WM_CLOSE, WM_DESTROY}));
    const headless::WindowInfo info = headless::window(window);
    EXPECT_FALSE(info.exists);
    EXPECT_FALSE(info.enabled);
    // The handle still serves to read the picture after the window is gone, whereas closing it a
    // second time fails.
    EXPECT_EQ(headless::pixel(window, 1, 1), background);
    EXPECT_FALSE(headless::closeWindow(window));
    EXPECT_EQ(headless::pixel(nullptr, 0, 0), headless::CLR_INVALID);
}

// Row by row from the top, as a movie of the window takes them, and still there
// once the window is gone.
TEST_F(WindowsTest, ClientPixelsComeRowByRow)
{
    HWND window = makeWindow(3, 2);
    HDC dc = GetDC(window);
    // The pixel at 2, 1 in rows of three has index 1 * 3 + 2 = 5, the last of the six.
    RECT lastPixel{2, 1, 3, 2};
    FillRect(dc, &lastPixel, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const COLORREF n = headless::neverPainted;
    const std::vector<COLORREF> expected{n, n, n, n, n, RGB(0, 0, 0)};
    EXPECT_EQ(headless::clientPixels(window), expected);
    DestroyWindow(window);
    EXPECT_EQ(headless::clientPixels(window), expected);
    // A null handle gives an empty list, not a failure.
    EXPECT_TRUE(headless::clientPixels(nullptr).empty());
}

TEST_F(WindowsTest, RegistrationFailsForATakenNameAndWhenAskedTo)
{
    WNDCLASSA same{};
    same.lpfnWndProc = DefWindowProcA;
    // This differs from the fixture's class only in case, which is enough to count as taken.
    same.lpszClassName = "LAYERTEST";
    EXPECT_EQ(RegisterClassA(&same), 0);

    // The copy changes nothing but the name, so the requested failure is the only reason left for
    // the first attempt to fail.
    WNDCLASSA other = same;
    other.lpszClassName = "Other";
    headless::failNextClassRegistration();
    EXPECT_EQ(RegisterClassA(&other), 0);
    // The failed attempt leaves no class behind, and the same structure registers at the next try.
    EXPECT_FALSE(headless::windowClass("Other").registered);
    EXPECT_NE(RegisterClassA(&other), 0) << "only the next one fails";
}

TEST_F(WindowsTest, ClassRecordsItsIconCursorBrushAndMenuName)
{
    WNDCLASSA game{};
    game.style = CS_HREDRAW | CS_VREDRAW;
    game.lpfnWndProc = DefWindowProcA;
    game.hIcon = LoadIconA(headless::programInstance(), "QxStakko");
    game.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    game.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    game.lpszMenuName = "QxStakko";
    game.lpszClassName = "Game";
    ASSERT_NE(RegisterClassA(&game), 0);
    EXPECT_NE(game.hIcon, nullptr);
    // Looked up in another case than it was registered with.
    const headless::ClassInfo info = headless::windowClass("game");
    EXPECT_TRUE(info.registered);
    EXPECT_EQ(info.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW));
    EXPECT_EQ(info.procedure, DefWindowProcA);
    EXPECT_EQ(info.iconName, "QxStakko");
    EXPECT_TRUE(info.arrowCursor);
    EXPECT_EQ(info.background, GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(info.menuName, "QxStakko");
    // The fixture's own class names no icon or arrow cursor, so the values above are shown to come
    // from this registration.
    EXPECT_EQ(headless::windowClass(className).iconName, "");
    EXPECT_FALSE(headless::windowClass(className).arrowCursor);

    // The load gives no table, yet the request is recorded. A resource given by number is recorded
    // as # and the number, since such a pointer holds an integer and no text.
    EXPECT_EQ(LoadAcceleratorsA(headless::programInstance(), "QxStakko"), nullptr);
    LoadAcceleratorsA(headless::programInstance(), MAKEINTRESOURCEA(7));
    EXPECT_EQ(headless::acceleratorRequests(), (std::vector<std::string>{"QxStakko", "#7"}));
}

TEST_F(WindowsTest, ScreenSizeIsSettableAndResetRestoresEverything)
{
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    headless::setScreenSize(640, 480);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);

    // Puts something into each kind of state checked below: a window, a running timer, a clock at
    // 150, a box and an accelerator request.
    HWND window = makeWindow(4, 4);
    SetTimer(window, 1, 100, nullptr);
    headless::advance(150);
    MessageBoxA(window, "box", "", MB_OK);
    LoadAcceleratorsA(nullptr, "table");
    headless::reset();
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(headless::now(), 0);
    EXPECT_EQ(headless::mainWindow(), nullptr);
    EXPECT_FALSE(headless::window(window).exists);
    EXPECT_FALSE(headless::timer(window, 1).running);
    EXPECT_TRUE(headless::messageBoxes().empty());
    EXPECT_TRUE(headless::acceleratorRequests().empty());
    // Classes go as well, so a test that wants a window after a reset must register its class
    // again.
    EXPECT_FALSE(headless::windowClass(className).registered);
}

}  // namespace
