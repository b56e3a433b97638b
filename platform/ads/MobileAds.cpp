/*
 * Keeps the initialisation flag, the added adapters and the request tags in one shared record and
 * answers from it. Initialising only schedules work: after the latency the flag is set, the
 * statuses are gathered, and the callback goes through AdsSdk::raise. Until then initialized()
 * does not change, though status() can be asked at any time.
 */
#include "platform/ads/MobileAds.h"

#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdsSdk.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace engine {

namespace {

struct State {
  InitializationStatus extraAdapters;
  RequestConfiguration requests;
  bool initialized = false;
};

// Built on first use, so code running during static initialisation can call it too.
State& state() {
  static State s;
  return s;
}

AdapterStatus ownAdapter() {
  std::string setting = Settings::get("ads.adapter", "ready");
  if (setting != "ready" && setting != "not-ready")
    Log::write("ads", "unknown setting ads.adapter=" + setting + " (ready or not-ready); using ready");
  if (setting == "not-ready") return {AdapterStatus::State::NotReady, "Timeout"};
  return {AdapterStatus::State::Ready, "Ready"};
}

}  // namespace

void MobileAds::initialize(InitCallback onComplete) {
  AdNetwork::trace("initialize", "");
  AdsSdk::afterLatency([onComplete = std::move(onComplete)] {
    state().initialized = true;
    // Gathered after the wait, so adapters added in the meantime are listed as well.
    InitializationStatus statuses = status();
    if (onComplete) AdsSdk::raise([onComplete, statuses] { onComplete(statuses); });
  });
}

InitializationStatus MobileAds::status() {
  InitializationStatus statuses{{kAdapterClassName, ownAdapter()}};
  for (const auto& extra : state().extraAdapters) statuses.push_back(extra);
  return statuses;
}

bool MobileAds::initialized() { return state().initialized; }

void MobileAds::setRequestConfiguration(const RequestConfiguration& configuration) {
  state().requests = configuration;
  Log::write("ads", std::string("requests tagged: child-directed ") +
                        (configuration.tagForChildDirectedTreatment ? "yes" : "no") +
                        ", under age of consent " + (configuration.tagForUnderAgeOfConsent ? "yes" : "no"));
}

// Refers to the live record: a later setRequestConfiguration() or reset() changes what a holder of
// the reference sees.
const RequestConfiguration& MobileAds::requestConfiguration() { return state().requests; }

void MobileAds::addMediationAdapter(const std::string& className, bool ready,
                                    const std::string& description) {
  state().extraAdapters.push_back(
      {className, {ready ? AdapterStatus::State::Ready : AdapterStatus::State::NotReady, description}});
}

void MobileAds::reset() { state() = State{}; }

}  // namespace engine
