#include "tests/autoplay/search_fixture.h"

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
