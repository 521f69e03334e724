// The layer's idle and message-box handlers, installed for as long as a host
// lives: the two calls through which the layer asks a host to wait.
#pragma once

#include <functional>

#include "headless/control.h"

namespace host {

class LayerHandlers {
public:
    LayerHandlers(std::function<void()> idle, std::function<int(const headless::MessageBoxRecord&)> box);
    LayerHandlers(const LayerHandlers&) = delete;
    LayerHandlers& operator=(const LayerHandlers&) = delete;
    ~LayerHandlers();  // the layer is left with no handlers
};

}  // namespace host
