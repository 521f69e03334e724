#include <gtest/gtest.h>

#include <cstdlib>

#include "replay/glibc_random.h"

namespace {

// This test's own rand() is the machine's glibc, not wrapped.
TEST(GlibcRandom, DealsAsTheMachinesRandForEverySeed)
{
    constexpr int draws = 20000;
    for (const unsigned seed : {0u, 1u, 2u, 42u, 12345u, 1700000000u, 2147483647u, 2147483648u, 4294967295u}) {
        std::srand(seed);
        replay::GlibcRandom generator(seed);
        for (int draw = 0; draw < draws; ++draw) {
            ASSERT_EQ(generator.next(), std::rand()) << "seed " << seed << ", draw " << draw;
        }
    }
}

// The game seeds twice; a second seed starts the sequence afresh.
TEST(GlibcRandom, SeededAgainDealsAsAfreshGenerator)
{
    replay::GlibcRandom generator(7);
    for (int draw = 0; draw < 100; ++draw) {
        generator.next();
    }
    generator.seed(1700000000u);
    std::srand(1700000000u);
    for (int draw = 0; draw < 1000; ++draw) {
        ASSERT_EQ(generator.next(), std::rand()) << "draw " << draw;
    }
}

}  // namespace
