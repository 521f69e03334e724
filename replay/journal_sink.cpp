#include "replay/journal_sink.h"

#include <cerrno>
#include <cstring>

namespace replay {

FileSink::FileSink(const std::string& filePath) : path(filePath), file(std::fopen(filePath.c_str(), "w"))
{
    if (file == nullptr) {
        fail("cannot write the journal");
    }
}

// Every line was flushed as it was written, so closing loses nothing a write did not report.
FileSink::~FileSink()
{
    if (file != nullptr) {
        std::fclose(file);
    }
}

void FileSink::write(const std::string& line)
{
    if (!problem.empty()) {
        return;
    }
    if (std::fputs(line.c_str(), file) < 0 || std::fputc('\n', file) == EOF || std::fflush(file) != 0) {
        fail("cannot write the journal");
    }
}

void FileSink::fail(const char* what)
{
    problem = std::string(what) + " " + path + ": " + std::strerror(errno);
}

void MemorySink::write(const std::string& line)
{
    journal += line;
    journal += '\n';
}

}  // namespace replay
