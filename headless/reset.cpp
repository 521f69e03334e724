#include "headless/control.h"
#include "headless/device_contexts.h"
#include "headless/message_boxes.h"
#include "headless/message_queue.h"
#include "headless/resources.h"
#include "headless/run_control.h"
#include "headless/screen.h"
#include "headless/timers.h"
#include "headless/window_classes.h"
#include "headless/window_table.h"

namespace headless {

// GDI objects and icons stay: the game made its palette once, before main.
void reset()
{
    layer::clearMessageBoxes();
    layer::clearRunControl();
    layer::clearMessageQueue();
    layer::clearTimers();
    layer::clearDeviceContexts();
    layer::clearWindows();
    layer::clearClasses();
    layer::clearAcceleratorRequests();
    layer::resetScreen();
}

}  // namespace headless
