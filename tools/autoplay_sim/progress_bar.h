// A one-line progress bar on standard error, redrawn in place.
#pragma once

class ProgressBar {
public:
    ProgressBar(int total, bool shown);
    void update(int done);
    void finish();

private:
    int total;
    bool shown;
    int lastWidth = -1;
};
