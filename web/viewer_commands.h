// The replay viewer's controls on the page (web/page/script/viewer.js: its
// keys, buttons and timeline), each a PageEvent::viewerCommand named by its
// key, as host::ReplayViewer's commands; and what they do once the replay has
// come to its end, where the viewer stays on its last frame.
#pragma once

#include <optional>
#include <vector>

#include "host/replay_viewer.h"
#include "replay/journal.h"
#include "web/page_event.h"

namespace web {

class ViewerCommands {
public:
    explicit ViewerCommands(const replay::Journal& journal);

    // Nothing for an event that names no control.
    std::optional<host::ViewerCommand> of(const PageEvent& event) const;
    // What a viewer started afresh is given first, to do what the command
    // does at the journal's end: go back to the start, to the last
    // checkpoint, or to a moment, paused; or play again from the start (a
    // resume). Nothing for a command that does nothing there.
    std::optional<std::vector<host::ViewerCommand>> fromItsEnd(const host::ViewerCommand& command) const;

private:
    int lastCheckpointLine = 0;  // 0 for none
};

}  // namespace web
