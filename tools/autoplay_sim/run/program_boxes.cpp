/*
 * Tells message boxes apart by their exact text or by a null owner.
 */
#include "tools/autoplay_sim/run/program_boxes.h"

#include "game/game_over_text.h"

bool isGameOverBox(const headless::MessageBoxRecord& box)
{
    return box.text == gameOverText;
}

bool isNoPlacementNotice(const headless::MessageBoxRecord& box)
{
    return box.owner == nullptr;
}
