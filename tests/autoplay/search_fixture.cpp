/*
 * Runs the player on a well drawn as a picture and supplies what the tests need to compare and
 * print its answers and to check the message box it shows.
 */
#include "tests/autoplay/search_fixture.h"

#include <gtest/gtest.h>

#include <ostream>

#include "harness/piece_of.h"

AutoPlayer::Target searchWell(AutoPlayer& player, const PictureWell& well, const Trial& trial)
{
    player.load(well.grid(), well.fills.data(), well.top, pieceOf(trial.currentType, trial.currentOrientation),
                pieceOf(trial.nextType), trial.current, trial.currentOrientation);
    return player.search();
}

AutoPlayer::Target searchWell(AutoPlayer& player, const std::vector<std::string>& bottomRows, const Trial& trial)
{
    // The temporary well lives until the inner call returns, so the grid and fill pointers taken
    // from it stay valid through both load and search.
    return searchWell(player, PictureWell(bottomRows), trial);
}

bool operator==(const AutoPlayer::Target& a, const AutoPlayer::Target& b)
{
    return a.targetCol == b.targetCol && a.targetOrientation == b.targetOrientation;
}

// Lets a failed EXPECT_EQ print the column and orientation in readable form.
std::ostream& operator<<(std::ostream& out, const AutoPlayer::Target& target)
{
    return out << "{column " << target.targetCol << ", orientation " << target.targetOrientation << "}";
}

void expectNoPlacementNotice(const headless::MessageBoxRecord& box)
{
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_EQ(box.text, "\xc3\xbb\xd3\xd0\xbf\xc9\xb7\xc5\xb5\xc4\xce\xbb\xd6\xc3");  // 没有可放的位置
    EXPECT_EQ(box.caption, "\xd0\xce\xd7\xb4");                                        // 形状
    EXPECT_EQ(box.flags, static_cast<UINT>(MB_OK));
}
