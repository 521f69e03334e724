#include "tests/autoplay/search_fixture.h"

#include <gtest/gtest.h>

#include <ostream>

#include "game/piece.h"

AutoPlayer::Target searchLayer(AutoPlayer& player, const TestLayer& layer, const Trial& trial)
{
    Piece current;
    current.setShape(trial.currentType);
    current.setOrientation(trial.currentOrientation);
    Piece next;
    next.setShape(trial.nextType);
    player.load(layer.grid(), layer.fills.data(), layer.top, current, next, trial.current, trial.currentOrientation);
    return player.search();
}

AutoPlayer::Target searchWell(AutoPlayer& player, const std::vector<std::string>& bottomRows, const Trial& trial)
{
    const TestLayer layer(bottomRows);
    return searchLayer(player, layer, trial);
}

bool operator==(const AutoPlayer::Target& a, const AutoPlayer::Target& b)
{
    return a.targetCol == b.targetCol && a.targetOrientation == b.targetOrientation;
}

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
