// Whole reads and writes on file descriptors, retried when a signal or a full
// pipe cuts them short.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// False when the data could not all be written; errno says why.
bool writeAll(int fd, const void* data, std::size_t size);
// False at the end of the input before size bytes, or on an error.
bool readAll(int fd, void* data, std::size_t size);

// Text for a file descriptor, gathered and written in large pieces; after the
// first failure nothing more is written, and error() says why.
class BufferedOutput {
public:
    BufferedOutput(int fd, std::size_t flushAt) : fd(fd), flushAt(flushAt) {}

    bool write(std::string_view text);
    bool flush();
    const std::string& error() const
    {
        return failure;
    }

private:
    int fd;
    std::size_t flushAt;
    std::string pending;
    std::string failure;
};
