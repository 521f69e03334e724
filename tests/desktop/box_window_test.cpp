/*
 * Feeds hand-made SDL events straight to a box's handle(), with no message loop, and then reads
 * answered(). The parameterized suite opens a new box for each case and aims the case's events at
 * the middle of that box's OK button. The plain tests instead measure the box's SDL window and
 * okButton() against the metrics of the font it was given. The fixture opens that font after the
 * host has started and closes it before the host ends.
 */
#include "desktop/box_window.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "desktop/cjk_font.h"
#include "tests/desktop/host_fixture.h"

namespace {

// The offscreen driver's one display.
constexpr SDL_Rect screen{0, 0, 1024, 768};

class BoxWindowTest : public HostTest {
protected:
    void SetUp() override
    {
        // The host comes up first, because SDL_ttf has to be running before a font can be opened.
        HostTest::SetUp();
        font = openFont(14);
        // A fatal failure here makes gtest skip the test body, so the tests use font.get() without
        // checking it again.
        ASSERT_NE(font, nullptr);
    }

    // The fonts go before the host ends SDL_ttf.
    void TearDown() override
    {
        font.reset();
        HostTest::TearDown();
    }

    // Gives an empty handle both when no font is found and when the file found cannot be opened,
    // so callers check the result. The index picks the face within a file that may hold several.
    static desktop::FontHandle openFont(int size)
    {
        const std::optional<desktop::FontFile> file = desktop::findCjkFont();
        return desktop::FontHandle(file.has_value() ? TTF_OpenFontIndex(file->path.c_str(), size, file->index)
                                                    : nullptr);
    }

    // Boxes are given the bare pointer. They are locals of the test body, so they are gone before
    // TearDown closes the font.
    desktop::FontHandle font;
};

struct AnswerCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table capture nothing. The window id and the
    // button's middle are passed in because they exist only once the box is open.
    std::vector<SDL_Event> (*events)(Uint32 window, int buttonX, int buttonY);
    bool answers;
};

std::vector<SDL_Event> key(Uint32 window, SDL_Keycode code, Uint16 modifiers = KMOD_NONE)
{
    return {keyEvent(window, code, modifiers)};
}

// Press and release have separate points, so a case can press on the button and let go elsewhere,
// or the reverse.
std::vector<SDL_Event> click(Uint32 window, int downX, int downY, int upX, int upY, Uint8 button = SDL_BUTTON_LEFT)
{
    return {buttonEvent(window, SDL_MOUSEBUTTONDOWN, downX, downY, button),
            buttonEvent(window, SDL_MOUSEBUTTONUP, upX, upY, button)};
}

class BoxAnswerTest : public BoxWindowTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(BoxAnswerTest, AnsweredByItsKeysTheCloseButtonAndAClickOnOk)
{
    desktop::BoxWindow box(font.get(), "帮助", "<F1>帮助\n<F2>新的开始", 1, screen);
    const SDL_Rect ok = box.okButton();
    for (const SDL_Event& event : GetParam().events(box.id(), ok.x + ok.w / 2, ok.y + ok.h / 2)) {
        box.handle(event);
    }
    // Read after the last event, so a case states the outcome of its whole sequence.
    EXPECT_EQ(box.answered(), GetParam().answers);
}

