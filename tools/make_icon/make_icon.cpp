// Writes the program's icons from the one picture: the icon file, so that the
// committed one can be checked against it; the icon theme's PNGs, which the
// Linux package installs; the web page's PNGs; and the raw pixels at any size,
// for the checks that compare those PNGs with the picture.
#include "headless/png_writer.h"
#include "tools/make_icon/ico_file.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int usageError = 2;
constexpr int writeError = 1;

int usage()
{
    std::fprintf(stderr,
                 "usage: make_icon OUTPUT.ico | make_icon --theme DIR NAME | make_icon --page DIR | "
                 "make_icon --rgb SIZE OUTPUT\n");
    return usageError;
}

bool writeBytes(const std::string& path, const void* bytes, std::size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::perror(path.c_str());
        return false;
    }
    const bool written = std::fwrite(bytes, 1, size, file) == size;
    if (std::fclose(file) != 0 || !written) {
        std::fprintf(stderr, "%s: could not write the icon\n", path.c_str());
        return false;
    }
    return true;
}

int writeIconFile(const std::string& path)
{
    const std::vector<std::uint8_t> bytes = icoFileBytes(renderIconImage(iconFileSize));
    return writeBytes(path, bytes.data(), bytes.size()) ? 0 : writeError;
}

std::vector<COLORREF> colourRefs(const std::vector<std::uint32_t>& rgb)
{
    std::vector<COLORREF> pixels;
    pixels.reserve(rgb.size());
    for (const std::uint32_t colour : rgb) {
        pixels.push_back(RGB(colour >> 16 & 0xFF, colour >> 8 & 0xFF, colour & 0xFF));
    }
    return pixels;
}

// The picture at size as a PNG in folder, which is made when missing.
bool writeIconPng(const std::filesystem::path& folder, const std::string& name, int size)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string path = (folder / name).string();
    if (error || !headless::layer::writeCompressedPng(path, size, size, colourRefs(iconRgbPixels(size)))) {
        std::fprintf(stderr, "%s: could not write the icon\n", path.c_str());
        return false;
    }
    return true;
}

// DIR/<N>x<N>/apps/NAME.png at each size, as the icon theme lays them out.
int writeThemeIcons(const std::string& directory, const std::string& name)
{
    for (const int size : iconThemeSizes) {
        const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
        if (!writeIconPng(std::filesystem::path(directory) / sizeName / "apps", name + ".png", size)) {
            return writeError;
        }
    }
    return 0;
}

// DIR/icon-<N>.png at each size, the names the page's head and its manifest link.
int writePageIcons(const std::string& directory)
{
    for (const int size : iconPageSizes) {
        if (!writeIconPng(directory, "icon-" + std::to_string(size) + ".png", size)) {
            return writeError;
        }
    }
    return 0;
}

// Three bytes a pixel, red first, row by row: what ImageMagick's rgb: format reads.
int writeRawPixels(const std::string& sizeText, const std::string& path)
{
    char* end = nullptr;
    const long size = std::strtol(sizeText.c_str(), &end, 10);
    if (end == sizeText.c_str() || *end != '\0' || size <= 0 || size > 4096 ||
        !iconSizeIsDrawable(static_cast<int>(size))) {
        std::fprintf(stderr, "make_icon: %s is no icon size: it must be whole squares of at least 4 pixels, "
                             "a multiple of %d\n", sizeText.c_str(), iconSquares);
        return usageError;
    }
    std::vector<std::uint8_t> bytes;
    for (const std::uint32_t colour : iconRgbPixels(static_cast<int>(size))) {
        bytes.insert(bytes.end(), {static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
                                   static_cast<std::uint8_t>(colour)});
    }
    return writeBytes(path, bytes.data(), bytes.size()) ? 0 : writeError;
}

}  // namespace

int main(int argumentCount, char** arguments)
{
    const std::string first = argumentCount > 1 ? arguments[1] : "";
    if (argumentCount == 2 && first.rfind("--", 0) != 0) {
        return writeIconFile(first);
    }
    if (argumentCount == 4 && first == "--theme") {
        return writeThemeIcons(arguments[2], arguments[3]);
    }
    if (argumentCount == 3 && first == "--page") {
        return writePageIcons(arguments[2]);
    }
    if (argumentCount == 4 && first == "--rgb") {
        return writeRawPixels(arguments[2], arguments[3]);
    }
    return usage();
}
