// The gamepads plugged in, through SDL's game controller API: each is opened
// as SDL reports it plugged in (those plugged in at start alike) and closed as
// it goes. Their buttons go to the host loop's key path, which sends the keys
// that host/pad_buttons.h names and repeats a D-pad direction held down.
//
// Left to update the pads itself, SDL looks at them every millisecond while
// one is plugged in, some 4 % of a core while the game waits for nothing
// (bench/desktop_bench.sh). The host updates them instead, waking as
// lookAgainIn says: once a frame of a 60 Hz screen while a pad is open, as a
// page looks at its pads, so that a press shows on the next frame at the
// latest; and every few seconds otherwise, so that a pad plugged in while
// nothing else happens is found, as SDL looks for one itself.
#pragma once

#include <cstdint>
#include <vector>

#include "desktop/sdl_handles.h"
#include "host/host_loop.h"

namespace desktop {

class Gamepads {
public:
    static constexpr std::int64_t lookWhileOpenMs = 16;
    static constexpr std::int64_t lookForPadsMs = 3000;

    // SDL's look at the pads: the events of what changed since the last are queued.
    static void update();

    // An event of SDL's game controller API, a button's going to the loop; any
    // other event does nothing. True when the program got something to do.
    bool handle(const SDL_Event& event, host::HostLoop& loop);

    // How long the host may sleep before it next updates the pads.
    std::int64_t lookAgainIn() const;

private:
    void open(int deviceIndex);
    void close(SDL_JoystickID instance);

    std::vector<ControllerHandle> pads;
};

}  // namespace desktop
