#pragma once

#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class HintHand;
namespace engine {
struct FieldInfo;
}

/// The scene's keeper of hint hands, so that a child who let go half-way or
/// waits is guided again. It tells the scene's own shows and hides of hands from
/// those of a tool press and of its own:
/// - the hands a press hid come back 2 s after the release when the press changed
///   nothing (no hand shown or hidden by the scene since, no list of the scene shorter);
/// - after 8 s without a touch the current stage's hint plays its motion again;
/// - hands the scene shows in one frame make a stage; when a later one begins,
///   hands of the earlier stage still shown go, so one stage's hint shows at a time;
/// - a stage the scene ends with nothing used up (no list shorter than when it began)
///   was undone: the stage before comes back, its hands after 2 s as above.
/// A hand shown by the scene whose motion misses its target (or takes the part it carries
/// past it) is logged with both paths.
class HintGuide : public engine::Behaviour {
 public:
  static HintGuide* instance;

  static constexpr float kReturnSeconds = 2;
  static constexpr float kIdleSeconds = 8;
  /// Seconds with no finger down before shown hands are checked (a let-go tool glides home).
  static constexpr float kSettleSeconds = 0.2f;

  /// A tool press: runs `hide` (the scene's hint hiding) and remembers the hands it hid.
  static void pressHides(const std::function<void()>& hide);
  /// A tool let go: the hands its press hid may come back.
  static void toolReleased();

  void handShown(HintHand& hand);
  void handHidden(HintHand& hand);

  void start() override;
  void update() override;

  /// Hint hands shown by the scene whose motion missed its target, so far (for the driver).
  int offTarget() const { return m_offTarget; }

 private:
  struct ListSize {
    engine::Ref<engine::Component> owner;
    const engine::FieldInfo* field;
    size_t size;
  };
  using Hands = std::vector<engine::Ref<HintHand>>;

  void beginStage(HintHand& hand);
  /// Shows hands again as the guide (the scene does not hear of it as its own step).
  void bringBack(const Hands& hands);
  void hide(HintHand& hand);
  bool anyListShorter(const std::vector<ListSize>& than) const;
  void takeStageBack();
  std::vector<ListSize> listSizes() const;
  void checkTarget(HintHand& hand);
  static void forget(Hands& hands, const HintHand& hand);
  bool idleFor(float seconds);

  Hands m_stage;  // the current stage's hands, shown by the scene (a press may have hidden them)
  long m_stageFrame = -1;
  Hands m_previousStage;                 // the stage before, taken back when the current one is undone
  std::vector<ListSize> m_listsAtStage;  // the scene's lists when the current stage began
  Hands m_pressHidden;                   // hidden by presses since the last return
  Hands m_toCheck;  // shown by the scene, their targets checked at the next frame with no finger down
  std::vector<ListSize> m_listsAtPress;
  bool m_sceneChanged = false;  // the scene showed or hid a hand since the press
  float m_sinceRelease = -1;    // seconds since a tool whose press hid hands was let go; -1: none
  float m_idle = 0;
  float m_untouched = kSettleSeconds;  // seconds since a finger was last down, up to kSettleSeconds
  long m_inputSeen = -1;
  int m_acting = 0;    // inside the guide's own shows and hides
  int m_pressing = 0;  // inside a press's hiding
  int m_offTarget = 0;
};
