// The registered window classes.
#pragma once

#include <windows.h>

#include <string>

namespace headless::layer {

struct RegisteredClass {
    std::string name;
    UINT style;
    WNDPROC procedure;
    HICON icon;
    HCURSOR cursor;
    HBRUSH background;
    std::string menuName;
};

// Class names are matched without regard to case, as on the platform.
const RegisteredClass* findClass(const std::string& name);
void clearClasses();

}  // namespace headless::layer
