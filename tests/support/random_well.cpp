/*
 * Builds a random picture in three passes, each drawn over the one before: ragged columns, then
 * rows filled whole or nearly so, then perhaps one stray square.
 */
#include "tests/support/random_well.h"

#include "app/dimensions.h"

std::vector<std::string> randomWell(std::mt19937& random, int tallest)
{
    std::uniform_int_distribution<int> percent(0, 99);
    std::vector<std::string> well(wellRows, std::string(wellColumns, '.'));
    for (int column = 0; column < wellColumns; ++column) {
        // tallest may be at most wellRows, or the first row below would be negative.
        const int height = std::uniform_int_distribution<int>(0, tallest)(random);
        for (int row = wellRows - height; row < wellRows; ++row) {
            well[row][column] = percent(random) < 88 ? 'X' : '.';
        }
    }
    for (std::string& line : well) {
        // Of the rows with a square in them a quarter are filled, and a fifth of those get no
        // hole: about 5 in 100 are made full.
        if (line.find('X') != std::string::npos && percent(random) < 25) {
            line = std::string(wellColumns, 'X');
            if (percent(random) < 80) {
                line[std::uniform_int_distribution<int>(0, wellColumns - 1)(random)] = '.';
            }
        }
    }
    if (percent(random) < 10) {
        well[std::uniform_int_distribution<int>(0, wellRows - 1)(random)]
            [std::uniform_int_distribution<int>(0, wellColumns - 1)(random)] = 'X';
    }
    return well;
}

std::vector<std::string> randomWell(std::mt19937& random)
{
    return randomWell(random, std::uniform_int_distribution<int>(0, wellRows)(random));
}
