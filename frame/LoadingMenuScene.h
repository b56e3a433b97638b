#pragma once

#include <string>

#include "platform/core/Behaviour.h"

/// The loading screen "LoadingMenu". Every scene change by name passes
/// through it: `GoTo` stores the target in `sceneName` and loads "LoadingMenu".
class LoadingMenuScene : public engine::Behaviour {
 public:
  /// The next scene by name; kept until the next controller overwrites it.
  static std::string sceneName;

  /// The routing rule. The change takes effect at the end of the frame.
  static void GoTo(const std::string& scene);
};
