// A text file as its lines, for the tests that take journals and reports
// apart line by line, change or cut them, and put them together again.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

// The file's bytes, as they are; "" for a file that cannot be read.
std::string fileText(const std::filesystem::path& path);
// The lines, each without its line feed.
std::vector<std::string> linesOf(const std::string& text);
// The lines joined again, each with its line feed.
std::string textOf(const std::vector<std::string>& lines);
// The index of the nth line (from 0) that starts with prefix; a failure of
// the test when there is none.
std::size_t nthLine(const std::vector<std::string>& lines, const std::string& prefix, int nth);
