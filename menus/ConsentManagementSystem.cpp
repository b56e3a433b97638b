/*
 * Runs the consent check as a chain of completions that ends in the next scene. start asks for
 * fresh consent information, OnConsentInfoUpdated then loads the form if one is required, and
 * OnConsentFormDone moves on. An error at either step, or consent that rules out ads, still leads
 * to ChangeScene, so the player is not held here. Both completions go through whileAlive, because
 * they come back at a time this object does not control.
 */
#include "menus/ConsentManagementSystem.h"

#include <utility>

#include "platform/ads/AdsSdk.h"
#include "platform/ads/ConsentForm.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/services/Application.h"

RESCUE_CLASS(ConsentManagementSystem) { RESCUE_METHOD(ChangeScene); }

void ConsentManagementSystem::start() {
  engine::AdsSdk::setRaiseAdEventsOnMainThread(true);
  if (engine::Application::reachability() == engine::Reachability::NotReachable) {
    ChangeScene();
    return;
  }
  // The players are young children: they are below the age of consent everywhere.
  engine::ConsentRequestParameters request;
  request.tagForUnderAgeOfConsent = true;
  engine::ConsentInformation::update(request, whileAlive(&ConsentManagementSystem::OnConsentInfoUpdated));
}

void ConsentManagementSystem::OnConsentInfoUpdated(std::optional<engine::ConsentError> consentError) {
  m_consentError = consentError;
  if (consentError) {
    ChangeScene();
    engine::Log::info("Consent information error: " + consentError->message);
    return;
  }
  engine::ConsentForm::loadAndShowIfRequired(whileAlive(&ConsentManagementSystem::OnConsentFormDone));
}

void ConsentManagementSystem::OnConsentFormDone(std::optional<engine::ConsentError> formError) {
  if (formError) {
    ChangeScene();
    engine::Log::info("Consent form error: " + formError->message +
                      (m_consentError ? " (update error: " + m_consentError->message + ")" : ""));
    return;
  }
  if (!engine::ConsentInformation::canRequestAds())
    // Staying here would leave the child on an empty screen: go on, without ads.
    engine::Log::info("Consent does not allow ads; going on without them");
  ChangeScene();
}

void ConsentManagementSystem::ChangeScene() { engine::SceneManager::current()->loadScene(1); }

engine::ConsentCallback ConsentManagementSystem::whileAlive(
    void (ConsentManagementSystem::*step)(std::optional<engine::ConsentError>)) {
  // m_alive is the only shared owner of the flag, so the weak pointer expires when this object is
  // destroyed. Capturing the shared pointer itself would keep the flag alive, and the raw `this`
  // would then be used after its end.
  return [this, step, alive = std::weak_ptr<bool>(m_alive)](std::optional<engine::ConsentError> error) {
    if (!alive.expired()) (this->*step)(std::move(error));
  };
}
