/*
 * Turns lists of scripted steps into whole headless runs, kept as journal text with the final
 * frame. A ScriptHand supplies the ScriptedHost with presses while a Recorder writes to a
 * MemorySink. The same seconds value fixes the clock and seeds both host and hand, and the clock
 * is released before a run is returned.
 */
#include "tests/replay/scripted_play.h"

#include <algorithm>

#include "harness/frame_digest.h"
#include "headless/control.h"
#include "host/program_restart.h"
#include "replay/journal_clock.h"
#include "replay/journal_reader.h"
#include "replay/journal_sink.h"
#include "replay/recorder.h"

std::vector<ScriptStep> placing(int count)
{
    // Key 0 hands the move to the placing hand, so the 0 ms beside it is never read.
    return std::vector<ScriptStep>(static_cast<std::size_t>(count), ScriptStep{0, 0});
}

std::vector<ScriptStep> repeated(UINT key, std::int64_t afterMs, int count)
{
    return std::vector<ScriptStep>(static_cast<std::size_t>(count), ScriptStep{key, afterMs});
}

std::vector<ScriptStep> joined(std::initializer_list<std::vector<ScriptStep>> parts)
{
    std::vector<ScriptStep> steps;
    for (const std::vector<ScriptStep>& part : parts) {
        steps.insert(steps.end(), part.begin(), part.end());
    }
    return steps;
}

ScriptHand::ScriptHand(std::vector<ScriptStep> script, std::uint32_t seed) : steps(std::move(script)), hand(seed) {}

std::optional<Press> ScriptHand::operator()(std::int64_t now)
{
    // A used-up script gives no press.
    if (next == steps.size()) {
        return std::nullopt;
    }
    const ScriptStep step = steps[next++];
    Press press = step.key == 0 ? *hand(now) : Press{step.key, now + step.afterMs};
    // Raises only presses that would come too early; later ones keep their time.
    press.at = std::max(press.at, firstPressAt);
    return press;
}

RecordedRun recordRun(const std::vector<ScriptStep>& steps, std::time_t seconds)
{
    restartProgram();
    RecordedRun run = recordAsItStands(steps, seconds);
    restartProgram();
    return run;
}

RecordedRun recordAsItStands(const std::vector<ScriptStep>& steps, std::time_t seconds)
{
    replay::fixClock(seconds);
    RecordedRun run;
    replay::MemorySink sink;
    {
        const auto seed = static_cast<std::uint32_t>(seconds);
        ScriptedHost host(ScriptHand(steps, seed), seed);
        host.onWait([&run] { run.frames.push_back(frameDigest(headless::mainWindow())); });
        replay::Recorder recorder(sink, "headless");
        recorder.finish(headless::runProgram());
    }
    run.journal = sink.text();
    run.finalFrame = frameLine(headless::mainWindow());
    replay::fixClock(std::nullopt);
    return run;
}

TakenOverRun takeOverRun(const std::string& journal, const std::string& name, const replay::Position& moment,
                         const std::vector<ScriptStep>& steps, std::time_t seconds, bool playOn)
{
    restartProgram();
    replay::fixClock(seconds);
    const replay::JournalRead read = replay::readJournal(journal);
    replay::MemorySink sink;
    // Both are filled by the callback in the middle of the replay and must outlive it, so they are
    // declared out here, after the sink the recorder writes to.
    std::optional<replay::Recorder> recorder;
    std::optional<ScriptedHost> host;
    replay::TakeOver takeOver{moment, [&](const replay::HandOver& handOver) {
                                  if (!playOn) {
                                      return false;
                                  }
                                  recorder.emplace(sink, "headless", name, handOver);
                                  const auto seed = static_cast<std::uint32_t>(seconds);
                                  host.emplace(ScriptHand(steps, seed), seed);
                                  return true;
                              }};
    TakenOverRun run;
    // An unreadable journal is never replayed, so the callback does not run and the new journal
    // stays empty.
    run.outcome = read.problem.empty() ? replay::replay(read.journal, nullptr, &takeOver)
                                       : replay::Outcome{replay::Outcome::Kind::unreadable, read.problem, {}};
    if (recorder.has_value()) {
        recorder->finish(run.outcome.facts.exitCode);
        run.journal = sink.text();
    }
    run.finalFrame = frameLine(headless::mainWindow());
    // Left to the end of the scope, these two would outlive the fixed clock and the restart below.
    host.reset();
    recorder.reset();
    replay::fixClock(std::nullopt);
    restartProgram();
    return run;
}
