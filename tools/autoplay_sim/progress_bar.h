// A one-line progress bar on standard error, redrawn in place.
#pragma once

#include <cstdint>

class ProgressBar {
public:
    ProgressBar(std::int64_t total, bool shown);
    void update(std::int64_t done);
    void finish();

private:
    std::int64_t total;
    bool shown;
    std::int64_t lastWidth = -1;
};
