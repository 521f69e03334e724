// Runs the autoplayer's search on a well given as a picture.
#pragma once

#include <string>
#include <vector>

#include "autoplay/auto_player.h"
#include "headless/control.h"
#include "tests/support/picture_well.h"

struct Trial {
    int currentType;
    int currentOrientation;
    GridPosition current;
    int nextType;
};

// Loads the player from the well and the trial's pieces, as the board does, then searches.
AutoPlayer::Target searchWell(AutoPlayer& player, const PictureWell& well, const Trial& trial);
AutoPlayer::Target searchWell(AutoPlayer& player, const std::vector<std::string>& bottomRows, const Trial& trial);

// The box is the no-placement notice: its text and caption, no owner, one OK button.
void expectNoPlacementNotice(const headless::MessageBoxRecord& box);

bool operator==(const AutoPlayer::Target& a, const AutoPlayer::Target& b);
std::ostream& operator<<(std::ostream& out, const AutoPlayer::Target& target);
