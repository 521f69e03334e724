// What the page shows of the program, whoever gives the program its input (the
// player in a game, a journal in a replay): the main window's picture on the
// canvas, and the program's message boxes as dialogs.
#pragma once

#include "headless/control.h"
#include "host/main_window_view.h"

namespace web {

class PageScreen {
public:
    // Hands the page what changed of the main window since the last look.
    void show();
    // What a replay ends on: the last picture of the main window shown,
    // which the layer keeps once the window is destroyed, handed whole;
    // nothing when none was shown.
    void showLast();
    // A dialog for the box, until closeBox with the id this answers.
    int openBox(const headless::MessageBoxRecord& box);
    void closeBox(int id);

private:
    host::MainWindowView view;
    int boxesOpened = 0;
};

}  // namespace web
