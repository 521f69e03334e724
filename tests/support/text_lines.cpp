/*
 * Reads a file as one text, splits a text at its line feeds and joins lines back. Joining ends
 * every line with a line feed, so a text whose last line had none gains one on the round trip.
 */
#include "tests/support/text_lines.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

std::string fileText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string textOf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

std::size_t nthLine(const std::vector<std::string>& lines, const std::string& prefix, int nth)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // nth counts down only on lines with the prefix, as && stops before it on the others: nth
        // 1 skips the first match and returns the second.
        if (lines[i].starts_with(prefix) && nth-- == 0) {
            return i;
        }
    }
    ADD_FAILURE() << "no line " << nth << " starting with " << prefix;
    return 0;
}
