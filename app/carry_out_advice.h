// How the shell carries out one move of the autoplayer.
#pragma once

#include "autoplay/advice.h"

class Board;

// The auto-mode tick and the single-step key carry out an advice alike, except
// for Down: the tick drops the piece to the bottom, the key steps it one row.
enum class AdviceForm { tick, singleStep };

void carryOutAdvice(Board& board, Advice advice, AdviceForm form);
