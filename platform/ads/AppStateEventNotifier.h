#pragma once

#include <functional>

namespace engine {

enum class AppState { Foreground, Background };

/// Tells subscribers when the app goes to the background or returns to the
/// foreground (the application's focus changes), raised as ad events are.
/// Every subscription is one more call per change.
class AppStateEventNotifier {
 public:
  using Listener = std::function<void(AppState)>;
  static void subscribe(Listener listener);
  static int subscribers();
  /// Drops every subscriber (tests, a new run).
  static void reset();
};

}  // namespace engine
