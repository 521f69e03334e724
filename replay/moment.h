// A catch-up's time as a journal writes it: from the next timer's due time
// while a timer runs, which leaves a host's tick a few milliseconds of
// lateness, else from the clock. Both are read on the layer as it stands when
// the call is made, on the recording host and in the replay alike.
#pragma once

#include <cstdint>
#include <optional>

#include "replay/journal.h"

namespace replay {

Moment momentOf(std::int64_t time);
// Nothing when the moment counts from a timer and none runs.
std::optional<std::int64_t> timeOf(const Moment& moment);

}  // namespace replay
