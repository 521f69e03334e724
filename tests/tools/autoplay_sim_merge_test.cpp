// The simulator's shards merged into the report of their run, in any order and
// of any mix of shares; every file that is not an honest shard of one run and
// one build refused in one line; games played again to find a forged shard out;
// and two runs compared.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/text_lines.h"
#include "tests/tools/simulator_process.h"
#include "tests/tools/simulator_reports.h"
#include "tools/autoplay_sim/report/build_identity.h"
#include "tools/autoplay_sim/report/report.h"
#include "tools/autoplay_sim/run/game_seeds.h"

namespace {

// Twelve games over four shards give three each: shard k plays games k, k + 4 and k + 8, so shard
// 3 holds 3, 7 and 11. The errors expected below quote the seed, the cap and these game numbers,
// so a change here changes them too.
const std::vector<std::string> shardedRun{"--games", "12", "--seed", "5", "--max-pieces", "120"};

// The output of shard k of n of shardedRun.
std::string playShard(int k, int n = 4, const std::vector<std::string>& run = shardedRun)
{
    // One job a shard, so that a merge of four must count four workers whatever machine it runs
    // on.
    const SimulatorProcess::Ended shard =
        runSimulator(with(run, {"--shard", std::to_string(k) + "/" + std::to_string(n), "--jobs", "1"}));
    // EXPECT rather than ASSERT, which returns without a value and so cannot stand in a function
    // that returns a string.
    EXPECT_EQ(shard.exitCode, 0) << shard.errors;
    return shard.output;
}

// The text with the value after the first `"key": ` that follows `after` put in place.
std::string withValue(std::string text, const std::string& after, const std::string& key, const std::string& value)
{
    const std::size_t field = text.find("\"" + key + "\": ", text.find(after));
    // Steps over the key, its two quotes, the colon and the space: for "pieces" that is 6 + 4 = 10
    // characters.
    const std::size_t start = field + key.size() + 4;
    // The old value ends at the next comma or closing brace, so this suits numbers and plain
    // words, not a text that holds either character.
    text.replace(start, text.find_first_of(",}", start) - start, value);
    return text;
}

// Each search starts again from the same marker in the text as changed so far, so the pairs need
// not follow the order of the fields.
std::string withValues(std::string text, const std::string& after,
                       const std::vector<std::pair<std::string, std::string>>& values)
{
    for (const auto& [key, value] : values) {
        text = withValue(text, after, key, value);
    }
    return text;
}

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    // Changes the first occurrence only. When there is none, replace throws, so a change in the
    // report's form stops the test instead of passing an unaltered file off as a forged one.
    text.replace(text.find(from), from.size(), to);
    return text;
}

// A CSV's rows without their sixth column, the seconds.
std::string withoutSeconds(const std::string& csv)
{
    std::string kept;
    // Each row must end with a line feed, the last one too: the loop ends by stepping past it.
    for (std::size_t start = 0; start < csv.size();) {
        const std::size_t end = csv.find('\n', start);
        const std::string row = csv.substr(start, end - start);
        std::size_t fifth = 0;
        // Leaves fifth just after the fifth comma. In "a,b,c,d,e,1.5,g" that is index 10, and the
        // row is kept as "a,b,c,d,e,,g": the column stays, but empty. A further column must follow
        // the seconds, since the rest is taken from the next comma on.
        for (int comma = 0; comma < 5; ++comma) {
            fifth = row.find(',', fifth) + 1;
        }
        kept += row.substr(0, fifth) + row.substr(row.find(',', fifth)) + "\n";
        start = end + 1;
    }
    return kept;
}

