// Writes the program's icon file, so that the committed icon can be checked
// against the picture it is made from.
#include "tools/make_icon/ico_file.h"

#include <cstdio>

int main(int argumentCount, char** arguments)
{
    if (argumentCount != 2) {
        std::fprintf(stderr, "usage: make_icon OUTPUT.ico\n");
        return 2;
    }
    const std::vector<std::uint8_t> bytes = icoFileBytes(renderIconImage());
    std::FILE* file = std::fopen(arguments[1], "wb");
    if (file == nullptr) {
        std::perror(arguments[1]);
        return 1;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0 || !written) {
        std::fprintf(stderr, "%s: could not write the icon\n", arguments[1]);
        return 1;
    }
    return 0;
}
