// The build a journal is recorded by, and the one it must be replayed by: the
// version and a hash of the game's own sources (app/, game/, draw/, autoplay/),
// which decide the game from its inputs. The compiler, the host and the commit
// do not enter it, so a journal recorded by the page replays on the desktop and
// the journals of tests/replay/ replay after commits that leave the game alone.
// cmake/build_identity.cmake writes the definitions at every build.
#pragma once

namespace replay {

extern const char gameBuild[];   // "<version>, sources <hash>"
extern const char gameCommit[];  // the git commit, for information only

}  // namespace replay
