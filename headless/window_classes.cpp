/*
 * Holds the window classes the program registers and lets tests read them back. RegisterClassA
 * checks and copies each class into one table, which findClass searches by name for both window
 * creation and inspection. A test can also make a single registration fail. Classes are only
 * appended until clearClasses empties the table, and the atoms depend on that order.
 */
#include "headless/window_classes.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "headless/control.h"
#include "headless/resources.h"

namespace headless::layer {

namespace {

// The platform numbers registered classes from here.
constexpr ATOM firstClassAtom = 0xC000;

std::vector<RegisteredClass>& classes()
{
    static std::vector<RegisteredClass> table;
    return table;
}

bool failNextRegistration = false;

bool sameName(const std::string& a, const std::string& b)
{
    // Names of different length are unequal, because both ends are given. The characters are taken
    // as unsigned since std::tolower is undefined for negative values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

}  // namespace

// The pointer leads into the vector: a later registration may move the entries and clearClasses
// destroys them, so it must not be kept.
const RegisteredClass* findClass(const std::string& name)
{
    const auto found = std::find_if(classes().begin(), classes().end(),
                                    [&](const RegisteredClass& entry) { return sameName(entry.name, name); });
    return found == classes().end() ? nullptr : &*found;
}

void clearClasses()
{
    classes().clear();
    failNextRegistration = false;
}

}  // namespace headless::layer

namespace headless {

ClassInfo windowClass(const std::string& name)
{
    const layer::RegisteredClass* entry = layer::findClass(name);
    if (entry == nullptr) {
        return ClassInfo{false, 0, nullptr, "", false, nullptr, ""};
    }
    return ClassInfo{true,
                     entry->style,
                     entry->procedure,
                     layer::iconName(entry->icon),
                     layer::isArrowCursor(entry->cursor),
                     entry->background,
                     entry->menuName};
}

void failNextClassRegistration()
{
    layer::failNextRegistration = true;
}

}  // namespace headless

using namespace headless::layer;

extern "C" {

// Fails, answering 0, for a class without a name or procedure and for a name
// already registered.
ATOM WINAPI RegisterClassA(const WNDCLASSA* windowClass)
{
    // The request is used up by the next call whatever its arguments, even one that would have
    // failed anyway.
    if (std::exchange(failNextRegistration, false)) {
        return 0;
    }
    // The name must be tested before resourceName, which would turn null into "#0" and register
    // that.
    if (windowClass == nullptr || windowClass->lpszClassName == nullptr || windowClass->lpfnWndProc == nullptr) {
        return 0;
    }
    const std::string name = resourceName(windowClass->lpszClassName);
    if (findClass(name) != nullptr) {
        return 0;
    }
    // The strings are copied, so the caller's structure need not outlive the call.
    classes().push_back(RegisteredClass{name, windowClass->style, windowClass->lpfnWndProc, windowClass->hIcon,
                                        windowClass->hCursor, windowClass->hbrBackground,
                                        windowClass->lpszMenuName == nullptr
                                            ? std::string()
                                            : resourceName(windowClass->lpszMenuName)});
    // The new entry is already counted, hence the 1 taken off: the first class gets 0xC000, the
    // second 0xC001.
    return static_cast<ATOM>(firstClassAtom + classes().size() - 1);
}

}  // extern "C"
