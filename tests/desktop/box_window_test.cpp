/*
 * Tests the message box's window without a message loop: events are built by hand and passed
 * straight to BoxWindow::handle, and answered() is read afterwards. The fixture adds an open CJK
 * font to the running host, and each test builds its box with that font. A table of cases covers
 * which events answer the box, and a separate test measures the window against its text and
 * button.
 */
#include "desktop/box_window.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "desktop/cjk_font.h"
#include "tests/desktop/host_fixture.h"

namespace {

class BoxWindowTest : public HostTest {
protected:
    // The host starts first, because SDL_ttf must be running before a font can be opened.
    void SetUp() override
    {
        HostTest::SetUp();
        const std::optional<desktop::FontFile> file = desktop::findCjkFont();
        ASSERT_TRUE(file.has_value());
        // A font file may hold several faces; the index picks the one findCjkFont chose. The size
        // is 14 points.
        font.reset(TTF_OpenFontIndex(file->path.c_str(), 14, file->index));
        ASSERT_NE(font, nullptr);
    }

    // The font goes before the host ends SDL_ttf.
    void TearDown() override
    {
        font.reset();
        HostTest::TearDown();
    }

    desktop::FontHandle font;
};

struct AnswerCase {
    const char* name;
    // A function rather than a ready list, since the window's id and the OK button's place are
    // known only once the box exists. The test passes the button's centre as buttonX and buttonY.
    std::vector<SDL_Event> (*events)(Uint32 window, int buttonX, int buttonY);
    bool answers;
};

std::vector<SDL_Event> key(Uint32 window, SDL_Keycode code, Uint16 modifiers = KMOD_NONE)
{
    return {keyEvent(window, code, modifiers)};
}

// Press and release have separate positions, so a case can go down on the button and come up off
// it, or the reverse.
std::vector<SDL_Event> click(Uint32 window, int downX, int downY, int upX, int upY, Uint8 button = SDL_BUTTON_LEFT)
{
    return {buttonEvent(window, SDL_MOUSEBUTTONDOWN, downX, downY, button),
            buttonEvent(window, SDL_MOUSEBUTTONUP, upX, upY, button)};
}

class BoxAnswerTest : public BoxWindowTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(BoxAnswerTest, AnsweredByItsKeysTheCloseButtonAndAClickOnOk)
{
    desktop::BoxWindow box(font.get(), "帮助", "<F1>帮助\n<F2>新的开始");
    const SDL_Rect ok = box.okButton();
    // Every event is handed over before the result is read, so a click is judged by its press and
    // release together.
    for (const SDL_Event& event : GetParam().events(box.id(), ok.x + ok.w / 2, ok.y + ok.h / 2)) {
        box.handle(event);
    }
    EXPECT_EQ(box.answered(), GetParam().answers);
}

// The click cases that miss use x = 5 but keep the button's own y, so only the horizontal position
// puts them off it. The name of each case becomes part of the test's name, so it must hold only
// letters, digits or underscores.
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
    desktop::BoxWindow box(font.get(), "帮助", "one line\na second, longer line\nthird");
    SDL_Window* window = SDL_GetWindowFromID(box.id());
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "帮助");
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    int textWidth = 0;
    // The second line is the longest of the three, so it sets the least width the window may have.
    TTF_SizeUTF8(font.get(), "a second, longer line", &textWidth, nullptr);
    EXPECT_GT(width, textWidth);
    const SDL_Rect ok = box.okButton();
    EXPECT_GE(ok.x, 0);
    EXPECT_LE(ok.x + ok.w, width);
    EXPECT_LE(ok.y + ok.h, height);
    // Three lines of text lie above the button: with a line skip of 20 it would have to start at
    // 61 or lower.
    EXPECT_GT(ok.y, 3 * TTF_FontLineSkip(font.get()));
}

}  // namespace
