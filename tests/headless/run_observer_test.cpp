/*
 * Runs a real GetMessageA loop under a scripted idle handler and a scripted message box, and
 * compares every notice the observer gets with one expected list. Idle calls press keys, move the
 * clock, invalidate and close; the key A makes the window procedure open the box. Since all
 * notices go into one list, the test fixes their order and nesting as well as their content.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "headless/control.h"
#include "tests/headless/layer_test.h"

namespace {

// Writes down what it is told, one word or two a notice.
class Log : public headless::RunObserver {
public:
    void idleStarted() override { said.push_back("idle"); }
    void idleEnded() override { said.push_back("idle end"); }
    void boxOpened(const headless::MessageBoxRecord& box) override { said.push_back("box " + box.caption); }
    void boxAnswered(const headless::MessageBoxRecord&, int answer) override
    {
        said.push_back("answer " + std::to_string(answer));
    }
    void keyPressed(UINT key) override { said.push_back("key " + std::to_string(key)); }
    void advanced(int ms) override { said.push_back("advance " + std::to_string(ms)); }
    void caughtUp(std::int64_t time) override { said.push_back("catch up " + std::to_string(time)); }
    void windowClosed(HWND) override { said.push_back("close"); }
    void invalidated(HWND, const RECT& area) override { said.push_back("invalidate " + std::to_string(area.right)); }

    std::vector<std::string> said;
};

using RunObserverTest = LayerTest;

// The calls of an idle call come between its start and end, a box's between
// its opening and its answer, each as it is made; the key still waiting when
// the box opens reaches the box with nothing more told.
TEST_F(RunObserverTest, TellsEachCallBetweenTheMomentsItIsMadeIn)
{
    HWND window = makeWindow(4, 4, true);
    handle = [&](const Message& message) -> std::optional<LRESULT> {
        if (message.message == WM_KEYDOWN && message.wParam == 'A') {
            // The box opens inside the dispatch of A, so its handler runs to its answer before the
            // loop fetches another message.
            MessageBoxA(window, "", "caption", MB_OK);
        }
        if (message.message == WM_DESTROY) {
            PostQuitMessage(0);
        }
        return std::nullopt;
    };
    headless::onMessageBox([](const headless::MessageBoxRecord&) {
        headless::pressKey(VK_RETURN);
        // A negative wait is told as 0, as the expected list shows.
        headless::advance(-5);
        return IDOK;
    });
    std::vector<bool> eventGiven;
    int idleCalls = 0;
    headless::onIdle([&] {
        // Looked at before and after the work of each idle call: false on entry, true once the
        // call has pressed a key, invalidated or closed the window.
        eventGiven.push_back(headless::idleCallHasEvent());
        switch (++idleCalls) {
        case 1:
            // A will open the box; B is still queued at that moment and goes to the box, so no
            // second idle call comes in between.
            headless::pressKey('A');
            headless::pressKey('B');
            headless::catchUp(3);
            break;
        case 2:
            headless::invalidate(window, RECT{0, 0, 2, 2});
            break;
        default:
            // Closing leads to WM_DESTROY, whose quit message ends the loop below after the third
            // idle call.
            headless::closeWindow(window);
        }
        eventGiven.push_back(headless::idleCallHasEvent());
    });
    Log log;
    // The observer is passed by address, so log has to live until the reset at the end lets go of
    // it.
    headless::observeRun(&log);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0)) {
        DispatchMessageA(&message);
    }
    // The numbers are key codes (65 is A, 13 is Return), the answer IDOK, which is 1, and the
    // right edge of the invalidated area.
    const std::vector<std::string> told{
        "idle", "key 65", "key 66", "catch up 3", "idle end",
        "box caption", "key 13", "advance 0", "answer 1",
        "idle", "invalidate 2", "idle end",
        "idle", "close", "idle end",
    };
    EXPECT_EQ(log.said, told);
    EXPECT_EQ(eventGiven, (std::vector<bool>{false, true, false, true, false, true}));

    headless::reset();
    headless::pressKey('A');
    EXPECT_EQ(log.said.size(), told.size()) << "reset leaves no observer";
}

}  // namespace