// The same twelve games are reported five ways: from shuffled shards as JSON and as text, from
// shares of different sizes, with one shard on standard input, and from a single run as the
// yardstick. Only timing may differ, so it is taken out before each comparison.
TEST(SimulatorShards, MergedInAnyOrderTheyReportAsTheRunOnOneMachine)
{
    ScratchDirectory directory;
    std::vector<std::string> files;
    for (int k = 0; k < 4; ++k) {
        files.push_back(directory.write("shard-" + std::to_string(k) + ".json", playShard(k)));
    }
    // Share 0 of 2 holds the even games, the same six as shares 0/4 and 2/4 together. With 1/4 and
    // 3/4 that makes 6 + 3 + 3 = 12 and no game twice.
    const std::string half = directory.write("half-0.json", playShard(0, 2));
    const std::vector<std::string> shuffled{files[2], files[0], files[3], files[1]};
    const SimulatorProcess::Ended json =
        runSimulator(with({"merge", "--json", "--per-game", directory.path + "/merged.csv"}, shuffled));
    const SimulatorProcess::Ended text = runSimulator(with({"merge", "--progress"}, shuffled));
    const SimulatorProcess::Ended mixed = runSimulator({"merge", "--json", files[3], half, files[1]});
    // The shard missing from the list of files is files[2], fed through the pipe and named by the
    // single dash.
    const SimulatorProcess::Ended fromInput = runSimulator({"merge", "--json", "--", "-", files[0], files[1], files[3]},
                                                           SimulatorProcess::Output::pipe, files[2]);
    const SimulatorProcess::Ended oneJson =
        runSimulator(with(shardedRun, {"--json", "--jobs", "2", "--per-game", directory.path + "/one.csv"}));
    const SimulatorProcess::Ended oneText = runSimulator(with(shardedRun, {"--jobs", "2"}));

    ASSERT_EQ(json.exitCode, 0) << json.errors;
    ASSERT_EQ(text.exitCode, 0) << text.errors;
    // The single run used two workers and the merge counts four, so even the worker count would
    // differ if timing were left in.
    EXPECT_EQ(withoutTiming(json.output), withoutTiming(oneJson.output));
    EXPECT_EQ(withoutTiming(mixed.output), withoutTiming(oneJson.output))
        << "shares 0/2, 1/4 and 3/4: " << mixed.errors;
    EXPECT_EQ(withoutTiming(fromInput.output), withoutTiming(oneJson.output))
        << "- is standard input: " << fromInput.errors;
    EXPECT_EQ(withoutTimingLines(text.output), withoutTimingLines(oneText.output));
    EXPECT_EQ(withoutSeconds(directory.read("merged.csv")), withoutSeconds(directory.read("one.csv")));
    // Game 11 is the run's last, so its line shows that the listing reaches the end.
    EXPECT_NE(gameLine(json.output, 11), "") << json.output;
    EXPECT_NE(json.output.find("\"workers\": 4,"), std::string::npos) << "each shard's one worker";
    // The opening bracket in the text pins this shard to first place: the list follows the order
    // on the command line, not the shard numbers. Its three games are 2, 6 and 10.
    EXPECT_NE(json.output.find("\"shards\": [{\"file\": \"" + files[2] +
                               "\", \"shard\": \"2/4\", \"games\": 3, "
                               "\"workers\": 1, \"seconds\": "),
              std::string::npos)
        << json.output;
    EXPECT_NE(text.output.find("shard 2/4         3 games on 1 worker in "), std::string::npos) << text.output;
    // This merge ran without --progress, so its error stream must stay empty.
    EXPECT_EQ(json.errors, "");
    EXPECT_NE(text.errors.find("] 4/4 shards\n"), std::string::npos) << "the progress shows the shards read";

    // A merged run reads back as its only shard, its shards listed still.
    const std::string merged = directory.write("merged.json", json.output);
    const SimulatorProcess::Ended again = runSimulator({"merge", "--json", merged});
    EXPECT_EQ(again.exitCode, 0) << again.errors;
    // Compares everything from the shard list to the end of the report, so a second merge must
    // neither add itself as a shard nor alter the first one's figures.
    EXPECT_EQ(again.output.substr(again.output.find("\"shards\"")), json.output.substr(json.output.find("\"shards\"")));
}

