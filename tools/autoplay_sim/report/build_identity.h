// The build of the simulator that plays a game, which every report carries so
// that merge takes shards of one build only: the version, the source tree's
// git commit (with "-dirty" when tracked files were changed), a hash of every
// source that plays a game, and the compiler with a hash of its flags.
// cmake/build_identity.cmake writes its definition at each build.
#pragma once

extern const char programBuild[];
