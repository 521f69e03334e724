// A list of what a check found wrong, kept short when a whole grid or screen is wrong.
#pragma once

#include <sstream>
#include <string>

class FailureReport {
public:
    // Where the next failure is written: one line each, the first few kept.
    std::ostringstream& add();
    // Empty when nothing failed; otherwise the kept lines and how many more there were.
    std::string str() const;

private:
    static constexpr int kept = 8;
    int failures = 0;
    std::ostringstream text;
    std::ostringstream discarded;
};
