// Fuzz target: the fuzzer's bytes choose the events of one program run — keys,
// time passing, repaints, the close button, and what happens while boxes are
// open — and every rule of the game is checked after each event.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "replay/journal_clock.h"
#include "tests/soak/soak_run.h"

namespace {

// Reads each choice from the next two bytes of the input.
class ByteChoices {
public:
    ByteChoices(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}
    std::optional<unsigned> operator()(unsigned bound)
    {
        if (position + 2 > size) {
            return std::nullopt;
        }
        const unsigned value = data[position] | (data[position + 1] << 8);
        position += 2;
        return value % bound;
    }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position = 0;
};

constexpr std::int64_t eventsPerInput = 5000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    replay::fixClock(1700000000);
    ByteChoices choices(data, size);
    SoakRun run([&](unsigned bound) { return choices(bound); }, eventsPerInput);
    const std::string failure = run.play();
    if (!failure.empty()) {
        std::fprintf(stderr, "game rule broken: %s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