// The case names end up in the test names, so they must be unique and hold only letters, digits
// and underscores. The clicks that miss use x = 5 at the button's own height, so they miss it
// sideways only.
INSTANTIATE_TEST_SUITE_P(
    Events, BoxAnswerTest,
    ::testing::Values(
        AnswerCase{"return", [](Uint32 w, int, int) { return key(w, SDLK_RETURN); }, true},
        AnswerCase{"keypadEnter", [](Uint32 w, int, int) { return key(w, SDLK_KP_ENTER); }, true},
        AnswerCase{"space", [](Uint32 w, int, int) { return key(w, SDLK_SPACE); }, true},
        AnswerCase{"escape", [](Uint32 w, int, int) { return key(w, SDLK_ESCAPE); }, true},
        AnswerCase{"altF4", [](Uint32 w, int, int) { return key(w, SDLK_F4, KMOD_LALT); }, true},
        AnswerCase{"otherKey", [](Uint32 w, int, int) { return key(w, SDLK_s); }, false},
        AnswerCase{"closeButton",
                   [](Uint32 w, int, int) { return std::vector<SDL_Event>{windowEvent(w, SDL_WINDOWEVENT_CLOSE)}; },
                   true},
        AnswerCase{"exposed",
                   [](Uint32 w, int, int) {
                       return std::vector<SDL_Event>{windowEvent(w, SDL_WINDOWEVENT_EXPOSED)};
                   },
                   false},
        AnswerCase{"clickOnOk", [](Uint32 w, int x, int y) { return click(w, x, y, x, y); }, true},
        AnswerCase{"clickBesideOk", [](Uint32 w, int, int y) { return click(w, 5, y, 5, y); }, false},
        AnswerCase{"releasedOffOk", [](Uint32 w, int x, int y) { return click(w, x, y, 5, y); }, false},
        AnswerCase{"pressedOffOk", [](Uint32 w, int x, int y) { return click(w, 5, y, x, y); }, false},
        AnswerCase{"rightClickOnOk",
                   [](Uint32 w, int x, int y) { return click(w, x, y, x, y, SDL_BUTTON_RIGHT); }, false}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

// The caption is the window's title; the text and the button fit inside, the
// button below the text's last line.
TEST_F(BoxWindowTest, TitledWithTheCaptionAndLargeEnoughForTextAndButton)
{
    desktop::BoxWindow box(font.get(), "帮助", "one line\na second, longer line\nthird", 1, screen);
    SDL_Window* window = SDL_GetWindowFromID(box.id());
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "帮助");
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    int textWidth = 0;
    // The middle line is the widest of the three, so a window wider than it has room for the
    // others too.
    TTF_SizeUTF8(font.get(), "a second, longer line", &textWidth, nullptr);
    EXPECT_GT(width, textWidth);
    const SDL_Rect ok = box.okButton();
    EXPECT_GE(ok.x, 0);
    EXPECT_LE(ok.x + ok.w, width);
    EXPECT_LE(ok.y + ok.h, height);
    EXPECT_GT(ok.y, 3 * TTF_FontLineSkip(font.get()));
}

// The position is on the display, while okButton() is relative to the window.
SDL_Rect areaOf(const desktop::BoxWindow& box)
{
    SDL_Rect area{};
    SDL_Window* window = SDL_GetWindowFromID(box.id());
    SDL_GetWindowPosition(window, &area.x, &area.y);
    SDL_GetWindowSize(window, &area.w, &area.h);
    return area;
}

// At a scale of 2, in the font opened twice as large, the margins, the band
// and the button are twice as large, the button as far in from the corner
// twice over; each box stands centred on the monitor it is given.
TEST_F(BoxWindowTest, FollowsTheScaleCentredOnItsMonitor)
{
    const desktop::FontHandle large = openFont(28);
    ASSERT_NE(large, nullptr);
    // Starts where the first screen ends, so a box centred without adding the monitor's x would
    // fail: a 400 wide box belongs at 1024 + (1920 - 400) / 2 = 1784.
    const SDL_Rect secondHead{1024, 0, 1920, 1080};
    const desktop::BoxWindow single(font.get(), "帮助", "text", 1, screen);
    const desktop::BoxWindow twice(large.get(), "帮助", "text", 2, secondHead);
    const SDL_Rect one = areaOf(single);
    const SDL_Rect two = areaOf(twice);
    EXPECT_EQ(one.x, (screen.w - one.w) / 2);
    EXPECT_EQ(one.y, (screen.h - one.h) / 2);
    EXPECT_EQ(two.x, secondHead.x + (secondHead.w - two.w) / 2);
    EXPECT_EQ(two.y, secondHead.y + (secondHead.h - two.h) / 2);
    // The one line of text is taken off each height first, since a font opened at twice the size
    // need not have exactly twice the line skip. What remains must double exactly.
    EXPECT_EQ(two.h - TTF_FontLineSkip(large.get()), 2 * (one.h - TTF_FontLineSkip(font.get())));
    const SDL_Rect ok = single.okButton();
    const SDL_Rect largeOk = twice.okButton();
    // The button's place is measured from the right and bottom edges, because the window's width
    // may vary with the text. A button starting 70 in from the right edge must start 140 in at a
    // scale of 2.
    EXPECT_EQ(std::vector<int>({two.w - largeOk.x, two.h - largeOk.y, largeOk.w, largeOk.h}),
              std::vector<int>({2 * (one.w - ok.x), 2 * (one.h - ok.y), 2 * ok.w, 2 * ok.h}));
}

}  // namespace
