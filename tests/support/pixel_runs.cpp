/*
 * Walks a row or column of window pixels, both ends included, and feeds their colours to a
 * RunWriter. The writer holds one open run and writes it out when the name changes, so finish()
 * has to be called to get the last run.
 */
#include "tests/support/pixel_runs.h"

#include "headless/control.h"

namespace {

std::string nameOf(COLORREF colour, const std::vector<NamedColour>& legend)
{
    for (const NamedColour& entry : legend) {
        if (entry.colour == colour) {
            return entry.name;
        }
    }
    return "?";
}

class RunWriter {
public:
    explicit RunWriter(const std::vector<NamedColour>& legend) : legend(legend) {}

    void add(COLORREF colour)
    {
        const std::string name = nameOf(colour, legend);
        // Runs join by name and not by colour: two different colours that the legend leaves out,
        // side by side, become one ?*2.
        if (count > 0 && name == runName) {
            ++count;
            return;
        }
        flush();
        runName = name;
        count = 1;
    }

    std::string finish()
    {
        flush();
        return text;
    }

private:
    void flush()
    {
        // Before the first pixel there is no run to write, so an empty range yields an empty text.
        if (count == 0) {
            return;
        }
        if (!text.empty()) {
            text += ' ';
        }
        text += runName;
        if (count > 1) {
            text += '*' + std::to_string(count);
        }
    }

    const std::vector<NamedColour>& legend;
    std::string text;
    std::string runName;
    int count = 0;
};

}  // namespace

std::string rowRuns(HWND window, int y, int fromX, int toX, const std::vector<NamedColour>& legend)
{
    RunWriter runs(legend);
    for (int x = fromX; x <= toX; ++x) {
        runs.add(headless::pixel(window, x, y));
    }
    return runs.finish();
}

std::string columnRuns(HWND window, int x, int fromY, int toY, const std::vector<NamedColour>& legend)
{
    RunWriter runs(legend);
    for (int y = fromY; y <= toY; ++y) {
        runs.add(headless::pixel(window, x, y));
    }
    return runs.finish();
}