// Every case starts from four good shards and spoils one thing, so that the error can only come
// from that. The table pairs each set of files with the exact line expected.
TEST(SimulatorShards, MergeRefusesWhatIsNotOneWholeRunInOneLine)
{
    ScratchDirectory directory;
    std::vector<std::string> shard;
    for (int k = 0; k < 4; ++k) {
        shard.push_back(directory.write("shard-" + std::to_string(k) + ".json", playShard(k)));
    }
    const std::string last = playShard(3);
    const std::string& dir = directory.path;
    const auto file = [&directory](const std::string& name, const std::string& text) {
        return directory.write(name, text);
    };
    // Shard 1 played a second time. Its games are the same as the first file's, and it must be
    // refused all the same, or they would count twice.
    const std::string again = file("again-1.json", playShard(1));
    const std::string otherSeed =
        file("seed-6.json", playShard(3, 4, {"--games", "12", "--seed", "6", "--max-pieces", "120"}));
    // Built from the program's own constants, so the search still finds its text after the version
    // or the build changes.
    const std::string version = "\"version\": \"" + std::string(programVersion) + "\"";
    const std::string otherVersion = file("version-0.9.0.json", replaced(last, version, "\"version\": \"0.9.0\""));
    const std::string build = "\"build\": \"" + std::string(programBuild) + "\"";
    const std::string otherBuild =
        file("build.json", replaced(directory.read("shard-1.json"), build, "\"build\": \"1.0.0, another\""));
    // Cut short as a shard stopped in mid-write leaves its file: in its last line, and in a game.
    const std::string cutTotals = file("cut-totals.json", last.substr(0, last.size() - 10));
    // Keeps 20 characters from the start of game 7's line. Its opening takes 11, so the cut falls
    // within the field after it.
    const std::string cutGame = file("cut-game.json", last.substr(0, last.find("{\"game\": 7,") + 20));
    // A run's counts up to what --games takes are a shard's to claim; past that, none.
    const std::string claimed = "\"games_asked\": 3, ";
    // The two counts agree: 4294967296 games over 4 shards are 1073741824 each. With the claim
    // itself in order, what is refused is the missing game 15, the next after 11 in shard 3.
    const std::string atBound = file(
        "at-bound.json",
        withValue(replaced(last, claimed, "\"games_asked\": 1073741824, "), "\"shard\"", "run_games", "4294967296"));
    // One more than the bound. Here and in the next file games_asked stays at 3, yet the error
    // expected is the one about the run's size.
    const std::string pastBound = file("past-bound.json", withValue(last, "\"shard\"", "run_games", "4294967297"));
    const std::string farPast = file("far-past.json", withValue(last, "\"shard\"", "run_games", "9000000000000000000"));
    // Games that cannot have been played, and timings that cannot have been measured.
    const std::string game3 = "{\"game\": 3,";
    // Alters fields found after a marker: the start of game 3's line or of the timing. The marker
    // comes last here, unlike in withValues.
    const auto forged = [&](const std::string& name, const std::vector<std::pair<std::string, std::string>>& values,
                            const std::string& after) { return file(name, withValues(last, after, values)); };
    const std::string pastCap = forged("past-cap.json", {{"pieces", "99999"}}, game3);
    // One piece short of the cap while claiming to have been stopped by it.
    const std::string shortCap = forged("short-cap.json", {{"pieces", "119"}, {"end", "\"capped\""}}, game3);
    const std::string negative = forged("negative.json", {{"rows_cleared", "-5"}}, game3);
    // The game is put at the cap, 120 pieces, so that its rows alone are wrong: 120 pieces of 4
    // squares fill at most 480 / 12 = 40 rows. The rows claimed are the largest signed 64-bit
    // number, which would overflow if multiplied by the width of a row.
    const std::string tooManyRows =
        forged("rows.json", {{"pieces", "120"}, {"end", "\"capped\""}, {"rows_cleared", "9223372036854775807"}}, game3);
    const std::string timing = "\"timing\"";
    // Every ordered comparison with nan is false, so a check that only asks whether the seconds
    // are too small or too large would let it through.
    const std::string nan = forged("nan.json", {{"seconds", "nan"}}, timing);
    const std::string negativeTime = forged("negative-time.json", {{"seconds", "-5.000"}}, timing);
    const std::string infinite = forged("inf.json", {{"seconds", "inf"}}, timing);
    // This is 2 to the 32nd plus 1, which cut to 32 bits would read as an innocent 1.
    const std::string workers = forged("workers.json", {{"workers", "4294967297"}}, timing);
    const std::string unknown = file("unknown.json", replaced(last, "\"host\": ", "\"extra\": 1, \"host\": "));
    // Both values are 1, the shard's true count, so the file is refused for the repeated key and
    // not for a contradiction.
    const std::string twice = file("twice.json", replaced(last, "{\"workers\": ", "{\"workers\": 1, \"workers\": "));
    // A shard of another form than the simulator's: with CRLF line ends, or compressed.
    std::string crlf;
    // linesOf takes the line feed off, so each line gets both characters back.
    for (const std::string& line : linesOf(last)) {
        crlf += line + "\r\n";
    }
    const std::string windows = file("crlf.json", crlf);
    // The length is given because the bytes hold zeros, at the first of which a plain C string
    // would end.
    const std::string gzip = file("shard-3.json.gz", std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10) + "\xab\n");
    // A lost game, in a shard whose totals are its games'.
    std::vector<GameOutcome> games = gamesOf(last);
    // The second game of shard 3 is number 7. It keeps its number and seed but has no result, only
    // the reason it was lost.
    games[1] = GameOutcome{7, games[1].seed, std::nullopt, "worker 1 (pid 9) was killed by signal 9 (Killed)", 0, 0};
    // Must describe the same run and share as shardedRun with shard 3/4, or the file would be
    // refused as another run's before the lost game is looked at.
    Options share;
    share.games = 12;
    share.seed = 5;
    share.maxPieces = 120;
    share.shard = Shard{3, 4};
    const std::string lost = file("lost.json", reportOf(share, games));
    const std::string rest[] = {shard[0], shard[1], shard[2]};
    // Puts the altered file last, in shard 3's place, so the good shards are read first and the
    // error names the altered one.
    const auto andRest = [&rest](const std::string& one) {
        return std::vector<std::string>{rest[0], rest[1], rest[2], one};
    };
    const std::string timingFault = ": the timing has seconds that is not a number from 0 to 1000000000";
    // The order of the files matters: where two files clash, the error names the later one first
    // and the earlier one as what it clashes with.
    const struct {
        std::string fault;
        std::vector<std::string> files;
        std::string error;
    } cases[] = {
        {"missing shard", {shard[0], shard[1], shard[2]}, "game 3 is in none of the files: shard 3/4 is missing"},
        {"repeated shard",
         {shard[0], shard[1], shard[2], shard[3], again},
         dir + "/again-1.json: game 1 is also in " + dir + "/shard-1.json"},
        {"two seeds", andRest(otherSeed),
         dir + "/seed-6.json: game 3 is of another run (seed 6, 12 games, at most 120 pieces a game) than " + dir +
             "/shard-0.json (seed 5, 12 games, at most 120 pieces a game)"},
        {"another version", andRest(otherVersion),
         dir + "/version-0.9.0.json: game 3 was played by version 0.9.0 of the program, not by this one, " +
             programVersion},
        {"two builds",
         {shard[0], otherBuild, shard[2], shard[3]},
         dir + "/build.json: was played by build 1.0.0, another, and " + dir + "/shard-0.json by build " +
             programBuild + ": a run is merged from shards of one build"},
        {"cut in the last line", andRest(cutTotals), dir + "/cut-totals.json: the totals after game 11 are cut short"},
        {"cut in a game",
         {cutGame, shard[0], shard[1], shard[2]},
         dir + "/cut-game.json: game 7 is cut short (line 3)"},
        {"unreadable file",
         {shard[0], dir + "/none.json"},
         "cannot read " + dir + "/none.json: No such file or directory"},
        {"a directory", andRest(dir), "cannot read " + dir + ": Is a directory"},
        {"games at the bound", andRest(atBound),
         dir + "/at-bound.json: game 15 of shard 3/4 was not played: the shard did not finish"},
        {"games past the bound", andRest(pastBound),
         dir + "/past-bound.json: line 1 holds shard 3/4 of a run of 4294967297 games, which no run can have (at most "
               "4294967296 games)"},
        {"games far past the bound", andRest(farPast),
         dir + "/far-past.json: line 1 holds shard 3/4 of a run of 9000000000000000000 games, which no run can have "
               "(at most 4294967296 games)"},
        {"pieces past the cap", andRest(pastCap),
         dir + "/past-cap.json: game 3 has 99999 pieces, past the cap of 120 (line 2)"},
        {"capped short of the cap", andRest(shortCap),
         dir + "/short-cap.json: game 3 is capped at 119 pieces, but a game is capped exactly at the cap of 120 (line "
               "2)"},
        {"negative rows", andRest(negative), dir + "/negative.json: game 3 has a negative count (line 2)"},
        {"more rows than pieces fill", andRest(tooManyRows),
         dir + "/rows.json: game 3 clears 9223372036854775807 rows, more than its 120 pieces can fill (40) (line 2)"},
        {"seconds of nan", andRest(nan), dir + "/nan.json" + timingFault},
        {"negative seconds", andRest(negativeTime), dir + "/negative-time.json" + timingFault},
        {"infinite seconds", andRest(infinite), dir + "/inf.json" + timingFault},
        {"workers past 32 bits", andRest(workers),
         dir + "/workers.json: the timing has workers that is not a whole number from 0 to 4294967296"},
        {"unknown timing field", andRest(unknown), dir + "/unknown.json: the timing has an unknown field 'extra'"},
        {"a key twice", andRest(twice), dir + "/twice.json: the timing has the key 'workers' twice"},
        {"CRLF line ends", andRest(windows),
         dir + "/crlf.json: has CRLF line ends, which the simulator never writes: take the carriage returns out "
               "first (dos2unix, or tr -d '\\r')"},
        {"gzip", andRest(gzip), dir + "/shard-3.json.gz: is a gzip file: gunzip it first"},
        {"a lost game", andRest(lost),
         dir +
             "/lost.json: game 7 was lost (worker 1 (pid 9) was killed by signal 9 (Killed)); play it again with "
             "--resume " +
             dir + "/lost.json"},
    };
    // The whole error stream is compared, so a second line fails the case as surely as a wrong
    // one. EXPECT lets the remaining cases run after a failure.
    for (const auto& c : cases) {
        const SimulatorProcess::Ended ended = runSimulator(with({"merge", "--json"}, c.files));
        EXPECT_EQ(ended.exitCode, 2) << c.fault;
        EXPECT_EQ(ended.errors, "autoplay_sim: " + c.error + "\n") << c.fault;
        EXPECT_EQ(ended.output, "") << c.fault << ": nothing is merged";
    }
}

