#pragma once

// The file defining main includes this: on phones SDL starts the app through its own entry point.
#include <SDL_main.h>

namespace engine {

/// Starts the game as the command line asks: with a window, or headless with
/// an optional driver script. Returns the process exit code (for a script:
/// 0 passed, 1 a check failed, 2 the script or the set-up is broken).
class Launcher {
 public:
  static int run(int argc, const char* const* argv);
};

}  // namespace engine
