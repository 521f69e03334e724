#include "replay/checkpoints.h"

#include "app/main_window.h"
#include "game/board.h"
#include "game/grid_layout.h"

namespace replay {

namespace {

// FNV-1a, 32 bits: a lock that went another way changes it, at the cost of
// a few hundred bytes hashed per look.
constexpr std::uint32_t fnvBasis = 2166136261u;
constexpr std::uint32_t fnvPrime = 16777619u;
constexpr std::uint32_t noBoard = 0;

void mix(std::uint32_t& hash, int value)
{
    auto bits = static_cast<std::uint32_t>(value);
    for (int byte = 0; byte < 4; ++byte) {
        hash = (hash ^ (bits & 0xffu)) * fnvPrime;
        bits >>= 8;
    }
}

// Each square of the playfield, a byte: 0 for free, else one more than the
// colour it is locked in.
std::uint32_t wellDigest(const Board& game)
{
    std::uint32_t hash = fnvBasis;
    for (int row = 0; row < game.getRows(); ++row) {
        for (int column = wallColumns; column < game.getColumns() + wallColumns; ++column) {
            const int square = game.occupiedAt(row, column) ? game.colourAt(row, column) + 1 : 0;
            hash = (hash ^ static_cast<std::uint32_t>(square & 0xff)) * fnvPrime;
        }
    }
    return hash;
}

// The well, then the falling piece (shape, turn, place), the next shape and the rows cleared.
std::uint32_t checkpointDigest(const Board& game, std::uint32_t well)
{
    std::uint32_t hash = well;
    for (const int value : {game.getCurrent().getType(), game.getCurrent().getOrientation(), game.getPieceRow(),
                            game.getPieceCol(), game.getNext().getType(), game.getRowsCleared(), game.getStackTop()}) {
        mix(hash, value);
    }
    return hash;
}

std::int64_t squaresLocked(const Board& game)
{
    std::int64_t squares = std::int64_t{game.getColumns()} * game.getRowsCleared();
    for (int row = 0; row < game.getRows(); ++row) {
        squares += game.fillAt(row);
    }
    return squares;
}

}  // namespace

std::optional<std::uint32_t> Checkpoints::look()
{
    const std::uint32_t well = board == nullptr ? noBoard : wellDigest(*board);
    if (lastWell == well) {
        return std::nullopt;
    }
    lastWell = well;
    if (board == nullptr) {
        return std::nullopt;
    }
    const std::int64_t squares = squaresLocked(*board);
    const std::int64_t gained = squares - lastSquares;
    if (gained > 0 && gained % 4 == 0) {
        locked += gained / 4;
    }
    lastSquares = squares;
    ++count;
    return checkpointDigest(*board, well);
}

int Checkpoints::rowsCleared() const
{
    return board == nullptr ? 0 : board->getRowsCleared();
}

}  // namespace replay