// An honest run and a forged one go through the same merge. The forged one adds up, so it passes
// until some of its games are played again.
TEST(SimulatorShards, VerifyPlaysGamesAgainAndFindsOutAShardForgedWithCare)
{
    ScratchDirectory directory;
    const std::vector<std::string> run{"--games", "4", "--seed", "5", "--max-pieces", "150"};
    const SimulatorProcess::Ended played = runSimulator(with(run, {"--json", "--jobs", "2"}));
    ASSERT_EQ(played.exitCode, 0) << played.errors;
    const std::string honest = directory.write("honest.json", played.output);
    // Games 0 and 1 swap their results: every total stays as it was.
    std::vector<GameOutcome> games = gamesOf(played.output);
    // Swapping two equal results would forge nothing, and the rest of the test would then prove
    // nothing.
    ASSERT_NE(games[0].result, games[1].result);
    // Numbers and seeds stay in place, so each of the two games now claims what the other seed
    // gave.
    std::swap(games[0].result, games[1].result);
    std::swap(games[0].advices, games[1].advices);
    // The options of the whole run, without a shard, since the file holds all four games.
    Options whole;
    whole.games = 4;
    whole.seed = 5;
    whole.maxPieces = 150;
    const std::string forged = directory.write("forged.json", reportOf(whole, games));

    // No verify seed is given, so the three games differ from run to run. That is harmless for an
    // honest file, where any three must agree, and the merge has to print the seed it chose.
    const SimulatorProcess::Ended passes = runSimulator({"merge", "--verify", "3", honest});
    EXPECT_EQ(passes.exitCode, 0) << passes.errors;
    EXPECT_NE(passes.errors.find("autoplay_sim: verifying 3 games: "), std::string::npos) << passes.errors;
    EXPECT_NE(passes.errors.find(", chosen with --verify-seed "), std::string::npos) << passes.errors;
    EXPECT_NE(passes.errors.find("the 3 games played again as their files say"), std::string::npos) << passes.errors;

    const SimulatorProcess::Ended unchecked = runSimulator({"merge", forged});
    EXPECT_EQ(unchecked.exitCode, 0) << "consistent, the forged shard passes every check but playing its games: "
                                     << unchecked.errors;
    // Three games of four always take in game 0 or game 1.
    const SimulatorProcess::Ended caught = runSimulator({"merge", "--verify", "3", "--verify-seed", "11", forged});
    // Exit code 1 marks a file that reads well but plays differently; the files refused in the
    // test above give 2.
    EXPECT_EQ(caught.exitCode, 1);
    EXPECT_EQ(caught.output, "");
    EXPECT_NE(caught.errors.find(forged + " plays differently on this build: the file says "), std::string::npos)
        << caught.errors;
}

