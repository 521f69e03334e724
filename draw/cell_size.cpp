/*
 * Defines the shared square size, both sides starting at startCellSize.
 */
#include "draw/cell_size.h"

int cellWidth = startCellSize;
int cellHeight = startCellSize;
