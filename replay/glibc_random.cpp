#include "replay/glibc_random.h"

namespace replay {

namespace {

// The seed spreads over the state by the minimal standard generator,
// 16807 x mod (2^31 - 1), in Schrage's form on signed 32-bit words; the
// first outputs are then thrown away, ten for each word of state.
constexpr std::int32_t modulus = 2147483647;
constexpr std::int32_t multiplier = 16807;
constexpr std::int32_t quotient = 127773;   // modulus / multiplier
constexpr std::int32_t remainder = 2836;    // modulus % multiplier
constexpr int discardedPerWord = 10;

std::int32_t nextSeedWord(std::int32_t word)
{
    const std::int32_t high = word / quotient;
    const std::int32_t low = word % quotient;
    std::int32_t next = multiplier * low - remainder * high;
    if (next < 0) {
        next += modulus;
    }
    return next;
}

}  // namespace

GlibcRandom::GlibcRandom(unsigned seedValue)
{
    seed(seedValue);
}

void GlibcRandom::seed(unsigned seedValue)
{
    // A seed of 0 would leave the state all zeros; glibc takes 1 instead.
    std::int32_t word = seedValue == 0 ? 1 : static_cast<std::int32_t>(seedValue);
    state[0] = static_cast<std::uint32_t>(word);
    for (int i = 1; i < words; ++i) {
        word = nextSeedWord(word);
        state[i] = static_cast<std::uint32_t>(word);
    }
    front = separation;
    rear = 0;
    for (int i = 0; i < discardedPerWord * words; ++i) {
        next();
    }
}

int GlibcRandom::next()
{
    state[front] += state[rear];
    const auto result = static_cast<int>(state[front] >> 1);
    front = front + 1 == words ? 0 : front + 1;
    rear = rear + 1 == words ? 0 : rear + 1;
    return result;
}

}  // namespace replay
