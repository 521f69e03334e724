#include "replay/box_buttons.h"

#include <array>

namespace replay {

namespace {

// The platform's button sets, by the low four bits of a box's flags
// (MB_OK = 0 to MB_CANCELTRYCONTINUE = 6), and the answers of their buttons
// (IDOK = 1 to IDCONTINUE = 11); the layer's <windows.h> names only what the
// game passes. Bits that name no set are read as OK alone.
constexpr UINT buttonSetBits = 0xF;

struct Button {
    int answer;
    const char* name;
};

constexpr Button ok{1, "OK"};
constexpr Button cancel{2, "Cancel"};
constexpr Button abortButton{3, "Abort"};
constexpr Button retry{4, "Retry"};
constexpr Button ignore{5, "Ignore"};
constexpr Button yes{6, "Yes"};
constexpr Button no{7, "No"};
constexpr Button tryAgain{10, "Try Again"};
constexpr Button continueButton{11, "Continue"};

const std::array<std::vector<Button>, 7> buttonSets{{
    {ok},
    {ok, cancel},
    {abortButton, retry, ignore},
    {yes, no, cancel},
    {yes, no},
    {retry, cancel},
    {cancel, tryAgain, continueButton},
}};

const std::vector<Button>& buttonsOf(UINT flags)
{
    const UINT set = flags & buttonSetBits;
    return set < buttonSets.size() ? buttonSets[set] : buttonSets[0];
}

}  // namespace

std::vector<int> boxButtons(UINT flags)
{
    std::vector<int> answers;
    for (const Button& button : buttonsOf(flags)) {
        answers.push_back(button.answer);
    }
    return answers;
}

std::string buttonsText(UINT flags)
{
    const std::vector<Button>& buttons = buttonsOf(flags);
    std::string text;
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        if (index > 0) {
            text += index + 1 == buttons.size() ? " and " : ", ";
        }
        text += std::string(buttons[index].name) + " (" + std::to_string(buttons[index].answer) + ")";
    }
    return text;
}

}  // namespace replay
