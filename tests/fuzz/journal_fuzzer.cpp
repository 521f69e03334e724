// Fuzz target: the fuzzer's bytes as a replay journal. Any bytes get a journal
// or one line that says where and why not; a journal of this build is then
// replayed on the headless layer, which must end the program, never the
// process, and say how it ended in one line. Seeded with tests/replay/, whose
// journals are of this build, it plays mutated games.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/program_restart.h"
#include "replay/journal_reader.h"
#include "replay/player.h"

namespace {

// Virtual time a journal may let pass tick by tick, so that one input replays
// in moments: catch-ups jump the clock in one step whatever their size.
constexpr std::int64_t mostAdvanceMs = 20'000;

void requireOneLine(const std::string& message, const char* what)
{
    for (const char byte : message) {
        if (byte < 0x20 || byte > 0x7e) {
            std::fprintf(stderr, "%s is not one printable line: %s\n", what, message.c_str());
            std::abort();
        }
    }
}

std::int64_t advanced(const replay::Journal& journal)
{
    std::int64_t total = 0;
    for (const replay::Event& event : journal.events) {
        for (const replay::Call& call : event.calls) {
            total += call.kind == replay::Call::Kind::advance ? call.ms : 0;
        }
    }
    return total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const replay::JournalRead read = replay::readJournal(std::string_view(reinterpret_cast<const char*>(data), size));
    requireOneLine(read.problem, "the reader's answer");
    if (!read.problem.empty() || !replay::refusal(read.journal.header).empty() ||
        advanced(read.journal) > mostAdvanceMs) {
        return 0;
    }
    restartProgram();
    const replay::Outcome outcome = replay::replay(read.journal);
    requireOneLine(outcome.message, "the replay's outcome");
    restartProgram();
    return 0;
}
