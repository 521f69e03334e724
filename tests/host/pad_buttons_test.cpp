/*
 * Holds host::padKey to the key table in the README, so that the text and the code cannot drift
 * apart. The table is cut into rows and cells, the names in them are looked up in keyNames and
 * buttonNames, and each pair found is compared with what padKey returns. The second test takes
 * padKey's own answers with no box open as the reference for the buttons a box leaves alone.
 */
#include "host/pad_buttons.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using host::PadButton;

// Both tests walk this list, so a button left out of it would go unchecked without a failure.
constexpr std::array<PadButton, 12> allButtons{
    PadButton::dpadLeft, PadButton::dpadRight, PadButton::dpadDown, PadButton::dpadUp,
    PadButton::a,        PadButton::b,         PadButton::start,    PadButton::back,
    PadButton::x,        PadButton::y,         PadButton::leftShoulder, PadButton::rightShoulder,
};

// The names the README's key table gives the keys and the buttons.
const std::map<std::string, UINT> keyNames{
    {"S", 'S'},          {"F", 'F'},        {"O", 'O'},         {"I", 'I'},         {"U", 'U'},
    {"Y", 'Y'},          {"Pause", VK_PAUSE}, {"F1", VK_F1},    {"F2", VK_F2},      {"F3", VK_F3},
    {"F4", VK_F4},       {"Page Up", VK_PRIOR}, {"Page Down", VK_NEXT}, {"Insert", VK_INSERT},
    {"Delete", VK_DELETE},
};
const std::map<std::string, PadButton> buttonNames{
    {"D-pad left", PadButton::dpadLeft}, {"D-pad right", PadButton::dpadRight},
    {"D-pad down", PadButton::dpadDown}, {"D-pad up", PadButton::dpadUp},
    {"A", PadButton::a},                 {"B", PadButton::b},
    {"Start", PadButton::start},         {"Back", PadButton::back},
    {"X", PadButton::x},                 {"Y", PadButton::y},
    {"left shoulder", PadButton::leftShoulder}, {"right shoulder", PadButton::rightShoulder},
};

// Keeps empty parts: n separators give n + 1 parts. The separator must not be empty, or the search
// would stay at one place for ever.
std::vector<std::string> split(const std::string& text, const std::string& separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size()) {
        parts.push_back(text.substr(start, at - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

std::string trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    // Text of nothing but spaces has no first character to cut from, and substr would throw on
    // npos.
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The key and gamepad cells of each row of the README's key table.
std::vector<std::pair<std::string, std::string>> readmeKeyRows()
{
    std::ifstream readme(QX_README);
    std::string line;
    while (std::getline(readme, line) && line != "## Keys") {
    }
    std::vector<std::pair<std::string, std::string>> rows;
    while (std::getline(readme, line) && !line.starts_with("## ")) {
        const std::vector<std::string> cells = split(line, "|");
        // A row of three columns, "| a | b | c |", splits into five parts with the outer two
        // empty, so the key is cells[1] and the button cells[2]. The heading row and the rule
        // under it are passed over.
        if (cells.size() == 5 && trimmed(cells[1]) != "Key" && !trimmed(cells[1]).starts_with("---")) {
            rows.emplace_back(trimmed(cells[1]), trimmed(cells[2]));
        }
    }
    return rows;
}

// The README's table is what players read: every button it names sends the
// key beside it, and every button is named once.
TEST(PadButtons, SendTheKeysTheReadmeNames)
{
    std::map<PadButton, int> named;
    const auto rows = readmeKeyRows();
    ASSERT_FALSE(rows.empty()) << "no key table in " << QX_README;
    for (const auto& [keyCell, padCell] : rows) {
        if (padCell.empty()) {
            continue;
        }
        // Names pair by position: "S / F" beside "A / B" would mean A sends S and B sends F.
        const std::vector<std::string> keys = split(keyCell, " / ");
        const std::vector<std::string> pads = split(padCell, " / ");
        ASSERT_EQ(keys.size(), pads.size()) << keyCell << " | " << padCell;
        for (std::size_t at = 0; at < keys.size(); ++at) {
            ASSERT_TRUE(keyNames.contains(keys[at])) << keys[at];
            ASSERT_TRUE(buttonNames.contains(pads[at])) << pads[at];
            const PadButton button = buttonNames.at(pads[at]);
            EXPECT_EQ(host::padKey(button, false), keyNames.at(keys[at])) << pads[at];
            ++named[button];
        }
    }
    for (const PadButton button : allButtons) {
        // A button never named is created here with a count of 0, so a missing one fails as a
        // repeated one does.
        EXPECT_EQ(named[button], 1) << "button " << static_cast<int>(button);
    }
}

// Only A and Start change while a box is open, to the key that answers it.
TEST(PadButtons, AOrStartAnswerAnOpenBox)
{
    for (const PadButton button : allButtons) {
        const bool answers = button == PadButton::a || button == PadButton::start;
        EXPECT_EQ(host::padKey(button, true), answers ? VK_RETURN : host::padKey(button, false))
            << static_cast<int>(button);
    }
}

}  // namespace
