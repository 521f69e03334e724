// The browser host: the headless layer given a canvas, the page's key events
// (from the keyboard, the page's touch pad and gamepads), the browser's clock
// and HTML dialogs, through the host loop (host/host_loop.h). What is the
// page's own: the program suspended in the page's wait while the browser runs
// on, and the page's events turned into the loop's and the layer's. The wall
// clock stands still while the page is hidden (qx_page_now), so the layer's
// clock does too, and the game takes up where it stood when the page returns.
//
// A journal the player opens is read at once; one that can be played ends the
// game (host::HostLoop::endGame) once the player agrees to it, when the page
// has asked: the boxes open are answered, and the main window is closed.
#pragma once

#include <vector>

#include "headless/control.h"
#include "host/host_loop.h"
#include "web/opened_journal.h"
#include "web/page_calls.h"
#include "web/page_screen.h"

namespace web {

class Host : private host::GameScreen {
public:
    // On a scripted clock the layer's time passes only when the test page
    // says so; otherwise it runs with the browser's clock.
    enum class Clock { browser, scripted };

    // Installs the layer's idle and message-box handlers; the destructor takes them away.
    Host(Clock clock, OpenedJournal& opened);
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

private:
    struct OpenBox {
        int id;
        bool answered;
    };

    std::int64_t wallNow() override;
    void show() override;
    void openBox(const headless::MessageBoxRecord& record) override;
    void closeBox() override;
    bool boxAnswered() override;
    void answerBox() override;
    bool waitForEvent(std::optional<std::int64_t> sleepMs) override;
    bool handleEvent() override;

    bool handlePad(int standardIndex, bool pressed);
    void answer(int box);
    bool takeJournal(int size);

    PageScreen screen;
    std::vector<OpenBox> boxes;  // open, the innermost last
    OpenedJournal& opened;
    PageEvent event{};           // what the last wait brought
    host::HostLoop loop;         // taken away first
};

}  // namespace web