// Ctrl+C while games are played again: the merge says so, reports nothing and
// ends as an interrupted run does. The games claim a million pieces each, so
// that they are still being played when it comes.
TEST(SimulatorShards, CtrlCStopsVerifyAndEndsTheMergeAsInterrupted)
{
    ScratchDirectory directory;
    Options run;
    run.games = 64;
    run.seed = 5;
    run.maxPieces = 1000000;
    std::vector<GameOutcome> games;
    for (std::int64_t game = 0; game < run.games; ++game) {
        // The claims must pass the merge's own checks to reach the playing: each game has the seed
        // that belongs to its number and stops exactly at the cap, since a capped game short of it
        // is refused.
        games.push_back({game, gameSeed(run.seed, game), GameResult{run.maxPieces, 0, 0, GameEnd::capped}, "", 0, 1});
    }
    const std::string claims = directory.write("claims.json", reportOf(run, games));
    SimulatorProcess merge({"merge", "--verify", "64", claims});
    // Waits up to 200 x 50 ms = 10 seconds for the first worker. A signal sent earlier could
    // arrive before any game is being played and would test something else.
    for (int wait = 0; wait < 200 && merge.workers().empty(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_FALSE(merge.workers().empty()) << "no game is played again";
    merge.sendSignal(SIGINT);
    const SimulatorProcess::Ended ended = merge.wait();
    // 130 is the usual code for a program ended by Ctrl+C: 128 plus 2, the number of SIGINT.
    EXPECT_EQ(ended.exitCode, 130) << ended.errors;
    EXPECT_NE(ended.errors.find("autoplay_sim: the games were not all played again: stopped by Ctrl+C\n"),
              std::string::npos)
        << ended.errors;
    EXPECT_EQ(ended.output, "");
}

// "label     A a, B b; B - A = d, 95% confidence low to high": the four figures.
struct Difference {
    double a, b, difference, low, high;
};

Difference differenceIn(const std::string& comparison, const std::string& label)
{
    Difference read{};
    const std::size_t line = comparison.find(label);
    EXPECT_NE(line, std::string::npos) << comparison;
    // The label becomes part of the scan format, so it must hold no percent sign of its own; the
    // doubled one matches the single sign after 95. A space in the format matches any run of
    // spaces, so the padding after the label need not be exact there.
    const std::string pattern = label + " A %lf, B %lf; B - A = %lf, 95%% confidence %lf to %lf";
    // The scan stops at the first piece of text that does not fit, so a count of five shows that
    // the line has its full form up to the last figure.
    EXPECT_EQ(std::sscanf(comparison.c_str() + line, pattern.c_str(), &read.a, &read.b, &read.difference, &read.low,
                          &read.high),
              5)
        << comparison;
    return read;
}

TEST(SimulatorCompare, ARunMatchesItselfAndAnotherSeedsDifferenceLiesInItsIntervals)
{
    ScratchDirectory directory;
    // The seed is left out here and added for each run, so the two files differ in nothing else
    // that shapes the games.
    const std::vector<std::string> run{"--games", "12", "--max-pieces", "2000", "--json", "--jobs", "4"};
    const std::string first = directory.write("seed-1.json", runSimulator(with(run, {"--seed", "1"})).output);
    const std::string second = directory.write("seed-2.json", runSimulator(with(run, {"--seed", "2"})).output);

    // The same file on both sides: all twelve games pair up by seed and none may count as played
    // differently.
    const SimulatorProcess::Ended itself = runSimulator({"compare", first, first});
    EXPECT_EQ(itself.exitCode, 0) << itself.errors;
    EXPECT_NE(itself.output.find("same seeds        0 of the 12 games both finished with the same seeds were played "
                                 "differently\n"),
              std::string::npos)
        << itself.output;

    const SimulatorProcess::Ended other = runSimulator({"compare", first, second});
    EXPECT_EQ(other.exitCode, 0) << other.errors;
    for (const char* label : {"rows per game    ", "pieces per game  "}) {
        const Difference read = differenceIn(other.output, label);
        // The means and their difference are each rounded to a tenth, so the printed ones can be
        // one step apart: means of 10.04 and 12.06 print as 10.0 and 12.1, their difference of
        // 2.02 as 2.0 and not 2.1. The bound admits one step of 0.1 and no more.
        EXPECT_NEAR(read.difference, read.b - read.a, 0.11) << label;
        EXPECT_LT(read.low, read.difference) << label;
        EXPECT_GT(read.high, read.difference) << label;
        // Zero must lie inside the interval. A 95% interval can miss it by chance, but with both
        // seeds fixed the result does not change from one test run to the next.
        EXPECT_LT(read.low, 0) << label << ": the same program, so no difference it could not hold";
        EXPECT_GT(read.high, 0) << label;
    }
    EXPECT_NE(other.output.find("pieces            Mann-Whitney U = "), std::string::npos) << other.output;
    EXPECT_NE(other.output.find("survival          log-rank chi-square = "), std::string::npos) << other.output;
    // Games are paired only when their seeds are equal, so two runs of different seeds have no
    // pairs and the line gives that as the reason.
    EXPECT_NE(other.output.find("same seeds        none: A has run seed 1, B 2\n"), std::string::npos) << other.output;
}

// One program at two caps, and against itself interrupted: seen to the
// common cap, with the games cut short censored where they stopped, no
// difference is claimed. Seed 1's games below 600 pieces are the same under
// either cap, so at the common cap the two runs are one.
TEST(SimulatorCompare, TwoCapsOrAnInterruptionClaimNoDifference)
{
    ScratchDirectory directory;
    const std::vector<std::string> run{"--games", "12", "--seed", "1", "--json", "--jobs", "4"};
    const SimulatorProcess::Ended longer = runSimulator(with(run, {"--max-pieces", "2000"}));
    const SimulatorProcess::Ended shorter = runSimulator(with(run, {"--max-pieces", "600"}));
    ASSERT_EQ(longer.exitCode, 0) << longer.errors;
    ASSERT_EQ(shorter.exitCode, 0) << shorter.errors;
    const std::string capAt2000 = directory.write("cap-2000.json", longer.output);
    const SimulatorProcess::Ended caps =
        runSimulator({"compare", capAt2000, directory.write("cap-600.json", shorter.output)});
    EXPECT_EQ(caps.exitCode, 0) << caps.errors;
    // The leading line feeds tie most of these texts to the start of a line. Zero difference and p
    // = 1 are expected exactly, since below the common cap both files hold the same games.
    for (const char* said : {"\ncommon cap        600 pieces, B's: A's games are seen no further (its cap is 2000)\n",
                             "\nrows per game     not compared: A's ", "\nrestricted mean   to 600 pieces: ",
                             "; B - A = 0.0, 95% confidence -", "(normal), p = 1\n",
                             "\nsurvival          log-rank chi-square = 0.00 (1 degree of freedom), p = 1\n",
                             "\nsame seeds        0 of the "}) {
        EXPECT_NE(caps.output.find(said), std::string::npos) << said << " in:\n" << caps.output;
    }

    Options options;
    options.games = 12;
    options.maxPieces = 2000;
    std::vector<GameOutcome> games = gamesOf(longer.output);
    // Makes the file of a run stopped early: ten of the twelve games are there, and the options
    // still ask for twelve.
    games.resize(10);
    for (const std::size_t cut : {8, 9}) {
        // Games 8 and 9 stop at half the pieces they reached in the full run, so they are known to
        // have lasted that long and no more is known of them.
        games[cut].result = GameResult{games[cut].result->pieces / 2, 0, 0, GameEnd::interrupted};
    }
    const std::string interrupted = directory.write("interrupted.json", reportOf(options, games));
    const SimulatorProcess::Ended text = runSimulator({"compare", capAt2000, interrupted});
    const SimulatorProcess::Ended json = runSimulator({"compare", "--json", capAt2000, interrupted});
    EXPECT_EQ(text.exitCode, 0) << text.errors;
    EXPECT_EQ(json.exitCode, 0) << json.errors;
    for (const char* said : {" and 2 cut short by its interruption, censored where they stopped",
                             "\nrows per game     not compared: B's 2 games cut short by an interruption",
                             "\npieces per game   not compared, nor by Mann-Whitney: B's 2 games cut short"}) {
        EXPECT_NE(text.output.find(said), std::string::npos) << said << " in:\n" << text.output;
    }
    // The text does say "Mann-Whitney" where it explains what is withheld, so the search includes
    // the U that comes only with a computed figure.
    EXPECT_EQ(text.output.find("Mann-Whitney U"), std::string::npos) << text.output;
    // Both caps are 2000 here, so the mean is taken to 2000. With two games cut and two absent the
    // difference need not be 0.0 as above; it is enough that the interval holds zero.
    const Difference restricted = differenceIn(text.output, "restricted mean   to 2000 pieces:");
    EXPECT_LT(restricted.low, 0) << text.output;
    EXPECT_GT(restricted.high, 0) << text.output;
    // In the JSON a comparison not made keeps its key and holds "withheld" in place of figures, so
    // a reader can tell it from one that came out as zero.
    for (const char* said : {"\"common_cap\": 2000, \"censored\": \"A: ", "\"rows_per_game\": {\"withheld\": ",
                             "\"mann_whitney\": {\"withheld\": ", "\"restricted_mean\": {\"to\": 2000, \"a\": "}) {
        EXPECT_NE(json.output.find(said), std::string::npos) << said << " in:\n" << json.output;
    }
}

}  // namespace
