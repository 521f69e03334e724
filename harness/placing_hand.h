// A person's hand for ScriptedHost: for the falling piece it picks the place
// that leaves the well lowest and flattest, turns the piece there with Y,
// moves it with S and F and drops it with I, a key every 150 to 400 ms as a
// person presses them; or, a patient hand, lets it fall from there with the
// ticks, looking again at each. What a journal of a game played by hand is
// measured on.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

#include "harness/scripted_host.h"

class PlacingHand {
public:
    enum class Landing { drop, fall };
    explicit PlacingHand(std::uint32_t seed, Landing landing = Landing::drop);
    std::optional<Press> operator()(std::int64_t now);
    std::int64_t drops() const { return dropped; }

private:
    struct Place {
        int orientation;
        int column;
    };
    Place bestPlace() const;
    UINT keyFor(const Place& place);

    std::minstd_rand pace;
    Landing landing;
    std::int64_t dropped = 0;
    int lastRow = -1, lastColumn = -1, lastOrientation = -1;
    int refusedInARow = 0;
};
