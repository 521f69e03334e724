#include "game/random_number.h"

#include <cstdlib>
#include <ctime>

namespace {

// The range of the platform's own runtime generator; the Linux one is wider by a
// power of two, so taking the remainder keeps the numbers uniform.
constexpr int randomRange = 32768;

}  // namespace

int randomNumber()
{
    return std::rand() % randomRange;
}

void seedRandomNumbers()
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}
