/*
 * Lets an X error pass only when both its code and its window id match, against a bounded list of
 * ids.
 */
#include "desktop/x11_error_rule.h"

#include <X11/X.h>

#include <algorithm>

namespace desktop {

void DestroyedWindows::add(unsigned long window)
{
    windows.push_back(window);
    // The 1025th id pushes out the oldest, so 1024 stay.
    if (windows.size() > remembered) {
        windows.pop_front();
    }
}

bool DestroyedWindows::contains(unsigned long window) const
{
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

bool xErrorIgnored(int errorCode, unsigned long resource, const DestroyedWindows& destroyed)
{
    return (errorCode == BadWindow || errorCode == BadDrawable) && destroyed.contains(resource);
}

}  // namespace desktop
