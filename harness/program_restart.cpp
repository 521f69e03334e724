#include "harness/program_restart.h"

#include "app/commands.h"
#include "app/main_window.h"
#include "draw/cell_size.h"
#include "draw/device_context.h"
#include "game/board.h"
#include "headless/control.h"

void restartProgram()
{
    // The program keeps its board until the process ends; here the "process" ends.
    delete board;
    board = nullptr;
    autoMode = false;
    paused = false;
    autoInterval = startAutoInterval;
    cellWidth = startCellSize;
    cellHeight = startCellSize;
    setWindowDc(nullptr);
    headless::reset();
}
