// Where a recorder writes its journal, a line at a time: a file flushed after
// each line, so that a crash keeps every line but the one it cut, or memory,
// for a host without files (the page), which hands the text over when asked.
#pragma once

#include <cstdio>
#include <string>

namespace replay {

class JournalSink {
public:
    virtual ~JournalSink() = default;
    virtual void write(const std::string& line) = 0;  // the line feed is added
};

class FileSink : public JournalSink {
public:
    explicit FileSink(const std::string& path);  // made afresh, or emptied
    ~FileSink() override;
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;

    void write(const std::string& line) override;
    // "" while every line has reached the file; else the first failure, one
    // line naming the file. Lines after a failure are not written.
    const std::string& error() const { return problem; }

private:
    void fail(const char* what);

    std::string path;
    std::FILE* file;
    std::string problem;
};

class MemorySink : public JournalSink {
public:
    void write(const std::string& line) override;
    const std::string& text() const { return journal; }

private:
    std::string journal;
};

}  // namespace replay
