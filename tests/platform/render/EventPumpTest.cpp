/*
 * Feeds hand-made SDL events straight into an EventPump and checks the pointers that PointerInput
 * then reports. The builder functions fill only the fields of an event that its type uses, leaving
 * the rest zero. Pointer ids are shared between mouse and fingers, so the order of presses and
 * releases decides which id a press receives.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>

#include "platform/input/PointerInput.h"
#include "platform/render/EventPump.h"
#include "tests/platform/ui/UiFixture.h"

using namespace engine;

namespace {

// SDL_Event is a union: motion and button events keep their coordinates in different members, so
// the type picks which one is filled.
SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
  }
  return e;
}

// Finger coordinates run from 0 to 1 across the surface. The default touch device only has to
// differ from SDL_MOUSE_TOUCHID, which marks touches made from the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

}  // namespace

class EventPumpFixture : public UiFixture {
 protected:
  // Must be declared before pump, whose initialiser uses it.
  PointerInput& input = engine.input();
  EventPump pump{input};
};

TEST_F(EventPumpFixture, MouseAndFingersBecomePointersWithTheLowestFreeIds) {
  pump.handle(mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
  pump.handle(finger(SDL_FINGERDOWN, 501, 0.5f, 0.25f));
  EXPECT_TRUE(input.isDown(0));
  EXPECT_TRUE(input.isDown(1)) << "the finger takes the next id";
  // 0.5 of a width of 1920 is 960, and 0.25 of a height of 1080 is 270.
  EXPECT_EQ(input.position(1), (Vec2{960, 270})) << "touch is normalised to the surface";
  pump.handle(mouse(SDL_MOUSEMOTION, 110, 210));
  EXPECT_EQ(input.position(0), (Vec2{110, 210}));
  pump.handle(mouse(SDL_MOUSEBUTTONUP, 110, 210));
  EXPECT_FALSE(input.isDown(0));
  pump.handle(finger(SDL_FINGERDOWN, 502, 0.1f, 0.1f));
  EXPECT_TRUE(input.isDown(0)) << "a new finger reuses the free id 0";
  pump.handle(finger(SDL_FINGERMOTION, 501, 0.75f, 0.5f));
  EXPECT_EQ(input.position(1), (Vec2{1440, 540}));
  pump.handle(finger(SDL_FINGERUP, 501, 0.75f, 0.5f));
  EXPECT_FALSE(input.isDown(1));
  EXPECT_TRUE(input.isDown(0));
}

TEST_F(EventPumpFixture, ImitatedAndOtherButtonEventsAreIgnored) {
  const SDL_Event ignored[] = {
      mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),  // a mouse made from a touch
      mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT),
      finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),  // a touch made from the mouse
      finger(SDL_FINGERUP, 1234, 0.5f, 0.5f),                    // a finger never seen going down
  };
  for (const SDL_Event& e : ignored) pump.handle(e);
  EXPECT_FALSE(input.anyDown());
}

TEST_F(EventPumpFixture, LosingFocusReleasesEveryPointerAndQuitIsReported) {
  // Starts empty so that a callback that never came differs from one that passed false.
  std::optional<bool> focused;
  bool quit = false;
  pump.onFocusChanged = [&](bool f) { focused = f; };
  pump.onQuit = [&] { quit = true; };
  pump.handle(mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
  pump.handle(finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
  pump.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_EQ(focused, false);
  EXPECT_FALSE(input.anyDown());
  pump.handle(finger(SDL_FINGERUP, 3, 0.5f, 0.5f));  // the finger's late release changes nothing
  SDL_Event background{};
  // Coming back to the foreground reports focus through the same callback as the window event.
  background.type = SDL_APP_DIDENTERFOREGROUND;
  pump.handle(background);
  EXPECT_EQ(focused, true);
  SDL_Event q{};
  q.type = SDL_QUIT;
  pump.handle(q);
  EXPECT_TRUE(quit);
}
