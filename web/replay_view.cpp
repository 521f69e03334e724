/*
 * Carries a replay between the viewer and the page: frames, boxes and the replay's standing go
 * out, page events come back as commands. nextCommand hands out the first commands before it reads
 * an event, and until the last is handed show only notes that a frame is owed, which showWhere
 * then draws. Both nextCommand and stayAtItsEnd read events through commandOf, so a stop means the
 * same during the replay and at its end.
 */
#include "web/replay_view.h"

#include <utility>

#include "replay/journal_position.h"
#include "web/page_calls.h"

namespace web {

namespace {

// A move plays the program on unshown, or restarts it.
bool moves(const host::ViewerCommand& command)
{
    using Kind = host::ViewerCommand::Kind;
    return command.kind == Kind::nextCheckpoint || command.kind == Kind::previousCheckpoint ||
           command.kind == Kind::start || command.kind == Kind::goTo;
}

}  // namespace

ReplayView::ReplayView(OpenedJournal& openedJournal, const ViewerCommands& viewerCommands,
                       std::vector<host::ViewerCommand> firstCommands)
    : opened(openedJournal), commands(viewerCommands), first(std::move(firstCommands)), lastWait(wallNow())
{
}

ReplayView::~ReplayView()
{
    while (!boxes.empty()) {
        closeBox();
    }
    qx_page_let_go_of_surface();
}

std::int64_t ReplayView::wallNow()
{
    return static_cast<std::int64_t>(qx_page_now());
}

void ReplayView::show()
{
    if (firstHanded < first.size()) {
        showOwed = true;
        return;
    }
    screen.show();
}

void ReplayView::openBox(const headless::MessageBoxRecord& box)
{
    boxes.push_back(screen.openBox(box));
}

void ReplayView::closeBox()
{
    screen.closeBox(boxes.back());
    boxes.pop_back();
}

void ReplayView::sayInPassing(const std::string& sentence)
{
    qx_page_replay_said(sentence.data(), static_cast<int>(sentence.size()));
}

void ReplayView::showWhere(const host::ViewerState& state)
{
    // However many shows were held back, one is made here, at the first report after the last
    // command was handed.
    if (showOwed && firstHanded == first.size()) {
        showOwed = false;
        screen.show();
    }
    const std::string time = replay::clockText(state.time);
    qx_page_viewer_where(state.paused ? 1 : 0, state.speed, state.line, state.lines, time.data(),
                         static_cast<int>(time.size()), state.checkpoint, state.checkpoints);
}

std::optional<host::ViewerCommand> ReplayView::nextCommand(int timeoutMs)
{
    if (firstHanded < first.size()) {
        return handed(first[firstHanded++]);
    }
    // A zero timeout still gives the page its turn once lookMs has passed: with the last wait
    // ending at 1000, a call at 1010 skips it and one at 1016 makes it. Events are taken below
    // either way.
    if (timeoutMs != 0 || wallNow() - lastWait >= lookMs) {
        qx_page_wait(timeoutMs);
        lastWait = wallNow();
    }
    PageEvent event{};
    // Events that bring no command are dropped; the first that brings one ends the loop, leaving
    // later ones for the next call.
    while (qx_page_take_event(&event) != 0) {
        if (const std::optional<host::ViewerCommand> command = commandOf(event)) {
            return handed(*command);
        }
    }
    return std::nullopt;
}

std::optional<std::vector<host::ViewerCommand>> ReplayView::stayAtItsEnd()
{
    screen.showLast();
    for (;;) {
        qx_page_wait(host::waitForCommand);
        PageEvent event{};
        while (qx_page_take_event(&event) != 0) {
            const std::optional<host::ViewerCommand> command = commandOf(event);
            if (!command.has_value()) {
                continue;
            }
            if (command->kind == host::ViewerCommand::Kind::stop) {
                return std::nullopt;
            }
            // A command that does nothing at the end gives no list, and the waiting goes on. An
            // empty list is an answer too: play again with no first commands.
            if (std::optional<std::vector<host::ViewerCommand>> again = commands.fromItsEnd(*command)) {
                return again;
            }
        }
    }
}

std::optional<host::ViewerCommand> ReplayView::commandOf(const PageEvent& event)
{
    // The kind is tested before take is called, so only a replayOpened event offers its number. If
    // take declines it, commands.of finds no control in it and the replay goes on.
    if (event.kind == PageEvent::closeClicked || (event.kind == PageEvent::replayOpened && opened.take(event.number))) {
        return host::ViewerCommand{host::ViewerCommand::Kind::stop};
    }
    return commands.of(event);
}

// What the program draws while a move runs is not the page's to show: the
// surface is let go of until the move lands.
std::optional<host::ViewerCommand> ReplayView::handed(const host::ViewerCommand& command)
{
    if (moves(command)) {
        qx_page_let_go_of_surface();
    }
    return command;
}

}  // namespace web
