// The gamepads plugged in, through SDL's game controller API: each is opened
// as SDL reports it plugged in (those plugged in at start alike) and closed as
// it goes. Their buttons become the keys that host/pad_buttons.h names, and a
// D-pad direction held down repeats as host/held_keys.h has it.
//
// Left to update the pads itself, SDL looks at them every millisecond while
// one is plugged in, some 4 % of a core while the game waits for nothing
// (bench/desktop_bench.sh). The host updates them instead, waking as sleepFor
// says: once a frame of a 60 Hz screen while a pad is open, as a page looks
// at its pads, so that a press shows on the next frame at the latest; and
// every few seconds otherwise, so that a pad plugged in while nothing else
// happens is found, as SDL looks for one itself.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "desktop/sdl_handles.h"
#include "host/held_keys.h"

namespace desktop {

class Gamepads {
public:
    static constexpr std::int64_t lookWhileOpenMs = 16;
    static constexpr std::int64_t lookForPadsMs = 3000;

    // SDL's look at the pads: the events of what changed since the last are queued.
    static void update();

    // An event of SDL's game controller API. For a button press, the key to
    // send now; boxOpen as host::padKey takes it.
    std::optional<UINT> handle(const SDL_Event& event, bool boxOpen, std::int64_t now);

    // The held D-pad directions whose repeat has come.
    std::vector<UINT> takeRepeats(std::int64_t now);

    // How long the host may sleep before it next updates the pads or a held key repeats.
    std::int64_t sleepFor(std::int64_t now) const;

private:
    void open(int deviceIndex);
    void close(SDL_JoystickID instance);
    std::optional<UINT> button(const SDL_ControllerButtonEvent& event, bool boxOpen, std::int64_t now);

    std::vector<ControllerHandle> pads;
    host::HeldKeys held;
};

}  // namespace desktop
