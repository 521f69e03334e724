/*
 * Fetches a journal's whole text from a file, standard input or a link, then parses it and checks
 * its header for this build. A link is decoded in memory, the other two share one bounded read
 * loop, and all three end in the same check. A step that fails puts its reason in problem and ends
 * the work there, so a caller looks at problem before it uses the journal.
 */
#include "replay/journal_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "replay/journal_link.h"
#include "replay/journal_reader.h"
#include "replay/player.h"

namespace replay {

namespace {

constexpr std::size_t chunkBytes = 1 << 16;
constexpr char standardInput[] = "standard input";

struct FileClose {
    void operator()(std::FILE* file) const
    {
        // Standard input was not opened here and belongs to the whole process, so it stays open.
        if (file != stdin) {
            std::fclose(file);
        }
    }
};

std::string cannotRead(const std::string& name, const std::string& why)
{
    return "cannot read the journal " + (name == standardInput ? "on " + name : name) + ": " + why;
}

// The file's bytes, or nothing with why in problem. A byte past the largest
// tells a file too large; no more is read.
std::optional<std::string> readBounded(std::FILE* file, const std::string& name, std::string& problem)
{
    std::string text;
    char chunk[chunkBytes];
    for (;;) {
        // At most one byte past the limit is asked for: after 1024 full chunks the text holds
        // exactly 64 MiB and the next read wants 1 byte, which comes only if the input is too
        // large. The size check below keeps this subtraction from wrapping.
        const std::size_t wanted = std::min(chunkBytes, largestJournalBytes + 1 - text.size());
        const std::size_t got = std::fread(chunk, 1, wanted, file);
        text.append(chunk, got);
        if (text.size() > largestJournalBytes) {
            problem = cannotRead(name, "larger than " + std::to_string(largestJournalBytes >> 20) +
                                           " MiB, which no game's journal is");
            return std::nullopt;
        }
        if (got == wanted) {
            continue;
        }
        if (std::ferror(file) == 0) {
            return text;
        }
        if (errno != EINTR) {
            problem = cannotRead(name, std::strerror(errno));
            return std::nullopt;
        }
        // An interrupted read loses nothing, as its bytes are already in the text. The flag must
        // be cleared, or the real end would later look like an error.
        std::clearerr(file);
    }
}

// The journal of the text read, checked for this build.
JournalFile checked(JournalFile read, std::string_view text)
{
    JournalRead journal = readJournal(text);
    // The header is judged only when the text itself was read without a problem.
    if (const std::string why = journal.problem.empty() ? refusal(journal.journal.header) : journal.problem;
        !why.empty()) {
        read.problem = read.name + ": " + why;
        return read;
    }
    read.journal = std::move(journal.journal);
    return read;
}

}  // namespace

JournalFile readJournalFile(const std::string& path)
{
    JournalFile read;
    if (isLink(path)) {
        read.name = "the link";
        read.origin = "link";
        const LinkRead link = journalOfLink(path, largestJournalBytes);
        if (!link.problem.empty()) {
            read.problem = link.problem;
            return read;
        }
        return checked(std::move(read), link.journal);
    }
    read.name = path == "-" ? standardInput : path;
    read.origin = path == "-" ? standardInput : std::filesystem::path(path).filename().string();
    const std::unique_ptr<std::FILE, FileClose> file(path == "-" ? stdin : std::fopen(path.c_str(), "rb"));
    if (file == nullptr) {
        read.problem = cannotRead(read.name, std::strerror(errno));
        return read;
    }
    const std::optional<std::string> text = readBounded(file.get(), read.name, read.problem);
    if (!text) {
        return read;
    }
    return checked(std::move(read), *text);
}

}  // namespace replay
