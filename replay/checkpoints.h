// The checkpoints of a journal: a digest of the well and the pieces, taken
// whenever the well has changed (a lock, a row pushed in or taken out, a new
// game), so that a replay that goes another way is stopped at the first lock
// that differs. The board is read through its read-only getters, as the shell
// leaves it in the global `board`.
#pragma once

#include <cstdint>
#include <optional>

namespace replay {

class Checkpoints {
public:
    // The digest of a new checkpoint when the well differs from the last look
    // (the first look with a board counts as a change); nothing otherwise.
    std::optional<std::uint32_t> look();

    int taken() const { return count; }
    // Pieces locked, as the well shows them: every four squares it gained,
    // the rows that locks cleared counted back in. A row pushed in adds no piece.
    std::int64_t pieces() const { return locked; }
    int rowsCleared() const;

private:
    std::optional<std::uint32_t> lastWell;
    std::int64_t lastSquares = 0;
    std::int64_t locked = 0;
    int count = 0;
};

}  // namespace replay
