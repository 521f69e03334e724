// The handles the layer gives out are numbers dressed as the platform's pointer
// types. One counter serves every kind and never goes back, not even on reset,
// so a handle kept from an earlier run, or of another kind, names nothing.
#pragma once

#include <windows.h>

#include <cstdint>

namespace headless::layer {

std::uintptr_t newHandleValue();

template <typename Handle>
Handle handleFrom(std::uintptr_t value)
{
    return reinterpret_cast<Handle>(value);
}

template <typename Handle>
std::uintptr_t valueOf(Handle handle)
{
    return reinterpret_cast<std::uintptr_t>(handle);
}

}  // namespace headless::layer
