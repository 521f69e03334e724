// A replay on the page, in its viewer (host/replay_viewer.h): the program
// shown on the page's screen, each box as a dialog the player cannot answer,
// where the replay stands beside the frame, and the viewer's controls
// (web/viewer_commands.h) as its commands. The frame's close button stops the
// replay, and so does a journal opened that can be played, which is played
// next; nothing else the player does reaches the program.
//
// The program is suspended in the page's wait only where the viewer waits,
// and at a look once every lookMs of the wall clock, so that a replay shown
// as fast as it runs is drawn, and hears the viewer, without waiting at each
// step.
//
// A view can be given the commands a viewer started afresh does first (a
// move from the journal's end, web/viewer_commands.h): it shows nothing of
// the program until it has handed the last of them, so that only where they
// land is seen.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "host/replay_viewer.h"
#include "web/opened_journal.h"
#include "web/page_screen.h"
#include "web/viewer_commands.h"

namespace web {

class ReplayView : public host::ViewerScreen {
public:
    static constexpr int lookMs = 16;

    ReplayView(OpenedJournal& opened, const ViewerCommands& commands, std::vector<host::ViewerCommand> first);
    // A replay that stopped in a box answers it without the viewer: its dialog
    // is closed here. The surface is let go of, as the program restarts next.
    ~ReplayView() override;
    ReplayView(const ReplayView&) = delete;
    ReplayView& operator=(const ReplayView&) = delete;

    std::int64_t wallNow() override;
    void show() override;
    void openBox(const headless::MessageBoxRecord& box) override;
    void closeBox() override;
    void sayInPassing(const std::string& sentence) override;
    void showWhere(const host::ViewerState& state) override;
    std::optional<host::ViewerCommand> nextCommand(int timeoutMs) override;

    // The replay has ended: its last frame shown, the viewer waits on it for
    // a command that moves it back, answering the commands a viewer started
    // afresh is to do first; nothing once it leaves: stopped, or for a
    // journal opened, which waits to be played.
    std::optional<std::vector<host::ViewerCommand>> stayAtItsEnd();

private:
    // The command or the stop that the event brings.
    std::optional<host::ViewerCommand> commandOf(const PageEvent& event);
    std::optional<host::ViewerCommand> handed(const host::ViewerCommand& command);

    PageScreen screen;
    std::vector<int> boxes;  // open, the innermost last
    OpenedJournal& opened;
    const ViewerCommands& commands;
    std::vector<host::ViewerCommand> first;
    std::size_t firstHanded = 0;
    bool showOwed = false;  // a show held back while the first commands were handed
    std::int64_t lastWait;
};

}  // namespace web
