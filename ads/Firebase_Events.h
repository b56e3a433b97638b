#pragma once

#include <memory>
#include <string>

#include "ads/AdEvents.h"
#include "platform/core/Behaviour.h"
#include "platform/services/AnalyticsClient.h"

/// Sends the ads' life-cycle steps to analytics as named events, and checks
/// the analytics client's dependencies once, on scene start.
class Firebase_Events : public engine::Behaviour {
 public:
  /// The client's default app; none until the dependency check succeeds.
  engine::AnalyticsApp* app = nullptr;

  /// Sends the event named for the value; values without a name send nothing.
  static void LogSender(AdEvents Log);
  /// Writes "IPS -> " and the name as a log line, then sends the event.
  static void Firebase_Log(const std::string& log);
  /// The event name sent for a value, or "" for none.
  static const char* EventName(AdEvents value);

  void start() override;

 private:
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
