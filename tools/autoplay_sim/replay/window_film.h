// A movie of the program's main window (gif_movie.h): a frame each time it is
// looked at and has changed, at the layer's time, until so many pieces have
// locked. What --movie writes of a game played and of a game replayed.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "tools/autoplay_sim/replay/gif_movie.h"
#include "tools/autoplay_sim/run/game_report.h"

// Every colour the game paints with: its palette's.
std::vector<COLORREF> screenColours();

class WindowFilm {
public:
    // Writes to fd, which it closes when it finishes; ends after `pieces` pieces.
    WindowFilm(int fd, std::int64_t pieces);

    // The window as it stands now, with the pieces locked so far.
    void look(std::int64_t piecesLocked);
    bool finished() const;
    // Ends the movie, if it has not ended: what it holds, and its first failure.
    MovieFacts finish();

private:
    GifMovie movie;
    std::int64_t lastPieces;
    MovieFacts facts;
};
