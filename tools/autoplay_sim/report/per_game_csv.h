// The per-game records of a run or a merge, one CSV row a game, for pandas or
// R to read as they are: a header row, then
// game,seed,pieces,rows,end,seconds,run_seed,max_pieces. The numbers are plain,
// the ends words ("game over", "capped", "stalled", "interrupted", "lost"), and
// nothing needs quoting; a lost game has no pieces, rows or seconds. Each row
// carries its run's seed and piece cap, so that a row alone plays its game
// again: autoplay_sim --game GAME --seed RUN_SEED --max-pieces MAX_PIECES.
#pragma once

#include <optional>
#include <string>

#include "tools/autoplay_sim/io/fd_io.h"
#include "tools/autoplay_sim/report/report.h"

class PerGameCsv {
public:
    // "" in error when FILE was made; otherwise why not. Each row is written at
    // once, or gathered into large writes.
    enum class Writes { eachRow, gathered };
    PerGameCsv(const std::string& file, const Options& run, Writes writes, std::string& error);
    ~PerGameCsv();
    PerGameCsv(const PerGameCsv&) = delete;
    PerGameCsv& operator=(const PerGameCsv&) = delete;

    // False once a write failed; error() says why, naming the file.
    bool add(const GameOutcome& outcome);
    bool finish();
    std::string error() const;

private:
    std::string file;
    std::string ofRun;  // the columns every row ends with
    int fd = -1;
    std::optional<BufferedOutput> output;
};
