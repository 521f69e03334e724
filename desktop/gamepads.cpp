#include "desktop/gamepads.h"

#include <array>
#include <optional>

#include "host/pad_buttons.h"

namespace desktop {

namespace {

struct NamedButton {
    SDL_GameControllerButton button;
    host::PadButton padButton;
};

// SDL names the buttons by their place on the pad, as host::PadButton does
// (with face buttons by place, not by label: start_up.cpp sets the hint).
constexpr std::array<NamedButton, 12> namedButtons{{
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, host::PadButton::dpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, host::PadButton::dpadRight},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, host::PadButton::dpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, host::PadButton::dpadUp},
    {SDL_CONTROLLER_BUTTON_A, host::PadButton::a},
    {SDL_CONTROLLER_BUTTON_B, host::PadButton::b},
    {SDL_CONTROLLER_BUTTON_START, host::PadButton::start},
    {SDL_CONTROLLER_BUTTON_BACK, host::PadButton::back},
    {SDL_CONTROLLER_BUTTON_X, host::PadButton::x},
    {SDL_CONTROLLER_BUTTON_Y, host::PadButton::y},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, host::PadButton::leftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, host::PadButton::rightShoulder},
}};

// Nothing for a button outside the table, such as the guide button, which button() then ignores.
std::optional<host::PadButton> padButtonOf(Uint8 button)
{
    for (const NamedButton& named : namedButtons) {
        if (named.button == button) {
            return named.padButton;
        }
    }
    return std::nullopt;
}

// The instance id stays with a pad while it is plugged in, unlike the device index, so a removal
// is matched by it.
SDL_JoystickID instanceOf(const ControllerHandle& pad)
{
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.get()));
}

}  // namespace

void Gamepads::update()
{
    SDL_GameControllerUpdate();
}

bool Gamepads::handle(const SDL_Event& event, host::HostLoop& loop)
{
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        open(event.cdevice.which);
        return false;
    case SDL_CONTROLLERDEVICEREMOVED:
        // A pad unplugged lets go of whatever it held.
        close(event.cdevice.which);
        loop.letGoOfAll();
        return false;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const std::optional<host::PadButton> button = padButtonOf(event.cbutton.button);
        return button.has_value() && loop.padButton(*button, event.cbutton.state == SDL_PRESSED);
    }
    default:
        return false;
    }
}

std::int64_t Gamepads::lookAgainIn() const
{
    return pads.empty() ? lookForPadsMs : lookWhileOpenMs;
}

// A pad SDL cannot open plays no part, as one never plugged in.
void Gamepads::open(int deviceIndex)
{
    ControllerHandle pad(SDL_GameControllerOpen(deviceIndex));
    if (pad != nullptr) {
        pads.push_back(std::move(pad));
    }
}

void Gamepads::close(SDL_JoystickID instance)
{
    std::erase_if(pads, [instance](const ControllerHandle& pad) { return instanceOf(pad) == instance; });
}

}  // namespace desktop
