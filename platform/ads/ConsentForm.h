#pragma once

#include "platform/ads/ConsentInformation.h"
#include "platform/core/Behaviour.h"

namespace engine {

class Scene;

/// The consent form: a panel for a parent, drawn above the game on its own
/// screen canvas (sorting layer "Drag"), with Accept and Decline. A tap
/// answers it; the answer is stored and the form goes. Without a window the
/// `consent-form` setting answers it after a few seconds unless a button is
/// tapped first: accept (the default) or decline; error makes the form fail
/// to load.
class ConsentForm : public Behaviour {
 public:
  static constexpr double kAutoAnswerSeconds = 2.0;
  static constexpr int kSortingOrder = 30000;

  /// Loads and shows the form when the consent information asks for one, then
  /// raises onDone once: after the form is answered, at once when none is
  /// needed, or with an error when it cannot be loaded or is closed unanswered.
  static void loadAndShowIfRequired(ConsentCallback onDone);
  /// The form on screen, or null.
  static ConsentForm* shown();

  void Accept();
  void Decline();

  void start() override;
  void onDestroy() override;

 private:
  static ConsentForm* build(Scene& scene);
  void answer(bool accepted);
  Routine autoAnswer(bool accept);

  ConsentCallback m_onDone;
  bool m_answered = false;
};

}  // namespace engine
