/*
 * Checks what MessageBoxA does in the headless layer: a box is recorded, runs the handler given to
 * onMessageBox while it is open, and returns that handler's answer, or IDOK when there is none.
 * The handler plays the user, so its key presses and clock steps happen while the MessageBoxA call
 * is still on the stack. A key lands either in the box's record or, as WM_KEYDOWN, in the window
 * procedure, and the tests compare the two lists to see which one got it.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "headless/control.h"
#include "tests/headless/layer_test.h"

namespace {

constexpr UINT_PTR tick = 1;
// Values from WM_USER up are free for a window class's own use, so this cannot clash with a system
// message.
constexpr UINT openBox = WM_USER + 1;
// "死了" in the game's code page: the box keeps the bytes as passed.
constexpr char gbkText[] = "\xcb\xc0\xc1\xcb";
// Any answer other than OK, as a box with more buttons would give.
constexpr int cancelAnswer = 2;

class MessageBoxTest : public LayerTest {
protected:
    // Built from the messages the fixture has recorded since the test began, so it also holds keys
    // that arrived while a box was open.
    std::vector<UINT> keysReceived() const
    {
        std::vector<UINT> keys;
        for (const Message& message : messagesNamed(WM_KEYDOWN)) {
            keys.push_back(static_cast<UINT>(message.wParam));
        }
        return keys;
    }
};

TEST_F(MessageBoxTest, RecordsEveryBoxAsShownAndAnswersOkWithoutAHandler)
{
    HWND window = makeWindow(4, 4);
    // The clock stands at 0 after the reset, so the first box opens at 30.
    headless::advance(30);
    EXPECT_EQ(MessageBoxA(window, gbkText, "", MB_OK), IDOK);
    EXPECT_EQ(MessageBoxA(nullptr, "failed", nullptr, MB_ICONERROR), IDOK);
    const std::vector<headless::MessageBoxRecord>& boxes = headless::messageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].owner, window);
    EXPECT_EQ(boxes[0].text, gbkText);
    EXPECT_EQ(boxes[0].caption, "") << "an empty caption is not a missing one";
    EXPECT_EQ(boxes[0].flags, static_cast<UINT>(MB_OK));
    EXPECT_EQ(boxes[0].openedAt, 30);
    EXPECT_EQ(boxes[0].answer, IDOK);
    EXPECT_FALSE(boxes[0].open);
    EXPECT_EQ(boxes[1].owner, nullptr);
    // The null caption becomes the standard title, while the empty one above stays empty.
    EXPECT_EQ(boxes[1].caption, "Error");
    EXPECT_EQ(boxes[1].flags, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(headless::openMessageBoxes(), 0);
}

// While its box is open the owner is disabled: the user's keys go to the box
// and the close button does nothing, but the box's loop still brings the ticks.
TEST_F(MessageBoxTest, BoxWithOwnerTakesTheKeysWhileTicksGoOn)
{
    HWND window = makeWindow(4, 4);
    SetTimer(window, tick, 100, nullptr);
    headless::onMessageBox([&](const headless::MessageBoxRecord& box) {
        EXPECT_TRUE(box.open);
        EXPECT_FALSE(headless::window(window).enabled);
        EXPECT_TRUE(headless::pressKey('S'));
        // With a period of 100, ticks fall due at 100 and 200 within these 250, so two WM_TIMER
        // messages arrive although the owner is disabled.
        headless::advance(250);
        EXPECT_TRUE(headless::pressKey(VK_F2));
        EXPECT_FALSE(headless::closeWindow(window));
        EXPECT_EQ(messagesNamed(WM_TIMER).size(), 2u);
        EXPECT_EQ(box.keysReceived, (std::vector<UINT>{'S', VK_F2}));
        return cancelAnswer;
    });
    EXPECT_EQ(MessageBoxA(window, "help", "caption", MB_OK), cancelAnswer);
    EXPECT_TRUE(keysReceived().empty());
    EXPECT_TRUE(headless::window(window).enabled);
    EXPECT_EQ(headless::messageBoxes()[0].answer, cancelAnswer);
    // The same key now reaches the window, so closing the box has given the owner its input back.
    headless::pressKey('S');
    EXPECT_EQ(keysReceived(), (std::vector<UINT>{'S'}));
}

TEST_F(MessageBoxTest, BoxWithoutOwnerLetsKeysReachTheMainWindow)
{
    HWND window = makeWindow(4, 4);
    headless::onMessageBox([&](const headless::MessageBoxRecord& box) {
        EXPECT_TRUE(headless::window(window).enabled);
        headless::pressKey(VK_F4);
        EXPECT_EQ(keysReceived(), (std::vector<UINT>{VK_F4})) << "delivered while the box is open";
        EXPECT_TRUE(box.keysReceived.empty());
        return IDOK;
    });
    MessageBoxA(nullptr, "notice", "caption", MB_OK);
    EXPECT_EQ(keysReceived(), (std::vector<UINT>{VK_F4}));
}

// A key that reaches the window while one box is open opens another on top;
// the innermost owned box takes the keys, and the owner stays disabled until
// the outer box closes too.
TEST_F(MessageBoxTest, BoxesNest)
{
    HWND window = makeWindow(4, 4);
    handle = [&](const Message& message) -> std::optional<LRESULT> {
        if (message.message == openBox) {
            // This runs the onMessageBox handler a second time, inside its own outer call. The
            // inner answer travels back through handle and becomes the result of SendMessageA.
            return MessageBoxA(window, "inner", "", MB_OK);
        }
        return std::nullopt;
    };
    std::vector<std::string> opened;
    headless::onMessageBox([&](const headless::MessageBoxRecord& box) {
        opened.push_back(box.text);
        // The two counts agree because the outer box is still open when the inner one opens.
        EXPECT_EQ(headless::openMessageBoxes(), static_cast<int>(opened.size()));
        if (box.text == "outer") {
            headless::pressKey('1');
            EXPECT_EQ(SendMessageA(window, openBox, 0, 0), cancelAnswer);
            EXPECT_FALSE(headless::window(window).enabled) << "the outer box is still open";
            // With the inner box closed, the outer one is innermost again and gets '3'; the '2' in
            // between went to the inner record.
            headless::pressKey('3');
            EXPECT_EQ(box.keysReceived, (std::vector<UINT>{'1', '3'})) << "its record is still good";
            return IDOK;
        }
        headless::pressKey('2');
        return cancelAnswer;
    });
    EXPECT_EQ(MessageBoxA(window, "outer", "", MB_OK), IDOK);
    EXPECT_EQ(opened, (std::vector<std::string>{"outer", "inner"}));
    // Records stand in the order the boxes opened, though the inner one closes first.
    const std::vector<headless::MessageBoxRecord>& boxes = headless::messageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].keysReceived, (std::vector<UINT>{'1', '3'}));
    EXPECT_EQ(boxes[1].keysReceived, (std::vector<UINT>{'2'}));
    EXPECT_EQ(boxes[1].answer, cancelAnswer);
    EXPECT_TRUE(headless::window(window).enabled);
    EXPECT_TRUE(keysReceived().empty());
}

// Two keys pressed at once; the first opens a box, which takes the second.
TEST_F(MessageBoxTest, KeyStillWaitingWhenTheBoxOpensGoesToTheBox)
{
    HWND window = makeWindow(4, 4);
    handle = [&](const Message& message) -> std::optional<LRESULT> {
        if (message.message == WM_KEYDOWN && message.wParam == 'A') {
            // No onMessageBox handler is set, so the box is answered without a script, yet it
            // still picks up the waiting 'B'.
            MessageBoxA(window, "box", "", MB_OK);
        }
        // Without this quit message the loop below would not end once the window is gone.
        if (message.message == WM_DESTROY) {
            PostQuitMessage(0);
        }
        return std::nullopt;
    };
    int idleCalls = 0;
    // Runs when the loop has nothing left to deliver. The first call queues both keys, so 'B' is
    // still waiting when 'A' opens the box; the second call closes the window, which ends the
    // loop.
    headless::onIdle([&] {
        if (++idleCalls == 1) {
            headless::pressKey('A');
            headless::pressKey('B');
        } else {
            headless::closeWindow(window);
        }
    });
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0)) {
        DispatchMessageA(&message);
    }
    EXPECT_EQ(keysReceived(), (std::vector<UINT>{'A'}));
    EXPECT_EQ(headless::messageBoxes().at(0).keysReceived, (std::vector<UINT>{'B'}));
}

// The game's help box at start: shown while the main window is being created.
TEST_F(MessageBoxTest, BoxShownDuringCreationAlreadyKnowsTheMainWindow)
{
    handle = [&](const Message& message) -> std::optional<LRESULT> {
        if (message.message == WM_CREATE) {
            // makeWindow has not returned yet, so the handle has to come from the message.
            MessageBoxA(message.window, "help", "", MB_OK);
        }
        // Leaves the answer to WM_CREATE to the default handling, which lets the creation go on.
        return std::nullopt;
    };
    headless::onMessageBox([&](const headless::MessageBoxRecord& box) {
        EXPECT_EQ(box.owner, headless::mainWindow());
        EXPECT_TRUE(headless::pressKey(VK_F1));
        return IDOK;
    });
    HWND window = makeWindow(4, 4);
    EXPECT_EQ(headless::mainWindow(), window);
    EXPECT_EQ(headless::messageBoxes().at(0).keysReceived, (std::vector<UINT>{VK_F1}));
}

}  // namespace
