// The C library's rand() as glibc deals it, for a C library that deals its
// own way (Emscripten's): the additive feedback generator of glibc's TYPE_3
// state, 31 words with taps 3 apart, seeded as srand seeds it. One seed then
// deals the same pieces on the desktop, the page and the headless layer, and a
// journal recorded on one replays on the others. The Windows program's own C
// library deals its own way and is left to it.
#pragma once

#include <array>
#include <cstdint>

namespace replay {

class GlibcRandom {
public:
    explicit GlibcRandom(unsigned seed = 1);  // glibc's rand() before any srand() deals as seed 1
    void seed(unsigned seed);
    int next();  // 0 to RAND_MAX (2^31 - 1)

private:
    static constexpr int words = 31;
    static constexpr int separation = 3;
    std::array<std::uint32_t, words> state{};
    int front = separation;
    int rear = 0;
};

}  // namespace replay
