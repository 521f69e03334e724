/*
 * Installs both handlers on construction and replaces them with null on destruction, so the layer
 * cannot call them after the host is gone.
 */
#include "host/layer_handlers.h"

#include <utility>

namespace host {

LayerHandlers::LayerHandlers(std::function<void()> idle, std::function<int(const headless::MessageBoxRecord&)> box)
{
    headless::onIdle(std::move(idle));
    headless::onMessageBox(std::move(box));
}

LayerHandlers::~LayerHandlers()
{
    headless::onIdle(nullptr);
    headless::onMessageBox(nullptr);
}

}  // namespace host
