// The platform's virtual-key code of a DOM key event, from its KeyboardEvent
// key (what the keyboard's layout gives) and code (where the key sits).
#pragma once

#include <windows.h>

#include <string_view>

namespace web {

// Letters follow the layout, as the platform's codes for them do; a layout
// without Latin letters gives the letter of the key's place. Digits and the
// keypad's digits go by place. 0 for a key the platform has no code for.
UINT virtualKeyOf(std::string_view key, std::string_view code);

}  // namespace web
