// What the replay tests and the corpus maker play: a list of steps for
// ScriptedHost's hand, each a key and the milliseconds after the last press,
// or a move of the placing hand; and a whole run recorded.
#pragma once

#include <windows.h>

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "harness/placing_hand.h"
#include "harness/scripted_host.h"
#include "replay/journal_position.h"
#include "replay/player.h"

struct ScriptStep {
    UINT key;             // 0: the placing hand's key, at its pace
    std::int64_t afterMs;
};

// count moves of the placing hand.
std::vector<ScriptStep> placing(int count);
// The key count times, afterMs apart.
std::vector<ScriptStep> repeated(UINT key, std::int64_t afterMs, int count);
std::vector<ScriptStep> joined(std::initializer_list<std::vector<ScriptStep>> parts);

// The script's first press comes once the help box that opens at start has
// been answered, so that it plays the game.
class ScriptHand {
public:
    static constexpr std::int64_t firstPressAt = ScriptedHost::boxAnswerMs + 100;

    ScriptHand(std::vector<ScriptStep> steps, std::uint32_t seed);
    std::optional<Press> operator()(std::int64_t now);

private:
    std::vector<ScriptStep> steps;
    std::size_t next = 0;
    PlacingHand hand;
};

struct RecordedRun {
    std::string journal;
    std::vector<std::uint64_t> frames;  // the client area at each wait, as ScriptedHost::onWait sees it
    std::string finalFrame;             // frameLine of the main window after the run
};

// Plays the script from a restarted program on fixed seconds, recording it;
// restarts the program again afterwards.
RecordedRun recordRun(const std::vector<ScriptStep>& steps, std::time_t seconds);
// The same from the program's state as it stands, restarting nothing: a new
// process's first run, or a run after another.
RecordedRun recordAsItStands(const std::vector<ScriptStep>& steps, std::time_t seconds);

struct TakenOverRun {
    replay::Outcome outcome;
    std::string journal;     // the new game's, "" when none was taken over
    std::string finalFrame;  // frameLine of the main window after the run
};

// Replays the journal from a restarted program and takes it over at the
// moment, the script's steps playing on and the new game recorded, its
// header naming the journal as `name`; restarts the program afterwards.
// When playOn is false the host that takes over cannot start.
TakenOverRun takeOverRun(const std::string& journal, const std::string& name, const replay::Position& moment,
                         const std::vector<ScriptStep>& steps, std::time_t seconds, bool playOn = true);
