// A replay on the page (host/replay_pacer.h): the program shown on the page's
// screen, each box as a dialog the player cannot answer. What the player does
// plays no part, but for two things that stop the replay: the frame's close
// button, and a journal opened that can be played, which is played next.
//
// The program is suspended in the page's wait only where the pacer sleeps, and
// at a look once every lookMs of the wall clock, so that a replay shown as
// fast as it runs is drawn, and hears the close, without waiting at each step.
#pragma once

#include <string>
#include <vector>

#include "host/replay_pacer.h"
#include "web/opened_journal.h"
#include "web/page_screen.h"

namespace web {

class ReplayView : public host::ReplayScreen {
public:
    static constexpr int lookMs = 16;

    explicit ReplayView(OpenedJournal& opened);
    // A replay that stopped in a box answers it without the pacer: its dialog is closed here.
    ~ReplayView() override;
    ReplayView(const ReplayView&) = delete;
    ReplayView& operator=(const ReplayView&) = delete;

    std::int64_t wallNow() override;
    void show() override;
    void openBox(const headless::MessageBoxRecord& box) override;
    void closeBox() override;
    void sayInPassing(const std::string& sentence) override;
    bool viewerClosed(int timeoutMs) override;

private:
    PageScreen screen;
    std::vector<int> boxes;  // open, the innermost last
    OpenedJournal& opened;
    std::int64_t lastWait;
};

}  // namespace web
