/*
 * Writes one CSV row per game, each ending with the run's seed and piece cap so that it stands by
 * itself. The constructor opens the file and writes the header; add() and finish() may be called
 * only if it left no error, as output is empty when the open failed.
 */
#include "tools/autoplay_sim/report/per_game_csv.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr char header[] = "game,seed,pieces,rows,end,seconds,run_seed,max_pieces\n";
constexpr std::size_t gatheredWrite = std::size_t{1} << 20;

}  // namespace

PerGameCsv::PerGameCsv(const std::string& file, const Options& run, Writes writes, std::string& error)
    : file(file), ofRun("," + std::to_string(run.seed) + "," + std::to_string(run.maxPieces) + "\n")
{
    fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = "cannot write the per-game records to " + file + ": " + std::strerror(errno);
        return;
    }
    output.emplace(fd, writes == Writes::eachRow ? 0 : gatheredWrite);
    output->write(header);
    error = this->error();
}

PerGameCsv::~PerGameCsv()
{
    // Runs before output is destroyed, so finish() must come first for any rows still held to
    // reach the file.
    if (fd >= 0) {
        close(fd);
    }
}

bool PerGameCsv::add(const GameOutcome& outcome)
{
    char row[160];
    if (outcome.result) {
        std::snprintf(row, sizeof row, "%lld,%u,%lld,%lld,%s,%.6f", static_cast<long long>(outcome.game),
                      outcome.seed, static_cast<long long>(outcome.result->pieces),
                      static_cast<long long>(outcome.result->rowsCleared), endName(outcome.result->end),
                      outcome.seconds);
    } else {
        // Pieces, rows and seconds stay empty, which keeps the eight columns in line once ofRun
        // adds the last two.
        std::snprintf(row, sizeof row, "%lld,%u,,,lost,", static_cast<long long>(outcome.game), outcome.seed);
    }
    return output->write(row + ofRun);
}

bool PerGameCsv::finish()
{
    return output->flush();
}

std::string PerGameCsv::error() const
{
    return output && !output->error().empty() ? "cannot write the per-game records to " + file + ": " + output->error()
                                              : "";
}
