#pragma once

#include <memory>
#include <optional>

#include "platform/ads/ConsentInformation.h"
#include "platform/core/Behaviour.h"

/// The first scene's controller: asks the ads SDK's consent service whether a
/// parent must answer the consent form, shows it when so, then loads the
/// splash screen. No network, a failed update or a failed form move on at once.
class ConsentManagementSystem : public engine::Behaviour {
 public:
  void start() override;

  /// Completion of the consent-information update.
  void OnConsentInfoUpdated(std::optional<engine::ConsentError> consentError);
  /// Loads build index 1 (the splash) directly.
  void ChangeScene();

 private:
  void OnConsentFormDone(std::optional<engine::ConsentError> formError);
  /// Wraps a completion step so that it does nothing once this gate is gone.
  engine::ConsentCallback whileAlive(
      void (ConsentManagementSystem::*step)(std::optional<engine::ConsentError>));

  std::optional<engine::ConsentError> m_consentError;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
