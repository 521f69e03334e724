#include "tools/autoplay_sim/run/progress_bar.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr std::int64_t barWidth = 40;
// The time left changes every game; the line is drawn again no more often than this.
constexpr auto redrawEvery = std::chrono::milliseconds(500);
constexpr std::int64_t secondsPerMinute = 60;
constexpr std::int64_t secondsPerHour = 3600;

}  // namespace

std::string timeLeft(double elapsedSeconds, std::int64_t done, std::int64_t total)
{
    if (done <= 0 || done >= total) {
        return "";
    }
    const double left = elapsedSeconds / static_cast<double>(done) * static_cast<double>(total - done);
    const auto seconds = static_cast<std::int64_t>(std::ceil(left));
    char text[64];
    if (seconds < secondsPerMinute) {
        std::snprintf(text, sizeof text, "%lld s left", static_cast<long long>(seconds));
    } else if (seconds < secondsPerHour) {
        std::snprintf(text, sizeof text, "%lld min %02lld s left", static_cast<long long>(seconds / secondsPerMinute),
                      static_cast<long long>(seconds % secondsPerMinute));
    } else {
        std::snprintf(text, sizeof text, "%lld h %02lld min left", static_cast<long long>(seconds / secondsPerHour),
                      static_cast<long long>(seconds % secondsPerHour / secondsPerMinute));
    }
    return text;
}

ProgressBar::ProgressBar(std::int64_t total, bool shown, const char* noun) : total(total), shown(shown), noun(noun)
{
}

// A bar that cannot be written is given up: the report, not the bar, is the run's result.
void ProgressBar::update(std::int64_t done)
{
    if (!shown) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    // done * barWidth stays far inside 64 bits: a run has at most 2^32 games.
    const std::int64_t width = total > 0 ? done * barWidth / total : barWidth;
    std::string line = "[" + std::string(width, '#') + std::string(barWidth - width, '.') + "] " +
                       std::to_string(done) + "/" + std::to_string(total) + " " + noun;
    const std::string left = timeLeft(std::chrono::duration<double>(now - start).count(), done, total);
    if (!left.empty()) {
        line += ", " + left;
    }
    const bool barMoved = lastLine.compare(0, barWidth + 2, line, 0, barWidth + 2) != 0;
    if (line == lastLine || (!barMoved && done < total && now - lastDrawn < redrawEvery)) {
        return;
    }
    // A shorter line is drawn over blanks, so that nothing of the longer one stays.
    const std::string blank = line.size() < lastLine.size() ? "\r" + std::string(lastLine.size(), ' ') : "";
    shown = std::fprintf(stderr, "%s\r%s", blank.c_str(), line.c_str()) > 0;
    lastLine = line;
    lastDrawn = now;
}

void ProgressBar::finish()
{
    if (shown && !lastLine.empty()) {
        std::fputc('\n', stderr);
    }
}
