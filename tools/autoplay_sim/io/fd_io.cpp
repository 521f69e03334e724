/*
 * Moves whole blocks through read and write calls that may stop part way, and gathers small texts
 * into larger writes. BufferedOutput has no flush on destruction, so its user must call flush at
 * the end.
 */
#include "tools/autoplay_sim/io/fd_io.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Calls transfer (read or write) until size bytes have gone through.
template <typename Transfer, typename Byte>
bool transferAll(Transfer transfer, int fd, Byte* next, std::size_t size)
{
    while (size > 0) {
        const ssize_t done = transfer(fd, next, size);
        if (done < 0 && errno == EINTR) {
            continue;
        }
        // Zero counts as failure too: for a read it is the end of input.
        if (done <= 0) {
            return false;
        }
        next += done;
        size -= static_cast<std::size_t>(done);
    }
    return true;
}

}  // namespace

bool writeAll(int fd, const void* data, std::size_t size)
{
    return transferAll(::write, fd, static_cast<const char*>(data), size);
}

bool readAll(int fd, void* data, std::size_t size)
{
    return transferAll(::read, fd, static_cast<char*>(data), size);
}

bool BufferedOutput::write(std::string_view text)
{
    pending += text;
    // True may mean just that the text is waiting in pending.
    return pending.size() < flushAt || flush();
}

bool BufferedOutput::flush()
{
    if (failure.empty() && !writeAll(fd, pending.data(), pending.size())) {
        failure = std::strerror(errno);
    }
    // Emptied after a failure as well, so unwritable text does not pile up.
    pending.clear();
    return failure.empty();
}
