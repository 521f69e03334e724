// Whole reads and writes on file descriptors, retried when a signal or a full
// pipe cuts them short.
#pragma once

#include <cstddef>

// False when the data could not all be written; errno says why.
bool writeAll(int fd, const void* data, std::size_t size);
// False at the end of the input before size bytes, or on an error.
bool readAll(int fd, void* data, std::size_t size);
