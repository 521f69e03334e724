// What a shortcut (.lnk) says, read through the shell as Explorer reads it.
#pragma once

// Reports the shortcut's target, working directory and icon; 1 when it
// cannot be read.
int reportShortcut(const char* path);
