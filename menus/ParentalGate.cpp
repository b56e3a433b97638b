/*
 * Puts a sum in front of an action and runs the action only after the right answer. Ask builds the
 * gate and hands it the action; a tap or the automatic answer ends in Answer, while Back closes
 * without running anything. g_shown marks the one gate on screen: build sets it, Ask turns others
 * away while it is set, and close and onDestroy clear it. m_closed makes the first answer or Back
 * final.
 */
#include "menus/ParentalGate.h"

#include <algorithm>
#include <random>

#include "frame/SoundManager.h"
#include "platform/ads/Dialog.h"
#include "platform/ads/RoundedPanel.h"
#include "platform/canvas/Palette.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/services/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using engine::Dialog;
using engine::GameObject;
using engine::Vec2;

RESCUE_CLASS(ParentalGate) {
  RESCUE_FIELD(First);
  RESCUE_FIELD(Second);
  RESCUE_FIELD(Answers);
  RESCUE_METHOD(Answer);
  RESCUE_METHOD(Back);
}

namespace {

ParentalGate* g_shown = nullptr;

// Seeded once, on first use, then shared by the sums and the shuffle.
std::mt19937& generator() {
  static std::mt19937 numbers{std::random_device{}()};
  return numbers;
}

int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(generator()); }

}  // namespace

ParentalGate* ParentalGate::shown() { return g_shown; }

void ParentalGate::Ask(std::function<void()> onPass) {
  engine::Engine* engine = engine::Engine::current();
  // A refused ask is dropped together with its action; nothing is queued for later.
  if (!engine || g_shown) return;
  build(engine->scene())->m_onPass = std::move(onPass);
  engine::Log::write("gate", "shown");
}

ParentalGate* ParentalGate::build(engine::Scene& scene) {
  GameObject* panel =
      Dialog::open(scene, {"ParentalGate", "GateShade", "GatePanel"}, kSortingOrder, {1120, 760});
  auto* gate = panel->parent()->addComponent<ParentalGate>();
  // Has to come before the labels and buttons below, which read First, Second and Answers.
  gate->pickSum();
  Dialog::label(panel, "Title", "For grown-ups", {60, 290}, {760, 100}, 68)->bold = true;
  Dialog::label(panel, "Prompt", "Tap the answer to go on", {0, 190}, {900, 70}, 44);
  Dialog::label(panel, "Question",
                std::to_string(gate->First) + " + " + std::to_string(gate->Second) + " = ?", {0, 50},
                {900, 190}, 150)
      ->bold = true;

  GameObject* back = Dialog::child(panel, "GateBack", {-450, 270}, {150, 150});
  back->addComponent<engine::Image>()->sprite = {"button_back"};
  back->addComponent<engine::Button>()->onClickListeners.push_back([gate] { gate->Back(); });

  static const char* const kNames[kAnswerCount] = {"GateAnswer0", "GateAnswer1", "GateAnswer2"};
  for (int i = 0; i < kAnswerCount; ++i) {
    // Centres three buttons at x = -330, 0 and 330; at 270 wide they stand 60 apart. Another
    // kAnswerCount needs another offset as well as more names.
    GameObject* answer = Dialog::child(panel, kNames[i], {(i - 1) * 330.0f, -210}, {270, 210});
    answer->addComponent<engine::RoundedPanel>()->color = engine::palette::kYellow;
    Dialog::label(answer, "Label", std::to_string(gate->Answers[i]), {0, 0}, {250, 190}, 130)->bold = true;
    answer->addComponent<engine::Button>()->onClickListeners.push_back([gate, i] { gate->Answer(i); });
  }
  g_shown = gate;
  return gate;
}

void ParentalGate::pickSum() {
  First = between(2, 9);
  Second = between(2, 9);
  int sum = First + Second;
  // Two wrong answers near the sum, so a glance at the size of the numbers does not give it away.
  Answers = {sum};
  // Draws until the answers are all different; an offset of 0 or a repeat is thrown away. For 4 +
  // 7 = 11, offsets -2, -2 and 3 give 11, 9 and 14. The lowest possible answer is 2 + 2 - 3 = 1.
  // Only six wrong values exist, so a kAnswerCount above 7 would never finish.
  while (static_cast<int>(Answers.size()) < kAnswerCount) {
    int wrong = sum + between(-3, 3);
    if (std::find(Answers.begin(), Answers.end(), wrong) == Answers.end()) Answers.push_back(wrong);
  }
  std::shuffle(Answers.begin(), Answers.end(), generator());
}

int ParentalGate::rightAnswer() const {
  auto it = std::find(Answers.begin(), Answers.end(), First + Second);
  // Looked up by value because the shuffle moves the sum. pickSum puts it in exactly once, so the
  // index is valid from then on.
  return static_cast<int>(it - Answers.begin());
}

void ParentalGate::start() {
  if (engine::Application::windowed()) return;
  std::string answer = engine::Settings::get("parental-gate", "pass");
  // An unknown value is only logged here; the comparison with "pass" below is what makes it fail.
  if (answer != "pass" && answer != "fail")
    engine::Log::write("gate", "unknown parental-gate setting \"" + answer + "\" (pass or fail); using fail");
  startRoutine(autoAnswer(answer == "pass"));
}

engine::Routine ParentalGate::autoAnswer(bool pass) {
  co_await engine::WaitRealtime{kAutoAnswerSeconds};
  // The next index, wrapping round, is a wrong answer: 0 gives 1, and 2 gives 0. If the gate has
  // already closed, Answer ignores the call.
  Answer(pass ? rightAnswer() : (rightAnswer() + 1) % kAnswerCount);
}

void ParentalGate::Answer(int index) {
  if (m_closed || index < 0 || index >= kAnswerCount) return;
  SoundManager::effect(&SoundManager::buttonClick);
  bool right = index == rightAnswer();
  engine::Log::write("gate", right ? "right answer" : "wrong answer; nothing opens");
  // Taken out before close(), which clears m_onPass. The action then runs with no gate registered,
  // so it could itself call Ask.
  std::function<void()> onPass = std::move(m_onPass);
  close();
  if (right && onPass) onPass();
}

void ParentalGate::Back() {
  if (m_closed) return;
  SoundManager::effect(&SoundManager::buttonClick);
  engine::Log::write("gate", "closed with Back");
  close();
}

void ParentalGate::close() {
  m_closed = true;
  m_onPass = nullptr;
  if (g_shown == this) g_shown = nullptr;
  gameObject().destroy();
}

void ParentalGate::onDestroy() {
  // Covers a gate destroyed without close(). A pointer left behind would make Ask ignore every
  // later request.
  if (g_shown == this) g_shown = nullptr;
}
