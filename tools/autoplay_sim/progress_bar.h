// A one-line progress bar on standard error, redrawn in place.
#pragma once

#include <cstdint>

class ProgressBar {
public:
    // Counts things of the kind noun names in the plural: "games", "shards".
    ProgressBar(std::int64_t total, bool shown, const char* noun);
    void update(std::int64_t done);
    void finish();

private:
    std::int64_t total;
    bool shown;
    const char* noun;
    std::int64_t lastWidth = -1;
};
