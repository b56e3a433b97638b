#pragma once

#include <functional>
#include <string>

namespace engine {

/// How the internet can be reached, from the run setting `network`.
enum class Reachability { NotReachable, ViaCarrierData, ViaLocalAreaNetwork };

/// The running application: its identity, quitting, web addresses, the screen
/// saver, reachability and the foreground/background state. Main thread only.
class Application {
 public:
  /// Called with true when the app goes to the background, false when it returns.
  using PauseListener = std::function<void(bool paused)>;

  /// The package identifier from the content configuration (e.g. "com.example.game").
  static void setPackageIdentifier(const std::string& identifier);
  static const std::string& packageIdentifier();
  /// String settings of the content configuration (web addresses ...), set at start-up.
  static void setConfigString(const std::string& key, const std::string& value);
  /// The setting, or "" when the configuration has none.
  static std::string configString(const std::string& key);

  /// Asks the main loop to end after this frame.
  static void quit();
  static bool quitRequested();

  /// Hands a web address (see WebAddress) to the system browser (no shell involved);
  /// anything else is refused with a log line. Without a window it is only traced.
  static bool openUrl(const std::string& url);

  /// Told by main when a window opens or closes; web addresses and the screen
  /// saver reach the system only while a window exists.
  static void setWindowed(bool windowed);
  static bool windowed();
  /// Keeps the screen on for the rest of the run (now, or when the window opens).
  static void keepScreenAwake();
  static bool screenKeptAwake();

  /// From the `network` setting: offline, carrier or lan (the default).
  static Reachability reachability();

  /// Told by the window's focus events and by the driver's `app background|foreground`.
  /// Listeners hear only changes, in the order they subscribed.
  static void setFocused(bool focused);
  static bool focused();
  static int addPauseListener(PauseListener listener);
  static void removePauseListener(int id);

  /// Back to a fresh start (tests); pause listeners stay subscribed.
  static void reset();
};

}  // namespace engine
