#include "draw/cell_size.h"

int cellWidth = 20;
int cellHeight = 20;
