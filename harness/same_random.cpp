// One random generator for the page's test build and the headless run it is
// compared with: the C libraries of the two builds each have their own rand(),
// so the game on the same fixed clock would deal other pieces. Linked with
// --wrap=rand --wrap=srand, every call of the game comes here.
#include <cstdint>

namespace {

// A 64-bit linear congruential generator, the high bits taken: the range is
// 2^31, a power of two like the game's own range.
constexpr std::uint64_t multiplier = 6364136223846793005ULL;
constexpr int droppedBits = 33;

std::uint64_t state = 0;

}  // namespace

extern "C" void __wrap_srand(unsigned seed)
{
    state = seed;
}

extern "C" int __wrap_rand()
{
    state = multiplier * state + 1;
    return static_cast<int>(state >> droppedBits);
}
