// What resources a program file holds: their types, and the group icon's name,
// language and images.
#pragma once

// Reports the facts of the program at path; 1 when it cannot be opened.
int reportResources(const char* path);
