/*
 * Four ways through the program, chosen in run: a plain game, a recorded game, a journal replayed,
 * and a game taken over from a journal. Each gives an exit status back rather than ending the
 * process, and stops early with cannotRun when the screen or host does not start, the reason then
 * being already on stderr. Journals are read before anything of SDL. Those that record look at the
 * sink's error twice: before the game, to refuse it, and after the recorder's finish, to fail it.
 */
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

// Flushed, as a line may come long before the program ends.
void say(std::FILE* stream, const std::string& line)
{
    std::fprintf(stream, "qxstakko: %s\n", line.c_str());
    std::fflush(stream);
}

// An empty std::function throws when called, and run's default for started is one, so it is tested
// first.
void tell(const std::function<void()>& started)
{
    if (started) {
        started();
    }
}

int play(std::optional<int> scale, const std::function<void()>& started)
{
    // Held until the function returns, so that the screen and SDL outlast the game run below.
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
    // Asked only once the recorder exists too, so that an error from making either one refuses the
    // game.
    if (!sink.error().empty()) {
        say(stderr, sink.error());
        return replay::exitRefused;
    }
    tell(started);
    const int exitCode = headless::runProgram();
    recorder.finish(exitCode);
    // Asked after finish, so that a failure in the journal's last lines counts as well. A broken
    // journal outweighs the game's own exit code, which is then not returned.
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
    // The outcome's line goes to stdout only for exitDone; any other status puts it on stderr.
    say(status == replay::exitDone ? stdout : stderr, file.name + ": " + outcome.message);
    return status;
}

// The game taken over from the journal at the moment, on a host started
// there, its journal recorded when asked: the replay's exit status until it
// is taken over, then the game's. The journal to record is made first, so
// that one that cannot be is refused before anything runs.
int playFrom(const std::string& path, const replay::Position& moment, const std::optional<std::string>& record,
             std::optional<int> scale, const std::function<void()>& started)
{
    const replay::JournalFile file = replay::readJournalFile(path);
    if (!file.problem.empty()) {
        say(stderr, file.problem);
        return replay::exitRefused;
    }
    std::optional<replay::FileSink> sink;
    if (record.has_value()) {
        sink.emplace(*record);
        if (!sink->error().empty()) {
            say(stderr, sink->error());
            return replay::exitRefused;
        }
    }
    // Filled in by the callback below but declared out here: the game plays on inside
    // replay::replay after the callback has returned, and the recorder is finished only after
    // that. Being declared after the sink and the host, the recorder is also destroyed before
    // them.
    std::unique_ptr<Host> host;
    std::optional<replay::Recorder> recorder;
    replay::TakeOver takeOver{moment, [&](const replay::HandOver& handOver) {
                                  host = startHost(scale);
                                  if (host == nullptr) {
                                      return false;
                                  }
                                  if (sink.has_value()) {
                                      recorder.emplace(*sink, recordingHost, file.origin, handOver);
                                  }
                                  say(stdout, file.name + ": " + handOver.said);
                                  tell(started);
                                  return true;
                              }};
    const replay::Outcome outcome = replay::replay(file.journal, nullptr, &takeOver);
    if (outcome.kind != replay::Outcome::Kind::takenOver) {
        // The callback gave false, as the host did not start; startHost has said why, so no second
        // line is written.
        if (outcome.kind == replay::Outcome::Kind::stopped) {
            return cannotRun;
        }
        // A replay that ran to its end did its work as a replay, yet never came to the moment. Its
        // exitDone would report success for a game that was not taken over, so it becomes
        // exitRefused; other outcomes keep their own status and message.
        const bool ended = replay::exitStatus(outcome.kind) == replay::exitDone;
        say(stderr, file.name + ": " +
                        (ended ? "its game ends before " + replay::positionName(moment) + ": nothing to take over"
                               : outcome.message));
        return ended ? replay::exitRefused : replay::exitStatus(outcome.kind);
    }
    const int exitCode = outcome.facts.exitCode;
    if (recorder.has_value()) {
        recorder->finish(exitCode);
        if (!sink->error().empty()) {
            say(stderr, sink->error() + "; the journal stops there");
            return replay::exitFailed;
        }
    }
    return exitCode;
}

}  // namespace

// The order of the tests matters: from comes together with replay, so tested after it a take-over
// would run as a plain replay. Whoever sets options.from must set options.replay as well, since it
// is dereferenced here untested.
int run(const Options& options, const std::function<void()>& started)
{
    if (options.from.has_value()) {
        return playFrom(*options.replay, *options.from, options.record, options.scale, started);
    }
    if (options.replay.has_value()) {
        return replayJournal(*options.replay, options.speed, options.scale, started);
    }
    if (options.record.has_value()) {
        return playRecorded(*options.record, options.scale, started);
    }
    return play(options.scale, started);
}

}  // namespace desktop
