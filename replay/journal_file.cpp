/*
 * Reads a file in binary chunks and returns its text or a one-line reason, never both. The size
 * limit is kept by stopping the read, not by asking the file its size.
 */
#include "replay/journal_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace replay {

namespace {

constexpr std::size_t chunkBytes = 1 << 16;

struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string cannotRead(const std::string& path, const char* why)
{
    return "cannot read the journal " + path + ": " + why;
}

}  // namespace

JournalFile readJournalFile(const std::string& path)
{
    JournalFile read;
    const std::unique_ptr<std::FILE, FileClose> file(std::fopen(path.c_str(), "rb"));
    if (file == nullptr) {
        read.problem = cannotRead(path, std::strerror(errno));
        return read;
    }
    // A byte past the largest tells a file too large; no more is read.
    char chunk[chunkBytes];
    // 1024 full chunks make 64 MiB; wanted is then 1, and if that byte arrives the text is one too
    // long and wanted falls to 0.
    for (std::size_t wanted = chunkBytes; wanted > 0;) {
        const std::size_t got = std::fread(chunk, 1, wanted, file.get());
        read.text.append(chunk, got);
        if (got < wanted) {
            break;
        }
        wanted = std::min(chunkBytes, largestJournalBytes + 1 - read.text.size());
    }
    // A short count ends the loop at the file's end and on a failed read alike; ferror tells
    // which.
    if (std::ferror(file.get()) != 0) {
        read.problem = cannotRead(path, std::strerror(errno));
    } else if (read.text.size() > largestJournalBytes) {
        const std::string most = std::to_string(largestJournalBytes >> 20);
        read.problem = cannotRead(path, ("larger than " + most + " MiB, which no game's journal is").c_str());
    }
    if (!read.problem.empty()) {
        read.text.clear();
    }
    return read;
}

}  // namespace replay
