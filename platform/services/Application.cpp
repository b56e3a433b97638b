/*
 * Holds the application's process-wide state: identity, configuration, the quit request, focus and
 * the screen-awake wish. The methods mostly record a wish or answer from that state, and SDL is
 * called only while the application is marked as windowed, so runs without a window take the same
 * paths. Focus changes are passed on to the pause listeners. Nothing here takes a lock, so the
 * calls belong on one thread.
 */
#include "platform/services/Application.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Trace.h"
#include "platform/services/WebAddress.h"

namespace engine {

namespace {

struct State {
  std::string packageIdentifier;
  std::map<std::string, std::string> config;
  bool quitRequested = false;
  bool windowed = false;
  bool screenAwake = false;
  bool focused = true;
  int nextListener = 1;
  std::vector<std::pair<int, Application::PauseListener>> listeners;
  std::string reportedNetwork;  // the last unknown `network` value written to the log
};

State& state() {
  static State s;
  return s;
}

/// Printable ASCII only, so a hostile address cannot break the log line.
std::string printable(const std::string& text) {
  std::string out = text.substr(0, 200);
  for (char& c : out)
    if (c < 0x20 || c > 0x7e) c = '?';
  return out;
}

}  // namespace

void Application::setPackageIdentifier(const std::string& identifier) {
  state().packageIdentifier = identifier;
}
const std::string& Application::packageIdentifier() { return state().packageIdentifier; }

void Application::setConfigString(const std::string& key, const std::string& value) {
  state().config[key] = value;
}

std::string Application::configString(const std::string& key) {
  auto it = state().config.find(key);
  return it == state().config.end() ? "" : it->second;
}

// Only sets a flag, for the caller of quitRequested() to act on; repeated calls leave a single
// trace event.
void Application::quit() {
  if (!state().quitRequested) Trace::event("quit");
  state().quitRequested = true;
}

bool Application::quitRequested() { return state().quitRequested; }

bool Application::openUrl(const std::string& url) {
  if (std::string why = WebAddress::problem(url); !why.empty()) {
    Log::write("app", "refused to open \"" + printable(url) + "\": " + why);
    return false;
  }
  Trace::event("url", {{"url", url}});
  // The result tells whether the address was accepted, not whether it opened: a failure here is
  // logged and true is still returned.
  if (state().windowed && SDL_OpenURL(url.c_str()) != 0)
    Log::write("app", "the system could not open " + url + ": " + SDL_GetError());
  return true;
}

void Application::setWindowed(bool windowed) {
  state().windowed = windowed;
  // Applies a keepScreenAwake() made before the window was there, so the two calls work in either
  // order.
  if (windowed && state().screenAwake) SDL_DisableScreenSaver();
}

bool Application::windowed() { return state().windowed; }

void Application::keepScreenAwake() {
  state().screenAwake = true;
  if (state().windowed) SDL_DisableScreenSaver();
}

bool Application::screenKeptAwake() { return state().screenAwake; }

Reachability Application::reachability() {
  std::string network = Settings::get("network", "lan");
  if (network == "offline") return Reachability::NotReachable;
  if (network == "carrier") return Reachability::ViaCarrierData;
  // Logged when the value differs from the last one reported, so polling with the same unknown
  // value writes one line.
  if (network != "lan" && network != state().reportedNetwork) {
    state().reportedNetwork = network;
    Log::write("app",
               "unknown network setting \"" + printable(network) + "\" (offline, carrier, lan): using lan");
  }
  return Reachability::ViaLocalAreaNetwork;
}

void Application::setFocused(bool focused) {
  if (focused == state().focused) return;
  // Set before the listeners run, so focused() already gives the new value inside them.
  state().focused = focused;
  Log::write("app", focused ? "foreground" : "background");
  // A copy: a listener may subscribe or unsubscribe others while we call.
  auto listeners = state().listeners;
  for (auto& [id, listener] : listeners) {
    auto& live = state().listeners;
    bool stillSubscribed =
        std::any_of(live.begin(), live.end(), [id = id](auto& l) { return l.first == id; });
    // Listeners get true for paused, the opposite of focused. One removed earlier in this round is
    // skipped, and one added during it waits for the next change.
    if (stillSubscribed) listener(!focused);
  }
}

bool Application::focused() { return state().focused; }

int Application::addPauseListener(PauseListener listener) {
  int id = state().nextListener++;
  state().listeners.emplace_back(id, std::move(listener));
  return id;
}

void Application::removePauseListener(int id) {
  std::erase_if(state().listeners, [id](auto& l) { return l.first == id; });
}

void Application::reset() {
  // Listeners belong to live subsystems, which remove themselves.
  State fresh;
  fresh.listeners = std::move(state().listeners);
  // Numbering goes on after a reset, so a new listener cannot get the id of one that is still
  // subscribed.
  fresh.nextListener = state().nextListener;
  state() = std::move(fresh);
}

}  // namespace engine
