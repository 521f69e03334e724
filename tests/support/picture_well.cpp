/*
 * Turns the problem that the base layout found in a picture into a test failure.
 */
#include "tests/support/picture_well.h"

#include <gtest/gtest.h>

PictureWell::PictureWell(const std::vector<std::string>& bottomRows, int rows, int columns)
    : WellLayout(bottomRows, rows, columns)
{
    if (!valid()) {
        ADD_FAILURE() << problem;
    }
}
