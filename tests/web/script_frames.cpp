// The headless run the browser test compares the page with: the program on
// the fixed clock, the help box answered at once, then a script of steps, the
// client area written after each (and once before the first) as raw red,
// green and blue bytes, row by row. The window is closed after the last.
//   script_frames OUTPUT SEED STEP...   STEP: key:<virtual-key code> or wait:<milliseconds>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "headless/control.h"
#include "replay/journal_clock.h"

namespace {

struct Step {
    bool isKey;
    int value;
};

bool parseStep(const std::string& text, Step& step)
{
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) {
        return false;
    }
    const std::string kind = text.substr(0, colon);
    char* end = nullptr;
    const long value = std::strtol(text.c_str() + colon + 1, &end, 0);
    if (*end != '\0' || end == text.c_str() + colon + 1 || value < 0 || (kind != "key" && kind != "wait")) {
        return false;
    }
    step = Step{kind == "key", static_cast<int>(value)};
    return true;
}

void writeFrame(std::ofstream& output)
{
    for (const COLORREF pixel : headless::clientPixels(headless::mainWindow())) {
        const char rgb[] = {static_cast<char>(GetRValue(pixel)), static_cast<char>(GetGValue(pixel)),
                            static_cast<char>(GetBValue(pixel))};
        output.write(rgb, sizeof rgb);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: script_frames OUTPUT SEED STEP...  (STEP: key:<code> or wait:<ms>)\n");
        return 2;
    }
    std::vector<Step> steps;
    for (int at = 3; at < argc; ++at) {
        Step step{};
        if (!parseStep(argv[at], step)) {
            std::fprintf(stderr, "script_frames: not a step: %s (key:<code> or wait:<ms>)\n", argv[at]);
            return 2;
        }
        steps.push_back(step);
    }
    std::ofstream output(argv[1], std::ios::binary);
    if (!output) {
        std::fprintf(stderr, "script_frames: cannot write %s\n", argv[1]);
        return 1;
    }
    replay::fixClock(std::strtol(argv[2], nullptr, 0));
    std::size_t next = 0;
    headless::onIdle([&] {
        writeFrame(output);
        if (next == steps.size()) {
            headless::closeWindow(headless::mainWindow());
            return;
        }
        const Step step = steps[next++];
        if (step.isKey) {
            headless::pressKey(static_cast<UINT>(step.value));
        } else {
            headless::advance(step.value);
        }
    });
    headless::runProgram();
    output.close();
    return output ? 0 : 1;
}
