// soak: plays the program with random events for as long as asked, checking the
// game's rules after every event, and prints what it went through.
//   soak [--events N] [--seed S]
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "replay/journal_clock.h"
#include "seeded_choices.h"
#include "soak_run.h"

namespace {

// Takes the whole of text as one decimal number. from_chars accepts no leading space or plus sign,
// and stop == end turns down "12x". Empty or overflowing text fails through the error code, while
// "-5" parses but is refused for its sign.
bool parse(const char* text, long long& value)
{
    const char* end = text + std::strlen(text);
    const auto [stop, failure] = std::from_chars(text, end, value);
    return failure == std::errc() && stop == end && value >= 0;
}

}  // namespace

int main(int argc, char** argv)
{
    long long events = 1000000;
    long long seed = 1;
    for (int i = 1; i < argc; i += 2) {
        const std::string option = argv[i];
        long long* target = option == "--events" ? &events : option == "--seed" ? &seed : nullptr;
        // The tests run left to right, so a null target is not dereferenced and a missing value is
        // not read, as with a lone --seed at the end.
        if (target == nullptr || i + 1 >= argc || !parse(argv[i + 1], *target)) {
            std::fprintf(stderr, "usage: soak [--events N] [--seed S]  (whole numbers of 0 or more)\n");
            return 2;
        }
    }
    replay::fixClock(static_cast<std::time_t>(seed));
    SeededChoices choices(static_cast<unsigned>(seed));
    SoakRun soak([&](unsigned bound) { return choices(bound); }, 20000);
    // The total is compared only between runs, so it can pass the number asked for: with --events
    // 30000, a second run that starts at 20000 may go on to 40000.
    while (soak.statistics().events < events) {
        const std::string failure = soak.play();
        if (!failure.empty()) {
            std::printf("FAILED in run %lld: %s\n", static_cast<long long>(soak.statistics().runs), failure.c_str());
            return 1;
        }
    }
    const SoakStatistics& totals = soak.statistics();
    std::printf("events %lld, program runs %lld, games ended %lld, rows cleared %lld: every rule held\n",
                static_cast<long long>(totals.events), static_cast<long long>(totals.runs),
                static_cast<long long>(totals.gamesEnded), static_cast<long long>(totals.rowsCleared));
    return 0;
}
