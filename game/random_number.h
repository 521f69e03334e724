// The game's random numbers: piece types, the colours of added rows and their holes.
#pragma once

// A number from 0 to 32767 from the standard library's generator, whatever the
// width of that generator's own range.
int randomNumber();

// Seeds the generator with the current time in whole seconds.
void seedRandomNumbers();
