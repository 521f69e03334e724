#include "app/process_state.h"

#include "app/commands.h"
#include "app/dimensions.h"
#include "app/main_window.h"
#include "draw/cell_size.h"
#include "draw/device_context.h"
#include "game/board.h"

void resetProcessState()
{
    // The program keeps its board until the process ends; here the "process" ends.
    delete board;
    board = nullptr;
    boardRows = wellRows;
    boardColumns = wellColumns;
    boardOrigin = PixelPair{0, 0};
    autoMode = false;
    paused = false;
    autoInterval = startAutoInterval;
    cellWidth = startCellSize;
    cellHeight = startCellSize;
    setWindowDc(nullptr);
}
