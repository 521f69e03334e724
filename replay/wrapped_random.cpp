// The program's rand() and srand() on GlibcRandom, once it is linked with
// --wrap=rand --wrap=srand: every call of the game's objects comes here.
#include "replay/glibc_random.h"

namespace {

replay::GlibcRandom& generator()
{
    static replay::GlibcRandom random;
    return random;
}

}  // namespace

extern "C" void __wrap_srand(unsigned seed)
{
    generator().seed(seed);
}

extern "C" int __wrap_rand()
{
    return generator().next();
}
