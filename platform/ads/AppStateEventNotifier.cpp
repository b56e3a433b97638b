/*
 * Passes the application's pause changes on to a shared list of subscribers. The first subscribe
 * call hooks onPause into the application; each change then goes through AdsSdk::raise once per
 * listener, in order of subscription.
 */
#include "platform/ads/AppStateEventNotifier.h"

#include <vector>

#include "platform/ads/AdsSdk.h"
#include "platform/services/Application.h"

namespace engine {

namespace {

std::vector<AppStateEventNotifier::Listener>& listeners() {
  static std::vector<AppStateEventNotifier::Listener> l;
  return l;
}

void onPause(bool paused) {
  AppState state = paused ? AppState::Background : AppState::Foreground;
  // The event holds its own copy of the listener, because raise may run it later.
  for (const auto& listener : listeners()) AdsSdk::raise([listener, state] { listener(state); });
}

}  // namespace

void AppStateEventNotifier::subscribe(Listener listener) {
  // One application listener for the run: it outlives resets, as the application's listeners do.
  static bool listening = (Application::addPauseListener(onPause), true);
  (void)listening;
  if (listener) listeners().push_back(std::move(listener));
}

int AppStateEventNotifier::subscribers() { return static_cast<int>(listeners().size()); }

void AppStateEventNotifier::reset() { listeners().clear(); }

}  // namespace engine
