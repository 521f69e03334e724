// autoplay_sim: plays seeded games headless, exactly as auto mode does, and
// reports games, pieces, rows cleared, speed and advice latency.
#include <cstdio>
#include <string>

#include "options.h"
#include "progress_bar.h"
#include "report.h"
#include "simulation.h"

int main(int argc, char** argv)
{
    std::string error;
    const std::optional<Options> options = parseOptions(argc, argv, error);
    if (!options) {
        if (!error.empty()) {
            std::fprintf(stderr, "autoplay_sim: %s\n", error.c_str());
        }
        std::fputs(usageText, error.empty() ? stdout : stderr);
        return error.empty() ? 0 : 2;
    }
    ProgressBar progress(options->games, options->progress);
    const RunResult run = simulate(*options, [&](int done) { progress.update(done); });
    progress.finish();
    const Summary summary = summarize(run);
    std::fputs((options->json ? formatJson(*options, summary) : formatText(*options, summary)).c_str(), stdout);
    return 0;
}
