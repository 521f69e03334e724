/*
 * Feeds the main window's pixels to a GIF movie: look() hands over the picture with the headless
 * clock's time and ends the movie at the last piece, and finish() completes the facts that look()
 * began.
 */
#include "tools/autoplay_sim/replay/window_film.h"

#include "app/dimensions.h"
#include "draw/palette.h"
#include "headless/control.h"

std::vector<COLORREF> screenColours()
{
    std::vector<COLORREF> colours;
    for (const PaletteColours& entry : paletteColours) {
        colours.insert(colours.end(), {entry.fill, entry.light, entry.dark});
    }
    return colours;
}

WindowFilm::WindowFilm(int fd, std::int64_t pieces)
    : movie(fd, clientWidth, clientHeight, screenColours()), lastPieces(pieces)
{
}

void WindowFilm::look(std::int64_t piecesLocked)
{
    if (movie.finished()) {
        return;
    }
    movie.show(headless::clientPixels(headless::mainWindow()), headless::now());
    // Stays at the count of the last picture shown, since a finished movie returns above.
    facts.pieces = piecesLocked;
    if (piecesLocked >= lastPieces) {
        movie.finish();
    }
}

bool WindowFilm::finished() const
{
    return movie.finished();
}

MovieFacts WindowFilm::finish()
{
    facts.error = movie.finish();
    facts.frames = movie.frames();
    facts.bytes = movie.bytes();
    return facts;
}
