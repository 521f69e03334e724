// The buttons a message box has, by the platform's rule for its flags: the
// answers a run can give it. A box of the game has OK alone (MB_OK), whose
// answer is IDOK, however it is answered.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace replay {

// The buttons' answers, in the order the box shows them.
std::vector<int> boxButtons(UINT flags);
// "OK (1)", "Yes (6), No (7) and Cancel (2)": the buttons, for a message.
std::string buttonsText(UINT flags);

}  // namespace replay
