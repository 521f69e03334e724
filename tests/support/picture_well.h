// A well laid out from a text picture in a test (harness/well_layout.h says how
// the picture reads): a bad picture fails the test and leaves the well empty.
#pragma once

#include <string>
#include <vector>

#include "app/dimensions.h"
#include "harness/well_layout.h"

struct PictureWell : WellLayout {
    explicit PictureWell(const std::vector<std::string>& bottomRows, int rows = wellRows, int columns = wellColumns);
};
