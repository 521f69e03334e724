/*
 * Replays a journal up to a chosen moment, lets an AutoPlayOn play the game on from there, and
 * reports both parts. The replay calls back at the hand-over, where the recorder and the player
 * are created; they stay empty if the moment never comes, and the code after the replay tells the
 * cases apart by that. options.from must be set. The player's result is taken first, then the
 * recorder is finished, and the report is written last.
 */
#include "tools/autoplay_sim/replay/journal_take_over.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "replay/journal_sink.h"
#include "replay/player.h"
#include "replay/recorder.h"
#include "tools/autoplay_sim/io/fd_io.h"
#include "tools/autoplay_sim/replay/auto_play_on.h"
#include "tools/autoplay_sim/replay/replay_report.h"

namespace {

constexpr char recordingHost[] = "simulator";

void say(const std::string& line)
{
    std::fprintf(stderr, "autoplay_sim: %s\n", line.c_str());
}

}  // namespace

int takeOverJournal(const Options& options, const replay::JournalFile& read, int reportFd)
{
    std::unique_ptr<replay::FileSink> sink;
    if (!options.record.empty()) {
        // Opened before the replay, so that a journal that cannot be made is refused before
        // anything is played.
        sink = std::make_unique<replay::FileSink>(options.record);
        if (!sink->error().empty()) {
            say(sink->error());
            return replay::exitRefused;
        }
    }
    // Declared after the sink because locals are destroyed in reverse order: the recorder goes
    // before the sink it was given.
    std::optional<replay::Recorder> recorder;
    std::optional<AutoPlayOn> player;
    std::optional<PlayedOn> playedOn;
    const auto start = std::chrono::steady_clock::now();
    std::optional<std::chrono::steady_clock::time_point> handedOver;
    replay::TakeOver takeOver{options.from, [&](const replay::HandOver& handOver) {
                                  handedOver = std::chrono::steady_clock::now();
                                  if (sink) {
                                      recorder.emplace(*sink, recordingHost, read.origin, handOver);
                                  }
                                  // The piece limit counts from here, not from the start of the
                                  // game: after 120 replayed pieces, a limit of 10000 caps the
                                  // game at 10120 in all.
                                  player.emplace(handOver.checkpoints, options.maxPieces);
                                  playedOn = PlayedOn{handOver.line, {}, options.record};
                                  return true;
                              }};
    ReplayReport report{read.name, read.journal.header, journalSeed(read.journal), {}, 0, 0, "", {}, 0, std::nullopt};
    report.outcome = replay::replay(read.journal, nullptr, &takeOver);
    // Only the replayed part is timed: the clock stops at the hand-over, or at the end of the
    // replay if there was none.
    report.seconds =
        std::chrono::duration<double>(handedOver.value_or(std::chrono::steady_clock::now()) - start).count();
    const int status = replay::exitStatus(report.outcome.kind);
    if (status == replay::exitRefused) {
        say(read.name + ": " + report.outcome.message);
        return status;
    }
    // The replay ended well but the callback never ran. A replay that diverged before the moment
    // does not stop here and still gets its report.
    if (!playedOn && status == replay::exitDone) {
        say(read.name + ": its game ends before " + replay::positionName(*options.from) + ": nothing to take over");
        return replay::exitRefused;
    }
    if (playedOn) {
        // The result is copied out before the reset, which destroys the player and takes its idle
        // and box handlers off the layer.
        playedOn->result = player->result();
        report.playedOn = playedOn;
        player.reset();
    }
    int answered = status;
    if (recorder) {
        recorder->finish(report.outcome.facts.exitCode);
        // Checked after finish, so that a failure while ending the journal counts as well.
        if (!sink->error().empty()) {
            say(sink->error() + "; the journal stops there");
            answered = replay::exitFailed;
        }
    }
    const std::string written = options.json ? replayJson(report) : replayText(report);
    if (!writeAll(reportFd, written.data(), written.size())) {
        say(std::string("cannot write the report to standard output: ") + std::strerror(errno));
        answered = replay::exitFailed;
    }
    if (report.outcome.kind == replay::Outcome::Kind::diverged) {
        say(read.name + ": " + report.outcome.message);
    }
    return answered;
}
