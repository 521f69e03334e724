#include "desktop/program.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "desktop/replay_view.h"
#include "desktop/sdl_handles.h"
#include "desktop/start_up.h"
#include "host/replay_pacer.h"
#include "replay/exit_status.h"
#include "replay/journal_file.h"
#include "replay/journal_sink.h"
#include "replay/player.h"
#include "replay/recorder.h"

namespace desktop {

namespace {

constexpr char recordingHost[] = "desktop";

void say(std::FILE* stream, const std::string& line)
{
    std::fprintf(stream, "qxstakko: %s\n", line.c_str());
}

void tell(const std::function<void()>& started)
{
    if (started) {
        started();
    }
}

int play(std::optional<int> scale, const std::function<void()>& started)
{
    const std::unique_ptr<Host> host = startHost(scale);
    if (host == nullptr) {
        return cannotRun;
    }
    tell(started);
    return headless::runProgram();
}

int playRecorded(const std::string& path, std::optional<int> scale, const std::function<void()>& started)
{
    const std::unique_ptr<Host> host = startHost(scale);
    if (host == nullptr) {
        return cannotRun;
    }
    replay::FileSink sink(path);
    replay::Recorder recorder(sink, recordingHost);
    if (!sink.error().empty()) {
        say(stderr, sink.error());
        return replay::exitRefused;
    }
    tell(started);
    const int exitCode = headless::runProgram();
    recorder.finish(exitCode);
    if (!sink.error().empty()) {
        say(stderr, sink.error() + "; the journal stops there");
        return replay::exitFailed;
    }
    return exitCode;
}

// The journal is read and checked before SDL starts, so that one this
// program cannot play is refused without a display.
int replayJournal(const std::string& path, double speed, std::optional<int> scale,
                  const std::function<void()>& started)
{
    const replay::JournalFile file = replay::readJournalFile(path);
    if (!file.problem.empty()) {
        say(stderr, file.problem);
        return replay::exitRefused;
    }
    std::unique_ptr<Screen> screen = startScreen(scale);
    if (screen == nullptr) {
        return cannotRun;
    }
    ReplayView view(std::move(screen));
    host::ReplayPacer pacer(view, speed);
    tell(started);
    const replay::Outcome outcome =
        replay::replay(file.journal, [&pacer](const replay::Step& step) { return pacer(step); });
    const int status = replay::exitStatus(outcome.kind);
    say(status == replay::exitDone ? stdout : stderr, file.name + ": " + outcome.message);
    return status;
}

}  // namespace

int run(const Options& options, const std::function<void()>& started)
{
    if (options.replay.has_value()) {
        return replayJournal(*options.replay, options.speed, options.scale, started);
    }
    if (options.record.has_value()) {
        return playRecorded(*options.record, options.scale, started);
    }
    return play(options.scale, started);
}

}  // namespace desktop
