// The font the message boxes are written in: one that fontconfig finds for
// Simplified Chinese and that has every character of the box's own OK label.
#pragma once

#include <optional>
#include <string>

namespace desktop {

// The label of a box's OK button on a Chinese system.
inline constexpr char okLabel[] = "确定";

struct FontFile {
    std::string path;
    int index;  // the face within a collection file
};

// Nothing when no font installed has the label's characters.
std::optional<FontFile> findCjkFont();

}  // namespace desktop
