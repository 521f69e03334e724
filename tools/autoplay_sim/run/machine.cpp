/*
 * Asks the system for its host name, with "unknown" when that fails.
 */
#include "tools/autoplay_sim/run/machine.h"

#include <unistd.h>

#include <climits>

std::string machineName()
{
    char name[HOST_NAME_MAX + 1] = {};
    if (gethostname(name, sizeof name - 1) != 0) {
        return "unknown";
    }
    return name;
}
