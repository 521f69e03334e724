/*
 * Works on simulator reports as plain text, cutting by known markers instead of parsing the JSON.
 * One group of functions strips figures that vary between runs so that reports can be compared;
 * gamesOf and reportOf go opposite ways between a report and its games, using the simulator's own
 * readers and writers. ScratchDirectory holds files for as long as the object lives.
 */
#include "tests/tools/simulator_reports.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/autoplay_sim/shards/shard_file.h"

namespace {

constexpr std::string_view secondsField = ", \"seconds\": ";

std::string withoutSeconds(std::string text)
{
    for (std::size_t at = text.find(secondsField); at != std::string::npos; at = text.find(secondsField, at)) {
        // Relies on seconds being the last field of its object: {"game": 3, "seconds": 0.5}
        // becomes {"game": 3}, with the brace kept.
        text.erase(at, text.find('}', at) - at);
    }
    return text;
}

}  // namespace

std::string withoutTiming(const std::string& json)
{
    // Without a timing key find returns npos, and the whole text is kept.
    return withoutSeconds(json.substr(0, json.find("\"timing\"")));
}

std::string withoutTimingLines(const std::string& text)
{
    std::istringstream lines(text);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("time ") && !line.starts_with("advise latency ") && !line.starts_with("shard ")) {
            kept += line + "\n";
        }
    }
    return kept;
}

std::string gameLine(const std::string& json, std::int64_t game)
{
    // The comma after the number keeps game 1 from matching game 12.
    const std::size_t start = json.find("{\"game\": " + std::to_string(game) + ",");
    return start == std::string::npos ? "" : withoutSeconds(json.substr(start, json.find('}', start) - start + 1));
}

std::vector<std::string> with(std::vector<std::string> words, const std::vector<std::string>& more)
{
    words.insert(words.end(), more.begin(), more.end());
    return words;
}

std::vector<GameOutcome> gamesOf(const std::string& json)
{
    std::vector<GameOutcome> games;
    std::istringstream lines(json);
    std::string line;
    std::string error;
    std::getline(lines, line);
    // The opening line comes first because its piece limit is needed to read each game line.
    const std::int64_t maxPieces = readOpening("report", line, false, error).value().run.maxPieces;
    while (std::getline(lines, line) && line.starts_with("{\"game\"")) {
        // The view points into line, so it is used up before the next getline overwrites it.
        const std::string_view game = line.ends_with(',') ? std::string_view(line).substr(0, line.size() - 1) : line;
        games.push_back(readGameLine(game, maxPieces, error).value());
    }
    return games;
}

std::string reportOf(const Options& run, const std::vector<GameOutcome>& games)
{
    Summary summary;
    std::string text = jsonOpening(run);
    for (std::size_t i = 0; i < games.size(); ++i) {
        summary.add(games[i]);
        text += jsonGame(games[i], i == 0);
    }
    // Three games given for a run of five leave 2 not played, which marks the report interrupted
    // even if none of the three was cut short.
    summary.gamesNotPlayed = run.gameCount() - static_cast<std::int64_t>(games.size());
    summary.interrupted = summary.interruptedGames + summary.gamesNotPlayed > 0;
    summary.workers = 1;
    summary.host = "test";
    return text + jsonClose(run, summary);
}

ScratchDirectory::ScratchDirectory()
{
    // mkdtemp writes the final name over the X's, so this has to be a writable array.
    char name[] = "/tmp/autoplay_sim_shards_XXXXXX";
    path = mkdtemp(name);
}

ScratchDirectory::~ScratchDirectory()
{
    std::filesystem::remove_all(path);
}

std::string ScratchDirectory::write(const std::string& name, const std::string& text) const
{
    const std::string file = path + "/" + name;
    // The temporary stream closes at the end of this statement, so the file is complete when its
    // path is returned.
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

std::string ScratchDirectory::read(const std::string& name) const
{
    std::ifstream file(path + "/" + name, std::ios::binary);
    // A file that cannot be opened reads as "".
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
