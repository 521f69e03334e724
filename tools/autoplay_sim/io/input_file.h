// A file named on the command line, read line by line as a stream: "-" is
// standard input. Reading a file again reads the same bytes: one that is not a
// regular file (standard input, a pipe, a FIFO) is copied aside, into an
// unnamed temporary file, as it is read the first time, when it is to be read
// again.
//
// Every failure is one line that names the file: one that cannot be opened or
// read (a directory, an I/O error), and a line longer than any the simulator
// writes, which would otherwise take the memory of the whole file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class InputFile {
public:
    enum class Reading { once, again };

    // "" in error when the file opened; otherwise why not.
    InputFile(const std::string& path, Reading reading, std::string& error);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // The name messages give it: the path, or "standard input" for "-".
    const std::string& name() const;
    const std::string& path() const;

    // The next line without its line feed; empty at the end or on an error.
    // The line stays valid until the next call.
    std::optional<std::string_view> next();
    // Whether the line last read ended the file without a line feed.
    bool lastLineCut() const;
    // The lines read so far.
    std::int64_t lineNumber() const;
    // Why the reading stopped before the end; "" while it has not.
    const std::string& error() const;

    // Back to the first line, for a file to be read again; "" or why that failed.
    std::string rewind();

private:
    bool fill();
    void fail(const std::string& why);

    std::string path_;
    std::string name_;
    int fd = -1;
    int copy = -1;  // the copy of what a stream gave, or -1
    bool regular = false;
    std::string buffer;
    std::size_t start = 0;  // where the next line begins in buffer
    bool ended = false;
    bool cut = false;
    std::int64_t lines = 0;
    std::string error_;
};
