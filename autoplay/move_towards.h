// The one elementary move that brings the falling piece closer to its target.
#pragma once

#include "autoplay/advice.h"
#include "autoplay/auto_player.h"

// A needed turn comes before any shift, and Down only once both the orientation
// and the column are right. Orientations that show the same mask of the type
// count as equal, so the square is never turned.
Advice moveTowards(AutoPlayer::Target target, int type, int orientation, int column);
