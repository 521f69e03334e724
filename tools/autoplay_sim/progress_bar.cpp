#include "progress_bar.h"

#include <cstdio>
#include <string>

namespace {

constexpr int barWidth = 40;

}  // namespace

ProgressBar::ProgressBar(int total, bool shown) : total(total), shown(shown) {}

void ProgressBar::update(int done)
{
    const int width = total > 0 ? done * barWidth / total : barWidth;
    if (!shown || width == lastWidth) {
        return;
    }
    lastWidth = width;
    const std::string bar = std::string(width, '#') + std::string(barWidth - width, '.');
    std::fprintf(stderr, "\r[%s] %d/%d games", bar.c_str(), done, total);
    std::fflush(stderr);
}

void ProgressBar::finish()
{
    if (shown && lastWidth >= 0) {
        std::fputc('\n', stderr);
    }
}
