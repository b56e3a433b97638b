/*
 * Decides whether a consent form is needed, builds it in the running scene and reports the outcome
 * to the caller. loadAndShowIfRequired() either reports without a form or waits out the latency
 * and calls build(), whose buttons lead to answer(). g_shown points at the form on screen so that
 * a second one is refused; answer() and onDestroy() both clear it. m_answered lets the first
 * answer count and tells onDestroy() whether the callback is still owed.
 */
#include "platform/ads/ConsentForm.h"

#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/Dialog.h"
#include "platform/ads/RoundedPanel.h"
#include "platform/canvas/Palette.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Settings.h"
#include "platform/services/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace engine {

RESCUE_CLASS(ConsentForm) {
  RESCUE_METHOD(Accept);
  RESCUE_METHOD(Decline);
}

namespace {

ConsentForm* g_shown = nullptr;

// The label is smaller than the button, 400 x 140 inside 440 x 160, which leaves a margin of 20
// units at the sides and 10 above and below.
Button* button(GameObject* parent, const char* name, const char* text, Vec2 position, Color fill) {
  GameObject* o = Dialog::child(parent, name, position, {440, 160});
  o->addComponent<RoundedPanel>()->color = fill;
  Text* label = Dialog::label(o, "Label", text, {0, 0}, {400, 140}, 64);
  label->color = palette::kWhite;
  label->bold = true;
  return o->addComponent<Button>();
}

// What the form says: this is read by a parent, so a few plain sentences.
constexpr const char* kTitle = "A question for grown-ups";
constexpr const char* kMessage =
    "This game shows ads. May they use data from this device to choose what they show? "
    "The game plays the same either way.";

}  // namespace

ConsentForm* ConsentForm::shown() { return g_shown; }

void ConsentForm::loadAndShowIfRequired(ConsentCallback onDone) {
  // Calling an empty std::function throws, so a missing callback becomes one that does nothing and
  // the steps below need no check.
  if (!onDone) onDone = [](const std::optional<ConsentError>&) {};
  AdNetwork::trace("consent-form", "consent");
  if (!ConsentInformation::formRequired()) {
    AdsSdk::raise([onDone] { onDone(std::nullopt); });
    return;
  }
  if (g_shown) {
    AdsSdk::raise([onDone] { onDone(ConsentError{3, "a consent form is already shown"}); });
    return;
  }
  std::string answer = Settings::get("consent-form", "accept");
  if (answer == "error") {
    AdsSdk::afterLatency([onDone] {
      AdsSdk::raise([onDone] { onDone(ConsentError{2, "the consent form could not be loaded"}); });
    });
    return;
  }
  // An unknown value such as "yes" is logged and the form still loads; start() then treats
  // whatever is not "decline" as accept.
  if (answer != "accept" && answer != "decline")
    Log::write("ads",
               "unknown consent-form setting \"" + answer + "\" (accept, decline or error); using accept");
  AdsSdk::afterLatency([onDone] {
    SceneManager* scenes = SceneManager::current();
    // g_shown is tested again because two calls can both pass the first test during the latency.
    // The first to arrive builds the form, the second gets error 3.
    if (!scenes || g_shown) {
      ConsentError error = scenes ? ConsentError{3, "a consent form is already shown"}
                                  : ConsentError{2, "the consent form could not be loaded"};
      AdsSdk::raise([onDone, error] { onDone(error); });
      return;
    }
    build(scenes->scene())->m_onDone = onDone;
    Log::write("ads", "consent form shown");
  });
}

ConsentForm* ConsentForm::build(Scene& scene) {
  GameObject* panel = Dialog::open(scene, {"ConsentForm", "Shade", "Panel"}, kSortingOrder, {1200, 720});
  Dialog::label(panel, "Title", kTitle, {0, 250}, {1080, 100}, 72)->bold = true;
  Dialog::label(panel, "Message", kMessage, {0, 50}, {1060, 280}, 46);
  // Centres at -270 and 270 with a width of 440 leave a gap of 100 units between the buttons, and
  // their outer edges at 490 stay inside the panel's half width of 600.
  Button* decline = button(panel, "ConsentDecline", "Decline", {-270, -230}, palette::kWaterBlue);
  Button* accept = button(panel, "ConsentAccept", "Accept", {270, -230}, palette::kGrassGreen);

  // The form sits on the root, not on the panel, so destroying its object in answer() removes the
  // whole dialog.
  auto* form = panel->parent()->addComponent<ConsentForm>();
  decline->onClickListeners.push_back([form] { form->Decline(); });
  accept->onClickListeners.push_back([form] { form->Accept(); });
  g_shown = form;
  return form;
}

void ConsentForm::start() {
  if (!Application::windowed())
    startRoutine(autoAnswer(Settings::get("consent-form", "accept") != "decline"));
}

Routine ConsentForm::autoAnswer(bool accept) {
  co_await WaitRealtime{kAutoAnswerSeconds};
  // If a button was tapped during the wait, m_answered is already set and this call changes
  // nothing.
  answer(accept);
}

void ConsentForm::Accept() { answer(true); }
void ConsentForm::Decline() { answer(false); }

// The order matters: m_answered is set before destroy() so that onDestroy() does not report error
// 4 as well, and the answer is stored before the callback is raised so that its handler reads the
// new status. The callback is copied because the form may be gone when it runs.
void ConsentForm::answer(bool accepted) {
  if (m_answered) return;
  m_answered = true;
  if (g_shown == this) g_shown = nullptr;
  ConsentInformation::recordAnswer(accepted);
  gameObject().destroy();
  if (m_onDone) AdsSdk::raise([onDone = m_onDone] { onDone(std::nullopt); });
}

void ConsentForm::onDestroy() {
  if (g_shown == this) g_shown = nullptr;
  if (m_answered || !m_onDone) return;
  // Reported from the next frame: the form may go while the whole scene is torn down.
  AdsSdk::after(0, [onDone = m_onDone] {
    AdsSdk::raise([onDone] { onDone(ConsentError{4, "the consent form was closed without an answer"}); });
  });
}

}  // namespace engine
