#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/AdTypes.h"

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
  /// The tags of every later ad request.
  static void setRequestConfiguration(const RequestConfiguration& configuration);
  static const RequestConfiguration& requestConfiguration();
  /// Lists one more mediation adapter after the network's own (tests).
  static void addMediationAdapter(const std::string& className, bool ready, const std::string& description);

  /// Forgets the initialisation, the added adapters and the request tags (tests, a new run).
  static void reset();
};

}  // namespace engine
