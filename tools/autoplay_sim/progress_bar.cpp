#include "progress_bar.h"

#include <cstdio>
#include <string>

namespace {

constexpr std::int64_t barWidth = 40;

}  // namespace

ProgressBar::ProgressBar(std::int64_t total, bool shown, const char* noun) : total(total), shown(shown), noun(noun)
{
}

// A bar that cannot be written is given up: the report, not the bar, is the run's result.
void ProgressBar::update(std::int64_t done)
{
    // done * barWidth stays far inside 64 bits: a run has at most 2^32 games.
    const std::int64_t width = total > 0 ? done * barWidth / total : barWidth;
    if (!shown || width == lastWidth) {
        return;
    }
    lastWidth = width;
    const std::string bar = std::string(width, '#') + std::string(barWidth - width, '.');
    shown = std::fprintf(stderr, "\r[%s] %lld/%lld %s", bar.c_str(), static_cast<long long>(done),
                         static_cast<long long>(total), noun) > 0;
}

void ProgressBar::finish()
{
    if (shown && lastWidth >= 0) {
        std::fputc('\n', stderr);
    }
}
