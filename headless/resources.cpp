#include "headless/resources.h"

#include <map>
#include <vector>

#include "headless/control.h"
#include "headless/handle_values.h"

namespace headless::layer {

namespace {

// Integer resource ids are pointers whose value fits in 16 bits.
constexpr std::uintptr_t largestResourceId = 0xFFFF;

// Icons live for the process, like the GDI objects: a handle kept across a
// reset still tells its name.
std::map<std::string, HICON>& iconsByName()
{
    static std::map<std::string, HICON> table;
    return table;
}

std::vector<std::string>& acceleratorNames()
{
    static std::vector<std::string> names;
    return names;
}

HCURSOR arrowCursor()
{
    static const HCURSOR cursor = handleFrom<HCURSOR>(newHandleValue());
    return cursor;
}

bool isIntegerResource(LPCSTR name)
{
    return reinterpret_cast<std::uintptr_t>(name) <= largestResourceId;
}

}  // namespace

std::string resourceName(LPCSTR name)
{
    if (isIntegerResource(name)) {
        std::string id = "#";
        id += std::to_string(reinterpret_cast<std::uintptr_t>(name));
        return id;
    }
    return name;
}

std::string iconName(HICON icon)
{
    for (const auto& [name, handle] : iconsByName()) {
        if (handle == icon && icon != nullptr) {
            return name;
        }
    }
    return "";
}

bool isArrowCursor(HCURSOR cursor)
{
    return cursor == arrowCursor();
}

void clearAcceleratorRequests()
{
    acceleratorNames().clear();
}

}  // namespace headless::layer

namespace headless {

const std::vector<std::string>& acceleratorRequests()
{
    return layer::acceleratorNames();
}

}  // namespace headless

using namespace headless::layer;

extern "C" {

// One handle per name, asked for again or not.
HICON WINAPI LoadIconA(HINSTANCE, LPCSTR name)
{
    HICON& icon = iconsByName()[resourceName(name)];
    if (icon == nullptr) {
        icon = handleFrom<HICON>(newHandleValue());
    }
    return icon;
}

// Only the system's arrow exists; there are no cursor resources.
HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name)
{
    return instance == nullptr && name == IDC_ARROW ? arrowCursor() : nullptr;
}

// There are no accelerator tables in the Linux build.
HACCEL WINAPI LoadAcceleratorsA(HINSTANCE, LPCSTR name)
{
    acceleratorNames().push_back(resourceName(name));
    return nullptr;
}

}  // extern "C"
