#include "headless/screen.h"

#include "headless/control.h"

namespace headless::layer {

namespace {

constexpr int startWidth = 1024;
constexpr int startHeight = 768;

int screenWidth = startWidth;
int screenHeight = startHeight;

}  // namespace

void resetScreen()
{
    screenWidth = startWidth;
    screenHeight = startHeight;
}

}  // namespace headless::layer

namespace headless {

void setScreenSize(int width, int height)
{
    layer::screenWidth = width;
    layer::screenHeight = height;
}

}  // namespace headless

extern "C" {

// Only the screen size is known; every other metric reads 0.
int WINAPI GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN:
        return headless::layer::screenWidth;
    case SM_CYSCREEN:
        return headless::layer::screenHeight;
    default:
        return 0;
    }
}

}  // extern "C"
