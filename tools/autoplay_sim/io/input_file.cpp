/*
 * Splits a file or stream into lines from a buffer that grows by chunks. next looks for a line
 * feed and calls fill when there is none; fill drops the lines already given out, reads more and,
 * for a stream to be read again, appends the same bytes to the copy. rewind then puts that copy in
 * the stream's place.
 */
#include "tools/autoplay_sim/io/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "tools/autoplay_sim/io/fd_io.h"

namespace {

// The timing line with two full latency histograms is some 13 MB; no line of a
// report is longer.
constexpr std::size_t longestLine = std::size_t{32} << 20;
constexpr std::size_t chunk = std::size_t{1} << 16;

// Reads errno, so it must be called before anything else can change it.
std::string why(const std::string& what, const std::string& name)
{
    return what + name + ": " + std::strerror(errno);
}

// An unnamed file in the temporary directory, gone once closed.
int temporaryFile()
{
    const char* directory = std::getenv("TMPDIR");
    std::string path = directory != nullptr && *directory != '\0' ? directory : "/tmp";
    const int fd = open(path.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // Only a file system without O_TMPFILE support leads to the named file below, which is
    // unlinked while its descriptor stays open.
    if (fd >= 0 || errno != EOPNOTSUPP) {
        return fd;
    }
    path += "/autoplay_sim_XXXXXX";
    const int named = mkostemp(path.data(), O_CLOEXEC);
    if (named >= 0) {
        unlink(path.c_str());
    }
    return named;
}

}  // namespace

// A FIFO is opened without waiting for a writer: one that has none reads as empty.
InputFile::InputFile(const std::string& path, Reading reading, std::string& error)
    : path_(path), name_(path == "-" ? "standard input" : path)
{
    if (path == "-") {
        // A duplicate, so the destructor does not close standard input itself.
        fd = dup(STDIN_FILENO);
    } else {
        fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    }
    struct stat status {};
    if (fd < 0 || fstat(fd, &status) != 0) {
        error = why("cannot read ", name_);
        return;
    }
    regular = S_ISREG(status.st_mode);
    if (path != "-") {
        // Non-blocking mode served the open alone; left on, a read from a pipe with no data yet
        // would fail instead of waiting.
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    }
    if (reading == Reading::again && !regular && !S_ISDIR(status.st_mode)) {
        copy = temporaryFile();
        if (copy < 0) {
            error = why("cannot keep a copy of ", name_);
            return;
        }
    }
    error.clear();
}

InputFile::~InputFile()
{
    for (const int each : {fd, copy}) {
        if (each >= 0) {
            close(each);
        }
    }
}

const std::string& InputFile::name() const
{
    return name_;
}

const std::string& InputFile::path() const
{
    return path_;
}

void InputFile::fail(const std::string& why)
{
    error_ = why;
    ended = true;
}

// Reads the next chunk onto the buffer; false at the end or on an error.
bool InputFile::fill()
{
    // This moves the buffer's contents, which is why a line handed out earlier does not outlive
    // the next call.
    if (start > 0) {
        buffer.erase(0, start);
        start = 0;
    }
    const std::size_t had = buffer.size();
    buffer.resize(had + chunk);
    ssize_t got = 0;
    do {
        got = read(fd, buffer.data() + had, chunk);
    } while (got < 0 && errno == EINTR);
    buffer.resize(had + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    if (got < 0) {
        fail(why("cannot read ", name_));
        return false;
    }
    if (got > 0 && copy >= 0 && !writeAll(copy, buffer.data() + had, static_cast<std::size_t>(got))) {
        fail(why("cannot keep a copy of ", name_));
        return false;
    }
    return got > 0;
}

std::optional<std::string_view> InputFile::next()
{
    // Counted from start, because fill moves start to 0: with "ab\ncd" and start 3, searched
    // becomes 2, and after the fill the search goes on at index 2, past "cd".
    std::size_t searched = 0;  // of what follows start, the part without a line feed
    while (!ended) {
        const std::size_t end = buffer.find('\n', start + searched);
        if (end != std::string::npos) {
            const std::string_view line(buffer.data() + start, end - start);
            start = end + 1;
            ++lines;
            return line;
        }
        searched = buffer.size() - start;
        if (searched > longestLine) {
            fail(name_ + ": line " + std::to_string(lines + 1) + " is longer than any line of a report");
            return std::nullopt;
        }
        if (!fill()) {
            ended = true;
            // After an error the partial line is withheld; at a plain end, leftover bytes form a
            // last line marked as cut, and an empty rest gives none.
            if (!error_.empty() || buffer.size() == start) {
                return std::nullopt;
            }
            cut = true;
            ++lines;
            const std::string_view line(buffer.data() + start, buffer.size() - start);
            start = buffer.size();
            return line;
        }
    }
    return std::nullopt;
}

bool InputFile::lastLineCut() const
{
    return cut;
}

std::int64_t InputFile::lineNumber() const
{
    return lines;
}

const std::string& InputFile::error() const
{
    return error_;
}

std::string InputFile::rewind()
{
    // The copy holds just what fill has read, so a stream must be read to its end first. With copy
    // back at -1, the second reading is not copied again, and later rewinds seek in the same file.
    if (copy >= 0) {
        close(fd);
        fd = copy;
        copy = -1;
    }
    if (lseek(fd, 0, SEEK_SET) != 0) {
        return why("cannot read ", name_) + " again";
    }
    buffer.clear();
    start = 0;
    ended = false;
    cut = false;
    lines = 0;
    error_.clear();
    return "";
}
