/*
 * Decodes a whole GIF into memory with giflib, then replays it on one screen buffer that the
 * frames share. For each image in file order, readGifFrames looks for the loop extension, lets
 * drawFrame paint over the buffer and stores the result with the frame's delay. The first failure
 * fills the error text, which also ends the loop, so callers look at that text before the frames.
 */
#include "tests/tools/gif_frames.h"

#include <gif_lib.h>

#include <cstring>

namespace {

bool isLoopExtension(const ExtensionBlock& block)
{
    return block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
           std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0;
}

// Draws one frame over the screen; "" or why it cannot be drawn.
std::string drawFrame(GifFileType* gif, int index, std::vector<COLORREF>& screen)
{
    const SavedImage& image = gif->SavedImages[index];
    const GifImageDesc& place = image.ImageDesc;
    // A frame's own table wins over the shared one; a file may carry neither, so the pointer is
    // tested below before use.
    const ColorMapObject* colours = place.ColorMap != nullptr ? place.ColorMap : gif->SColorMap;
    GraphicsControlBlock control{};
    if (DGifSavedExtensionToGCB(gif, index, &control) != GIF_OK) {
        return "frame " + std::to_string(index) + " has no graphics control block";
    }
    if (control.DisposalMode != DISPOSE_DO_NOT) {
        return "frame " + std::to_string(index) + " is not left in place for the next";
    }
    if (place.Left < 0 || place.Top < 0 || place.Left + place.Width > gif->SWidth ||
        place.Top + place.Height > gif->SHeight || colours == nullptr) {
        return "frame " + std::to_string(index) + " lies outside the screen or has no colours";
    }
    for (int y = 0; y < place.Height; ++y) {
        for (int x = 0; x < place.Width; ++x) {
            const int colourIndex = image.RasterBits[y * place.Width + x];
            // TransparentColor is -1 when the frame has none, which no byte-sized index equals. A
            // skipped pixel keeps what earlier frames drew.
            if (colourIndex == control.TransparentColor) {
                continue;
            }
            if (colourIndex >= colours->ColorCount) {
                return "frame " + std::to_string(index) + " uses a colour outside its table";
            }
            const GifColorType& colour = colours->Colors[colourIndex];
            // On a screen 10 wide with the frame at left 2, top 1, pixel x 3, y 0 lands at 1 * 10
            // + 2 + 3 = 15.
            screen[static_cast<std::size_t>(place.Top + y) * gif->SWidth + place.Left + x] =
                RGB(colour.Red, colour.Green, colour.Blue);
        }
    }
    return "";
}

}  // namespace

GifFrames readGifFrames(const std::string& path)
{
    GifFrames result;
    int code = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &code);
    if (gif == nullptr) {
        result.error = GifErrorString(code);
        return result;
    }
    if (DGifSlurp(gif) != GIF_OK) {
        // The error has to be taken before DGifCloseFile frees gif.
        result.error = GifErrorString(gif->Error);
        DGifCloseFile(gif, &code);
        return result;
    }
    result.width = gif->SWidth;
    result.height = gif->SHeight;
    std::vector<COLORREF> screen(static_cast<std::size_t>(gif->SWidth) * gif->SHeight, 0);
    for (int i = 0; i < gif->ImageCount && result.error.empty(); ++i) {
        const SavedImage& image = gif->SavedImages[i];
        for (int block = 0; block < image.ExtensionBlockCount; ++block) {
            result.loopsForever = result.loopsForever || isLoopExtension(image.ExtensionBlocks[block]);
        }
        result.error = drawFrame(gif, i, screen);
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, i, &control);
        // Stores a copy, since the next frame goes on drawing over the same buffer.
        result.frames.push_back({screen, control.DelayTime});
    }
    DGifCloseFile(gif, &code);
    return result;
}
