/*
 * Writes the playfield as lines of characters, and the whole board state as one text. Both kinds
 * of picture come from one helper that walks the bottom rows and steps over the wall columns.
 * boardState puts the falling piece, the next type, stackTop and the fills in front of the full
 * picture, so that two boards can be compared as strings.
 */
#include "tests/support/well_picture.h"

#include <sstream>

#include "game/grid_layout.h"

namespace {

std::vector<std::string> picture(const Board& board, int count, bool showColours)
{
    const int rows = board.getRows();
    // A negative count, the default, or one larger than the well starts at row 0; count 2 of 20
    // rows starts at row 18.
    const int firstRow = count < 0 || count > rows ? 0 : rows - count;
    std::vector<std::string> lines;
    for (int r = firstRow; r < rows; ++r) {
        std::string line;
        for (int x = 0; x < board.getColumns(); ++x) {
            const int k = x + wallColumns;
            if (!board.occupiedAt(r, k)) {
                line += '.';
            } else {
                // One digit a square holds only for colours 0 to 9: colour 3 is written as '3'.
                line += showColours ? static_cast<char>('0' + board.colourAt(r, k)) : 'X';
            }
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

std::vector<std::string> wellPicture(const Board& board, int count)
{
    return picture(board, count, true);
}

std::vector<std::string> wellShape(const Board& board, int count)
{
    return picture(board, count, false);
}

std::string boardState(const Board& board)
{
    const Piece& current = board.getCurrent();
    std::ostringstream text;
    text << "falling type " << current.getType() << " orientation " << current.getOrientation() << " at ("
         << board.getPieceRow() << ", " << board.getPieceCol() << ") origin {" << board.getPieceOrigin().top << ", "
         << board.getPieceOrigin().left << "}; next type " << board.getNext().getType() << "; stackTop "
         << board.getStackTop() << "\nfills";
    for (int r = 0; r < gridHeightFor(board.getRows()); ++r) {
        text << ' ' << board.fillAt(r);
    }
    for (const std::string& line : wellPicture(board)) {
        text << '\n' << line;
    }
    return text.str();
}
