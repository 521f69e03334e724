// Random wells as play leaves them, in the picture form of picture_well.h.
#pragma once

#include <random>
#include <string>
#include <vector>

// Ragged columns up to tallest rows high, each square of them taken but for the
// odd hole; some rows one square short of full, so that trials clear rows; a few
// full ones, as rows pushed in without a hole leave them; and now and then a
// floating square, as a row taken out under an overhang leaves it. The well is
// the game's size.
std::vector<std::string> randomWell(std::mt19937& random, int tallest);
// The same with the tallest column anything from 0 to the well's height.
std::vector<std::string> randomWell(std::mt19937& random);
