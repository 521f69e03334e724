// Replay journals measured: the size of a journal of 1,000 pieces, plain and
// gzipped, played by hand (the placing hand: a key every 150 to 400 ms, ticks
// caught up 0 to 3 ms late as a host wakes; each piece dropped, or let fall
// from its place) and in automatic play at 0 ms; how
// much faster than real time the headless layer replays each; how long a
// viewer's move to the last checkpoint takes (host/replay_viewer.h), from
// the start of the game; what recording costs a run of automatic play; and
// how long the link that shares a journal is against its pieces.
//   replay_bench [PIECES]   1000 unless told
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "harness/placing_hand.h"
#include "harness/scripted_host.h"
#include "headless/control.h"
#include "host/program_restart.h"
#include "host/replay_viewer.h"
#include "replay/checkpoints.h"
#include "replay/journal_clock.h"
#include "replay/journal_link.h"
#include "replay/journal_reader.h"
#include "replay/journal_sink.h"
#include "replay/player.h"
#include "replay/recorder.h"

namespace {

constexpr std::time_t benchSeconds = 1700000000;
constexpr std::uint32_t handSeed = 7;
constexpr int timedRuns = 7;
// Past the help box at the start, which the host answers after 700 ms.
constexpr std::int64_t firstPressAt = ScriptedHost::boxAnswerMs + 100;
constexpr std::int64_t keyGapMs = 150;
constexpr int pressesToZeroMs = 10;
constexpr std::int64_t never = 1'000'000'000'000;

using Hand = ScriptedHost::Hand;
using MakeHand = Hand (*)();  // a hand afresh for each game

// F3 and Page Down until the interval is 0, then nothing but ticks.
Hand automaticHand()
{
    auto presses = std::make_shared<int>(0);
    return [presses](std::int64_t now) -> std::optional<Press> {
        const int made = (*presses)++;
        const std::int64_t at = std::max(now + keyGapMs, firstPressAt);
        if (made == 0) {
            return Press{VK_F3, at};
        }
        return made <= pressesToZeroMs ? Press{VK_NEXT, at} : Press{VK_F3, never};
    };
}

template <PlacingHand::Landing landing>
Hand placingHand()
{
    auto hand = std::make_shared<PlacingHand>(handSeed, landing);
    return [hand](std::int64_t now) -> std::optional<Press> {
        std::optional<Press> press = (*hand)(now);
        if (press.has_value()) {
            press->at = std::max(press->at, firstPressAt);
        }
        return press;
    };
}

struct Run {
    std::string journal;
    double seconds;  // wall clock
};

// A game of `pieces` pieces from a restarted program, recorded when asked.
Run play(MakeHand makeHand, std::int64_t pieces, bool recorded)
{
    restartProgram();
    replay::fixClock(benchSeconds);
    replay::MemorySink sink;
    const auto started = std::chrono::steady_clock::now();
    {
        ScriptedHost host(makeHand(), handSeed);
        replay::Checkpoints locks;
        host.onWait([&] {
            locks.look();
            if (locks.pieces() >= pieces) {
                host.stop();
            }
        });
        std::optional<replay::Recorder> recorder;
        if (recorded) {
            recorder.emplace(sink, "headless");
        }
        const int exitCode = headless::runProgram();
        if (recorder.has_value()) {
            recorder->finish(exitCode);
        }
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    replay::fixClock(std::nullopt);
    restartProgram();
    return Run{sink.text(), took.count()};
}

std::size_t gzipped(const std::string& text)
{
    z_stream stream{};
    // 15 bits of window and 16 for gzip's header and trailer, as gzip -9 writes.
    constexpr int gzipWindowBits = 15 + 16;
    constexpr int memoryLevel = 9;
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, gzipWindowBits, memoryLevel, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        std::fprintf(stderr, "replay_bench: zlib does not start\n");
        std::exit(1);
    }
    std::string out(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    const std::size_t size = stream.total_out;
    deflateEnd(&stream);
    return size;
}

int lines(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// The quickest of a few replays, and what the last one reported.
std::pair<double, replay::Outcome> timedReplay(const std::string& journal)
{
    double quickest = 0;
    replay::Outcome outcome;
    for (int run = 0; run < timedRuns; ++run) {
        restartProgram();
        const auto started = std::chrono::steady_clock::now();
        outcome = replay::replayText(journal);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        quickest = run == 0 ? took.count() : std::min(quickest, took.count());
    }
    restartProgram();
    return {quickest, outcome};
}

bool report(const char* name, const std::string& journal)
{
    const auto [replaySeconds, outcome] = timedReplay(journal);
    if (outcome.kind != replay::Outcome::Kind::replayed) {
        std::fprintf(stderr, "replay_bench: the %s journal does not replay: %s\n", name, outcome.message.c_str());
        return false;
    }
    const double perThousand = 1000.0 / static_cast<double>(std::max<std::int64_t>(outcome.facts.pieces, 1));
    const double played = static_cast<double>(outcome.facts.time) / 1000.0;
    std::printf("%-18s %7lld %7d %9.0f %9.0f %10.1f %9.3f %9.0fx\n", name, static_cast<long long>(outcome.facts.pieces),
                lines(journal), static_cast<double>(journal.size()) * perThousand,
                static_cast<double>(gzipped(journal)) * perThousand, played, replaySeconds, played / replaySeconds);
    return true;
}

// A viewer's screen that shows nothing: at the replay's first wait it moves
// to the moment, and once it lands there, paused, it stops the replay.
class SeekingScreen : public host::ViewerScreen {
public:
    explicit SeekingScreen(replay::Position moment) : moment(moment) {}

    std::int64_t wallNow() override { return 0; }
    void show() override {}
    void openBox(const headless::MessageBoxRecord&) override {}
    void closeBox() override {}
    void sayInPassing(const std::string&) override {}
    void showWhere(const host::ViewerState& state) override { landedAt = state.line; }
    std::optional<host::ViewerCommand> nextCommand(int) override
    {
        if (!moved) {
            moved = true;
            return host::ViewerCommand{host::ViewerCommand::Kind::goTo, moment};
        }
        return host::ViewerCommand{host::ViewerCommand::Kind::stop};
    }

    int landedAt = 0;

private:
    replay::Position moment;
    bool moved = false;
};

// The quickest of a few moves from the start to the first step past the
// journal's last checkpoint, paused: the program restarted, and the journal
// replayed on the layer to there.
bool reportSeek(const char* name, const std::string& journal)
{
    const replay::JournalRead read = replay::readJournal(journal);
    int lastCheckpoint = 0;
    int checkpoints = 0;
    for (const replay::Event& event : read.journal.events) {
        if (event.kind == replay::Event::Kind::check) {
            lastCheckpoint = event.line;
            ++checkpoints;
        }
    }
    double quickest = 0;
    int landedAt = 0;
    for (int run = 0; run < timedRuns; ++run) {
        restartProgram();
        SeekingScreen screen(replay::Position{replay::Position::Kind::line, lastCheckpoint});
        host::ReplayViewer viewer(read.journal, screen, 1);
        const auto started = std::chrono::steady_clock::now();
        viewer.run();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        quickest = run == 0 ? took.count() : std::min(quickest, took.count());
        landedAt = screen.landedAt;
    }
    restartProgram();
    if (landedAt <= lastCheckpoint) {
        std::fprintf(stderr, "replay_bench: the viewer's move in the %s journal does not land past line %d\n", name,
                     lastCheckpoint);
        return false;
    }
    std::printf("%-18s %11d %9d %9.3f\n", name, checkpoints, lastCheckpoint, quickest);
    return true;
}

// The link's length, the page's address counted, for games of a few sizes up
// to twice the pieces asked, and whether it is short enough to share.
void reportLinks(std::int64_t pieces)
{
    constexpr char address[] = "https://example.org/qxstakko/";
    std::printf("\nlinks to share: %s#journal= and the journal deflated, in base64url; at most %zu characters\n",
                address, replay::longestLink);
    std::printf("%7s %20s %20s %20s\n", "pieces", "by hand, dropping", "by hand, falling", "automatic at 0 ms");
    for (const std::int64_t size : {pieces / 10, pieces / 4, pieces / 2, pieces * 3 / 4, pieces, pieces * 2}) {
        std::printf("%7lld", static_cast<long long>(size));
        for (const MakeHand hand : {placingHand<PlacingHand::Landing::drop>, placingHand<PlacingHand::Landing::fall>,
                                    automaticHand}) {
            const std::size_t length = replay::linkOfJournal(address, play(hand, size, true).journal).length;
            std::printf(" %14zu %-5s", length, length <= replay::longestLink ? "" : "long");
        }
        std::printf("\n");
    }
}

double quickestRun(MakeHand makeHand, std::int64_t pieces, bool recorded)
{
    double quickest = 0;
    for (int run = 0; run < timedRuns; ++run) {
        const double seconds = play(makeHand, pieces, recorded).seconds;
        quickest = run == 0 ? seconds : std::min(quickest, seconds);
    }
    return quickest;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::int64_t pieces = argc > 1 ? std::atoll(argv[1]) : 1000;
    if (pieces <= 0) {
        std::fprintf(stderr, "usage: replay_bench [PIECES]   (a positive count, 1000 unless told)\n");
        return 2;
    }
    std::printf("journals of %lld pieces; bytes per 1,000 pieces; replayed on the headless layer, the quickest of %d\n",
                static_cast<long long>(pieces), timedRuns);
    std::printf("%-18s %7s %7s %9s %9s %10s %9s %10s\n", "game", "pieces", "lines", "plain", "gzip -9", "played s",
                "replay s", "speed");
    const Run dropping = play(placingHand<PlacingHand::Landing::drop>, pieces, true);
    const Run falling = play(placingHand<PlacingHand::Landing::fall>, pieces, true);
    const Run automatic = play(automaticHand, pieces, true);
    if (!report("by hand, dropping", dropping.journal) || !report("by hand, falling", falling.journal) ||
        !report("automatic at 0 ms", automatic.journal)) {
        return 1;
    }
    std::printf("\na viewer's move from the start to the last checkpoint, the quickest of %d\n", timedRuns);
    std::printf("%-18s %11s %9s %9s\n", "game", "checkpoints", "at line", "seek s");
    if (!reportSeek("by hand, dropping", dropping.journal) || !reportSeek("by hand, falling", falling.journal) ||
        !reportSeek("automatic at 0 ms", automatic.journal)) {
        return 1;
    }
    const double without = quickestRun(automaticHand, pieces, false);
    const double with = quickestRun(automaticHand, pieces, true);
    std::printf("\nautomatic play at 0 ms, the quickest of %d: %.3f s without recording, %.3f s recorded (%+.1f%%)\n",
                timedRuns, without, with, 100.0 * (with - without) / without);
    reportLinks(pieces);
    return 0;
}
