/*
 * Translates the page's named controls into viewer commands, and a command given at the replay's
 * end into the list a fresh viewer starts with. A control passes through both there:
 * lastCheckpoint becomes a goTo in of, which fromItsEnd then puts after a pause.
 */
#include "web/viewer_commands.h"

#include <array>
#include <string_view>

namespace web {

namespace {

using Kind = host::ViewerCommand::Kind;

struct NamedCommand {
    std::string_view name;
    Kind kind;
};

// lastCheckpoint and goToLine, a moment of their own, come apart.
constexpr std::array<NamedCommand, 8> namedCommands{{
    {"pauseOrResume", Kind::pauseOrResume},
    {"faster", Kind::faster},
    {"slower", Kind::slower},
    {"nextCheckpoint", Kind::nextCheckpoint},
    {"previousCheckpoint", Kind::previousCheckpoint},
    {"start", Kind::start},
    {"playFromHere", Kind::playFromHere},
    {"stop", Kind::stop},
}};

host::ViewerCommand goToLine(int line)
{
    return host::ViewerCommand{Kind::goTo, replay::Position{replay::Position::Kind::line, line}};
}

}  // namespace

ViewerCommands::ViewerCommands(const replay::Journal& journal)
{
    for (const replay::Event& event : journal.events) {
        if (event.kind == replay::Event::Kind::check) {
            lastCheckpointLine = event.line;
        }
    }
}

std::optional<host::ViewerCommand> ViewerCommands::of(const PageEvent& event) const
{
    if (event.kind != PageEvent::viewerCommand) {
        return std::nullopt;
    }
    const std::string_view name(event.key);
    if (name == "goToLine") {
        return goToLine(event.number);
    }
    if (name == "lastCheckpoint") {
        // With no checkpoint to go to, the start stands in, as it does for previousCheckpoint in
        // fromItsEnd.
        return lastCheckpointLine == 0 ? host::ViewerCommand{Kind::start} : goToLine(lastCheckpointLine);
    }
    for (const NamedCommand& named : namedCommands) {
        if (named.name == name) {
            return host::ViewerCommand{named.kind};
        }
    }
    return std::nullopt;
}

std::optional<std::vector<host::ViewerCommand>> ViewerCommands::fromItsEnd(const host::ViewerCommand& command) const
{
    // The command toggles, so it is put in a list once, ahead of the move.
    const host::ViewerCommand pause{Kind::pauseOrResume};
    switch (command.kind) {
    case Kind::pauseOrResume:
        // Empty but present, unlike the nullopt below: the caller leaves the end and replays with
        // nothing to do first.
        return std::vector<host::ViewerCommand>{};
    case Kind::start:
        return std::vector<host::ViewerCommand>{command};
    case Kind::previousCheckpoint:
        if (lastCheckpointLine == 0) {
            return std::vector<host::ViewerCommand>{host::ViewerCommand{Kind::start}};
        }
        return std::vector<host::ViewerCommand>{pause, goToLine(lastCheckpointLine)};
    case Kind::goTo:
        return std::vector<host::ViewerCommand>{pause, command};
    case Kind::faster:
    case Kind::slower:
    case Kind::nextCheckpoint:
    case Kind::playFromHere:
    case Kind::stop:
        break;
    }
    return std::nullopt;
}

}  // namespace web
