/*
 * Turns a series of full screens into frames that hold only what changed, encodes them with giflib
 * and writes them to a file descriptor. show compares each screen with the last one kept and holds
 * the new frame back as pending, because its delay is known only when the next change arrives.
 * writeFrame then encodes it, and giflib hands the bytes to output, which buffers them for flush.
 * finish writes the frame still pending, ends the file and closes the descriptor. The first
 * failure stays in error, and from then on show takes no more screens.
 */
#include "tools/autoplay_sim/replay/gif_movie.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tools/autoplay_sim/io/fd_io.h"

namespace {

constexpr int shortestDelay = 2;  // centiseconds
constexpr int lastFrameDelay = 300;
constexpr std::size_t flushSize = 64 * 1024;

// Rounds to the nearest hundredth of a second, then keeps the result in range: 14 ms gives 1,
// raised to 2, and 1234 ms gives 123. The upper bound is the largest value the format's 16-bit
// delay field holds.
int centiseconds(std::int64_t milliseconds)
{
    return static_cast<int>(std::clamp<std::int64_t>((milliseconds + 5) / 10, shortestDelay, 65535));
}

// The smallest colour table, a power of two, with room for the transparent index.
int tableSize(std::size_t colours)
{
    // Three colours and the transparent index fit in 4 entries, but four colours need 8. The 255
    // colours the constructor allows end at 256, the largest table a GIF can have.
    int size = 2;
    while (static_cast<std::size_t>(size) < colours + 1) {
        size *= 2;
    }
    return size;
}

std::string colourName(COLORREF colour)
{
    // The hash, six digits and the terminating null fill the 8 bytes exactly. COLORREF keeps red
    // in its lowest byte, so 0x000000ff is named #ff0000.
    char name[8];
    std::snprintf(name, sizeof name, "#%02x%02x%02x", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return name;
}

}  // namespace

GifMovie::GifMovie(int fd, int width, int height, const std::vector<COLORREF>& colours)
    : fd(fd), width(width), height(height)
{
    for (const COLORREF colour : colours) {
        // A colour listed twice keeps its first index and adds no entry, so the indices run from 0
        // without gaps and size() is the next free one.
        indexOf.emplace(colour, static_cast<GifPixelType>(indexOf.size()));
    }
    if (indexOf.size() > 255) {
        fail("a GIF holds 256 colours, one of them transparent; the screen has " + std::to_string(indexOf.size()));
        return;
    }
    // One past the last real colour: three colours take 0 to 2, and 3 marks a pixel that stayed.
    transparentIndex = static_cast<GifPixelType>(indexOf.size());
    int code = 0;
    gif = EGifOpen(this, output, &code);
    if (gif == nullptr) {
        fail(GifErrorString(code));
        return;
    }
    ColorMapObject* table = GifMakeMapObject(tableSize(indexOf.size()), nullptr);
    for (const auto& [colour, index] : indexOf) {
        table->Colors[index] = GifColorType{GetRValue(colour), GetGValue(colour), GetBValue(colour)};
    }
    // The extension blocks below need GIF89a, and the version goes out with the screen
    // description, so it has to be chosen first.
    EGifSetGifVersion(gif, true);
    const bool described = EGifPutScreenDesc(gif, width, height, 8, 0, table) == GIF_OK;
    // giflib keeps its own copy of the table, so this one can be freed before any frame is
    // written.
    GifFreeMapObject(table);
    // The application extension that makes the movie loop for ever.
    static const GifByteType application[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType loopForever[] = {1, 0, 0};
    if (!described || EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
        EGifPutExtensionBlock(gif, sizeof application, application) != GIF_OK ||
        EGifPutExtensionBlock(gif, sizeof loopForever, loopForever) != GIF_OK ||
        EGifPutExtensionTrailer(gif) != GIF_OK) {
        fail(GifErrorString(gif->Error));
    }
}

GifMovie::~GifMovie()
{
    finish();
}

void GifMovie::show(const std::vector<COLORREF>& screen, std::int64_t milliseconds)
{
    if (done || !error.empty()) {
        return;
    }
    if (screen.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        fail("the screen is not " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
        return;
    }
    // The rectangle that holds every pixel that changed; the whole screen at first.
    const bool first = lastScreen.empty();
    int left = width;
    int right = -1;
    int top = height;
    int bottom = -1;
    for (int y = 0; y < height; ++y) {
        const COLORREF* row = screen.data() + static_cast<std::size_t>(y) * width;
        const COLORREF* before = first ? nullptr : lastScreen.data() + static_cast<std::size_t>(y) * width;
        // A row equal to the one before it is skipped whole. Past this test the row differs
        // somewhere, so the two scans below stop inside it without a bounds check. On the first
        // screen they do not run, and the row counts from edge to edge.
        if (before != nullptr && std::memcmp(row, before, sizeof(COLORREF) * width) == 0) {
            continue;
        }
        int x = 0;
        while (before != nullptr && row[x] == before[x]) {
            ++x;
        }
        int lastX = width - 1;
        while (before != nullptr && row[lastX] == before[lastX]) {
            --lastX;
        }
        left = std::min(left, x);
        right = std::max(right, lastX);
        top = std::min(top, y);
        bottom = y;
    }
    // Nothing changed: the pending frame stays up and its time runs on from the same shownAt.
    if (bottom < 0) {
        return;
    }
    Frame frame{left, top, right - left + 1, bottom - top + 1, {}, !first, milliseconds};
    frame.pixels.reserve(static_cast<std::size_t>(frame.width) * frame.height);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * width + x;
            if (!first && screen[at] == lastScreen[at]) {
                frame.pixels.push_back(transparentIndex);
                continue;
            }
            const auto found = indexOf.find(screen[at]);
            if (found == indexOf.end()) {
                fail("the screen shows " + colourName(screen[at]) + ", which is not among the movie's colours");
                return;
            }
            frame.pixels.push_back(found->second);
        }
    }
    // The frame held back lasted until this moment: shown at 1000 ms and replaced at 1250 ms, it
    // gets 25 centiseconds.
    if (framePending) {
        writeFrame(pending, centiseconds(milliseconds - pending.shownAt));
    }
    pending = std::move(frame);
    framePending = true;
    lastScreen = screen;
}

std::string GifMovie::finish()
{
    if (done) {
        return error;
    }
    // Set before the work, so that a second call, such as the destructor's after an explicit
    // finish, gives the same answer and does not close the descriptor again.
    done = true;
    if (framePending && error.empty()) {
        writeFrame(pending, lastFrameDelay);
    }
    if (gif != nullptr) {
        int code = 0;
        // Closing makes giflib write the end of the file through output, so the last flush has to
        // come after it.
        if (EGifCloseFile(gif, &code) != GIF_OK) {
            fail(GifErrorString(code));
        }
        gif = nullptr;
    }
    if (error.empty()) {
        flush();
    }
    // Reached after a failure too, even when giflib was never opened, because the movie owns the
    // descriptor.
    if (close(fd) != 0) {
        fail(std::strerror(errno));
    }
    return error;
}

bool GifMovie::finished() const
{
    return done;
}

int GifMovie::frames() const
{
    return framesWritten;
}

std::int64_t GifMovie::bytes() const
{
    return bytesWritten;
}

// giflib's writer: the file is written in large pieces.
int GifMovie::output(GifFileType* gif, const GifByteType* data, int size)
{
    GifMovie& movie = *static_cast<GifMovie*>(gif->UserData);
    movie.buffered.insert(movie.buffered.end(), data, data + size);
    // An answer other than size tells giflib that the write failed, which makes its current call
    // fail in turn.
    if (movie.buffered.size() >= flushSize && !movie.flush()) {
        return 0;
    }
    return size;
}

bool GifMovie::flush()
{
    if (!writeAll(fd, buffered.data(), buffered.size())) {
        fail(std::strerror(errno));
        return false;
    }
    bytesWritten += static_cast<std::int64_t>(buffered.size());
    buffered.clear();
    return true;
}

void GifMovie::writeFrame(Frame& frame, int delayCentiseconds)
{
    const GraphicsControlBlock control{DISPOSE_DO_NOT, false, delayCentiseconds,
                                       frame.transparent ? transparentIndex : NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    const auto length = static_cast<int>(EGifGCBToExtension(&control, extension));
    // giflib counts pixels, not rows, so the whole rectangle can go out as one long line.
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, length, extension) != GIF_OK ||
        EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, false, nullptr) != GIF_OK ||
        EGifPutLine(gif, frame.pixels.data(), static_cast<int>(frame.pixels.size())) != GIF_OK) {
        fail(GifErrorString(gif->Error));
        return;
    }
    ++framesWritten;
}

void GifMovie::fail(const std::string& what)
{
    // One failed write can come here twice: flush gives the system's reason, then writeFrame or
    // finish gives giflib's general one. Keeping the first keeps the cause.
    if (error.empty()) {
        error = what;
    }
}
