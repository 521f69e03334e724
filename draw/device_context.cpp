/*
 * Holds the shared drawing context, null until setWindowDc stores one.
 */
#include "draw/device_context.h"

HDC windowDc = nullptr;

void setWindowDc(HDC dc)
{
    windowDc = dc;
}
