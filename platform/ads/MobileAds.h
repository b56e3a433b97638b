#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// The state of one mediation adapter after initialisation.
struct AdapterStatus {
  enum class State { NotReady, Ready };
  State initializationState = State::NotReady;
  std::string description;
};

/// The adapters' statuses keyed by adapter class name, in the order the SDK lists them.
using InitializationStatus = std::vector<std::pair<std::string, AdapterStatus>>;

/// The SDK's entry point: initialisation with the statuses of its adapters.
/// The network's own adapter is listed first, under kAdapterClassName; its
/// state follows the run setting `ads.adapter` (ready, the default, or not-ready).
class MobileAds {
 public:
  static constexpr const char* kAdapterClassName = "LocalNetwork.MobileAds";
  using InitCallback = std::function<void(const InitializationStatus&)>;

  /// Initialises the SDK; the callback is raised once, after the network latency.
  static void initialize(InitCallback onComplete);
  /// The statuses an initialisation reports now.
  static InitializationStatus status();
  /// True once an initialisation has completed.
  static bool initialized();
  /// Lists one more mediation adapter after the network's own (tests).
  static void addMediationAdapter(const std::string& className, bool ready, const std::string& description);

  /// Forgets the initialisation and the added adapters (tests, a new run).
  static void reset();
};

}  // namespace engine
