// Start-up, the main window, painting and closing, played through WinMain.
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "app/commands.h"
#include "app/main_window.h"
#include "app/texts.h"
#include "draw/palette.h"
#include "game/board.h"
#include "game_run.h"

namespace {

std::string fromGbk(const std::string& gbk)
{
    iconv_t converter = iconv_open("UTF-8", "GBK");
    // Twice the input is room enough: a two-byte GBK character takes at most three bytes in UTF-8
    // here, and an ASCII byte stays one.
    std::string utf8(gbk.size() * 2, '\0');
    // iconv takes its input through a non-const pointer but does not write to the text.
    char* in = const_cast<char*>(gbk.data());
    char* out = utf8.data();
    std::size_t inLeft = gbk.size();
    std::size_t outLeft = utf8.size();
    const std::size_t converted = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    EXPECT_NE(converted, static_cast<std::size_t>(-1)) << "not GBK";
    // outLeft is the unused rest of the buffer. The two characters of the help caption are 4 bytes
    // of GBK, so the buffer has 8, 2 stay unused and 8 - 2 = 6 remain.
    utf8.resize(utf8.size() - outLeft);
    return utf8;
}

TEST(StartUp, HelpBoxShowsBeforeTheWindowDoes)
{
    // The starting values of this flag and of the tick count are ones the checks reject, so the
    // test fails if the box handler never runs.
    bool windowVisibleDuringHelp = true;
    RECT outerDuringHelp{};
    int ticksStartedDuringHelp = -1;
    GameRun run;
    run.boxes([&](const headless::MessageBoxRecord&) {
        // The state has to be read while the box is open; by the time play() returns, the window
        // has been shown and closed.
        HWND window = headless::mainWindow();
        windowVisibleDuringHelp = headless::window(window).visible;
        outerDuringHelp = headless::window(window).outer;
        ticksStartedDuringHelp = headless::timer(window, gameTimer).starts;
        return IDOK;
    });
    EXPECT_EQ(run.play(), 0);

    ASSERT_EQ(headless::messageBoxes().size(), 1u);
    const headless::MessageBoxRecord& help = headless::messageBoxes()[0];
    EXPECT_EQ(help.owner, headless::mainWindow());
    EXPECT_EQ(help.text, helpText);
    EXPECT_EQ(help.caption, helpCaption);
    EXPECT_EQ(help.flags, static_cast<UINT>(MB_OK));
    EXPECT_FALSE(windowVisibleDuringHelp);
    EXPECT_EQ(ticksStartedDuringHelp, 0);
    // 264 is the left edge that the placement cases below expect on a screen 1024 pixels wide.
    EXPECT_NE(outerDuringHelp.left, 264) << "the window is placed only after the help box closes";
}

// The texts are GBK bytes; read as Chinese, the help box lists each key with what
// it does, one line a key group, F3 switching automatic play and F4 making one move.
TEST(StartUp, HelpTextPairsEachKeyWithWhatItDoes)
{
    const std::string expected =
        "<F1>帮助\n"
        "<F2>新的开始\n"
        "<F3>自动操作开关<F4>自动操作(单步)\n"
        "<S>左 <F>右 <O>下 <U>左转 <Y>右转 <I>下到底 \n"
        "<Page Up><Page Down>调整自动操作速度\n"
        "<Insert> 加一行 <Delete> 减一行 <Pause>暂停";
    EXPECT_EQ(fromGbk(helpText), expected);
    EXPECT_EQ(fromGbk(helpCaption), "帮助");
}

TEST(StartUp, RegistersTheClassAndCreatesTheWindowAsDescribed)
{
    GameRun run;
    EXPECT_EQ(run.play(), 0);

    // The platform still answers for the class and the window after the program has ended, so both
    // can be examined after play().
    const headless::ClassInfo windowClass = headless::windowClass("QxStakko");
    EXPECT_TRUE(windowClass.registered);
    EXPECT_EQ(windowClass.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW));
    EXPECT_EQ(windowClass.iconName, "QxStakko");
    EXPECT_TRUE(windowClass.arrowCursor);
    EXPECT_EQ(windowClass.background, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(windowClass.menuName, "QxStakko");

    const headless::WindowInfo window = headless::window(headless::mainWindow());
    EXPECT_EQ(window.className, "QxStakko");
    EXPECT_EQ(window.title, "Qx_Stakko");
    EXPECT_EQ(window.style, static_cast<DWORD>(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX));
    EXPECT_EQ(headless::acceleratorRequests(), std::vector<std::string>{"QxStakko"});
}

// A screen size and the top left corner, in screen pixels, that the window's outer rectangle must
// then have.
struct Placement {
    int screenWidth;
    int screenHeight;
    int x;
    int y;
};

class WindowPlacement : public testing::TestWithParam<Placement> {};

TEST_P(WindowPlacement, StandsNearTheMiddleOfTheScreen)
{
    const Placement placement = GetParam();
    GameRun run;
    // Set after the GameRun, whose constructor resets the platform, and before play(), in which
    // the program places its window.
    headless::setScreenSize(placement.screenWidth, placement.screenHeight);
    RECT outer{};
    int clientWidth = 0;
    int clientHeight = 0;
    // Copied out during the game, because the script's end closes the window before play()
    // returns.
    run.check([&] {
        const headless::WindowInfo window = headless::window(headless::mainWindow());
        outer = window.outer;
        clientWidth = window.clientWidth;
        clientHeight = window.clientHeight;
    });
    EXPECT_EQ(run.play(), 0);

    // The expected corners fit (width - 496) / 2 and (height - 570) / 2: at 1024 x 768 that is 528
    // / 2 = 264 and 198 / 2 = 99.
    EXPECT_EQ(outer.left, placement.x);
    EXPECT_EQ(outer.top, placement.y);
    // The outer size is the client area of 499 x 550 plus 6 pixels across and 25 down for the
    // border and caption.
    EXPECT_EQ(outer.right - outer.left, 505);
    EXPECT_EQ(outer.bottom - outer.top, 575);
    EXPECT_EQ(clientWidth, 499);
    EXPECT_EQ(clientHeight, 550);
}

// The divisions truncate toward zero, so a screen shorter than the window
// gives -45 for both 480 and 479 pixels, and 569 pixels give 0.
INSTANTIATE_TEST_SUITE_P(Screens, WindowPlacement,
                         testing::Values(Placement{1024, 768, 264, 99}, Placement{800, 600, 152, 15},
                                         Placement{640, 480, 72, -45}, Placement{640, 479, 72, -45},
                                         Placement{640, 569, 72, 0}),
                         [](const testing::TestParamInfo<Placement>& info) {
                             // Names each case by its screen, such as 1024x768. Test names must be
                             // unique within the suite, and the height is what tells the 640-pixel
                             // screens apart.
                             return std::to_string(info.param.screenWidth) + "x" +
                                    std::to_string(info.param.screenHeight);
                         });

TEST(StartUp, FirstFrameShowsBothFramesAndBothPieces)
{
    GameRun run;
    run.check([] {
        HWND window = headless::mainWindow();
        const PaletteColours& outer = paletteColours[outerFrameColour];
        const PaletteColours& inner = paletteColours[innerFrameColour];
        // The well's outer frame: a raised block 350 x 550 at the corner.
        EXPECT_EQ(headless::pixel(window, 0, 0), outer.light);
        EXPECT_EQ(headless::pixel(window, 10, 10), outer.fill);
        // A raised block ends in a dark column and then a black gap: in a width of 350 these are
        // columns 348 and 349.
        EXPECT_EQ(headless::pixel(window, 348, 300), outer.dark);
        EXPECT_EQ(headless::pixel(window, 349, 300), RGB(0, 0, 0));
        // Its sunken inner well from {24, 24}, black inside.
        EXPECT_EQ(headless::pixel(window, 24, 100), inner.light);
        // The sunken well runs from its light column 24 to its dark column 325. The 300 pixels
        // between them are twelve squares of 25.
        EXPECT_EQ(headless::pixel(window, 325, 100), inner.dark);
        EXPECT_EQ(headless::pixel(window, 326, 100), outer.fill);
        EXPECT_EQ(headless::pixel(window, 200, 400), RGB(0, 0, 0));
        // The preview frame beside it, and black below the preview box.
        EXPECT_EQ(headless::pixel(window, 350, 0), outer.light);
        // The preview frame starts at 350, right after the well's frame, and has the same 24-pixel
        // border: 350 + 24 = 374.
        EXPECT_EQ(headless::pixel(window, 374, 24), inner.light);
        EXPECT_EQ(headless::pixel(window, 420, 300), RGB(0, 0, 0));

        // Each piece shows its four squares in its type's colour, in its box.
        struct Shown {
            const Piece& piece;
            PixelPair origin;
        };
        // Each origin is given as top, then left. The current piece stands at column 4, so its box
        // starts at 25 + 4 * 25 = 125, and the preview's box at 350 + 25 = 375.
        for (const Shown& shown : {Shown{board->getCurrent(), {25, 125}}, Shown{board->getNext(), {25, 375}}}) {
            const COLORREF fill = paletteColours[shown.piece.getType()].fill;
            for (int r = 0; r < 4; ++r) {
                for (int k = 0; k < 4; ++k) {
                    // Adding 12 reaches the middle of a 25-pixel square, clear of its light and
                    // dark edges. In the current piece's box, column 2 is sampled at 125 + 50 + 12
                    // = 187.
                    const COLORREF centre =
                        headless::pixel(window, shown.origin.left + k * 25 + 12, shown.origin.top + r * 25 + 12);
                    // Squares outside the mask must be black, so a stray square fails the test
                    // just as a missing one does.
                    EXPECT_EQ(centre, shown.piece.maskAt(r, k) ? fill : RGB(0, 0, 0)) << "box square " << r << k;
                }
            }
        }
    });
    EXPECT_EQ(run.play(), 0);
}

TEST(StartUp, RepaintRequestForAnyPartRepaintsTheWholeBoard)
{
    GameRun run;
    run.check([] {
        // Spoil the well's corner, then ask for a repaint of a far-away spot only.
        HWND window = headless::mainWindow();
        RECT corner{0, 0, 50, 50};
        // Painted straight onto the window, behind the game's back. The white covers both pixels
        // that are checked later, {0, 0} and {10, 10}.
        FillRect(GetDC(window), &corner, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        // The invalid area does not touch the white corner, so only a full repaint can restore it.
        // The wait(0) that follows passes no time, but as an action it ends the idle call and lets
        // the program paint; two checks in a row would run without a paint between them.
        headless::invalidate(window, RECT{400, 400, 410, 410});
    })
        .wait(0)
        .check([] {
            HWND window = headless::mainWindow();
            EXPECT_EQ(headless::pixel(window, 0, 0), paletteColours[outerFrameColour].light);
            EXPECT_EQ(headless::pixel(window, 10, 10), paletteColours[outerFrameColour].fill);
        });
    EXPECT_EQ(run.play(), 0);
}

TEST(StartUp, GameBeginsInManualModeTickingEvery200Ms)
{
    GameRun run;
    run.check([] {
        EXPECT_FALSE(autoMode);
        EXPECT_FALSE(paused);
        // The autoplayer's interval already has its starting value, although the manual tick of
        // 200 does not use it.
        EXPECT_EQ(autoInterval, 100);
        const headless::TimerInfo tick = headless::timer(headless::mainWindow(), gameTimer);
        EXPECT_TRUE(tick.running);
        EXPECT_EQ(tick.interval, 200u);
        EXPECT_EQ(board->getStackTop(), 20);
    });
    EXPECT_EQ(run.play(), 0);
}

TEST(StartUp, ClosingTheWindowEndsWithExitCodeZero)
{
    GameRun run;
    // With an empty script the first idle call closes the window, so this is the shortest complete
    // run of the program.
    EXPECT_EQ(run.play(), 0);
    const headless::WindowInfo window = headless::window(headless::mainWindow());
    EXPECT_FALSE(window.exists);
    EXPECT_FALSE(headless::timer(headless::mainWindow(), gameTimer).running);
}

// fail arms one start-up step to fail, text is the message the program must then show, and name
// becomes the test's name.
struct StartUpFailure {
    const char* name;
    void (*fail)();
    const char* text;
};

class FailedStart : public testing::TestWithParam<StartUpFailure> {};

// The program says what failed in a box of its own and ends; no board, no loop:
// with no idle handler, a message loop run here would abort the test.
TEST_P(FailedStart, SaysSoAndExitsWithNothingElseTried)
{
    // No GameRun here, since its play() would install an idle handler. The reset comes before the
    // failure is armed, as it would in a GameRun's constructor.
    headless::reset();
    GetParam().fail();
    // A failed start also ends with exit code 0, so only the message box tells it from a normal
    // run.
    EXPECT_EQ(headless::runProgram(), 0);

    EXPECT_EQ(headless::mainWindow(), nullptr);
    // This also fails if a game played earlier in the same process left its board behind.
    EXPECT_EQ(board, nullptr);
    // The accelerators are requested in a successful start, so an empty list shows that the
    // program stopped before that step.
    EXPECT_TRUE(headless::acceleratorRequests().empty());
    ASSERT_EQ(headless::messageBoxes().size(), 1u);
    const headless::MessageBoxRecord& box = headless::messageBoxes()[0];
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_EQ(box.text, GetParam().text);
    EXPECT_EQ(box.caption, "QxStakko");
    EXPECT_EQ(box.flags, static_cast<UINT>(MB_ICONERROR));
}

// Each case arms a different step, and the two texts differ, so a box that reports the wrong step
// is noticed.
INSTANTIATE_TEST_SUITE_P(
    StartUp, FailedStart,
    testing::Values(StartUpFailure{"ClassRegistration", headless::failNextClassRegistration,
                                   "This program requires Windows NT!"},
                    StartUpFailure{"WindowCreation", headless::failNextWindowCreation,
                                   "This program could not create its window!"}),
    [](const testing::TestParamInfo<StartUpFailure>& info) { return std::string(info.param.name); });

}  // namespace
