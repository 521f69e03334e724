/*
 * Reads a box's growing key record through an index, so each key is judged once and keys already
 * there at construction are skipped.
 */
#include "host/box_keys.h"

#include "host/key_press.h"

namespace host {

bool ownedByMainWindow(const headless::MessageBoxRecord& box)
{
    return box.owner != nullptr && box.owner == headless::mainWindow();
}

BoxKeys::BoxKeys(const headless::MessageBoxRecord& record) : box(record), seen(record.keysReceived.size()) {}

bool BoxKeys::answerArrived()
{
    bool arrived = false;
    for (; seen < box.keysReceived.size(); ++seen) {
        // The loop goes on after a hit, so later keys count as seen too.
        arrived = arrived || answersBox(box.keysReceived[seen]);
    }
    return arrived;
}

}  // namespace host
