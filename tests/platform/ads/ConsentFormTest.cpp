/*
 * Runs the consent form in a live scene: a request loads it after the SDK's latency, then a tap, a
 * timer or its destruction ends it. Each request must reach its completion step exactly once,
 * without an error when answered and with one when not, and only an answer is stored. The recorded
 * calls and the saved prefs carry over between the cases of a loop, so the loops clear what the
 * next case depends on.
 */
#include "platform/ads/ConsentForm.h"
#include "platform/canvas/Canvas.h"
#include "platform/input/PointerInput.h"
#include "platform/services/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tests/platform/ads/AdsFixture.h"

using engine::ConsentForm;
using engine::ConsentInformation;

/// Consent is required and not yet given; a game button covers the whole screen below the form.
class ConsentFormTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    engine::GameObject* canvas = engine.scene().createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    engine::GameObject* play = engine.scene().createObject("Play", canvas);
    // Larger than the 1920 x 1080 screen, so a tap the form lets through lands on Play and shows
    // up in gameTaps.
    play->transform().sizeDelta = {4000, 4000};
    play->addComponent<engine::Image>();
    play->addComponent<engine::Button>()->onClickListeners.push_back([this] { ++gameTaps; });
    engine::Settings::set("consent", "required");
    // The setting takes effect through an update, so it is set first and the latency waited out.
    // The empty completion step keeps this update out of the recorded calls.
    ConsentInformation::update({}, {});
    afterLatency();
    ASSERT_TRUE(ConsentInformation::formRequired());
  }

  // Gives null when no form came up, which the failure test relies on.
  ConsentForm* showForm() {
    ConsentForm::loadAndShowIfRequired(recorder());
    afterLatency();
    return ConsentForm::shown();
  }

  void tap(const char* path) {
    engine::GameObject* target = engine.scene().findPath(path);
    ASSERT_NE(target, nullptr) << path;
    // The centre of the target's own rectangle goes through its world transform and the canvas to
    // the screen, so the tap hits it wherever the layout has put it.
    engine::Vec2 at = engine::Canvas::of(*target)->canvasToScreen(
        target->transform().localToWorld().apply(target->transform().localRect().center()));
    // Press and release fall in different frames, and two more let the click take effect.
    engine.input().pointerDown(0, at);
    frames(1);
    engine.input().pointerUp(0, at);
    frames(2);
  }

  int gameTaps = 0;
};

TEST_F(ConsentFormTest, ShowsAboveTheGameOnTheDragLayer) {
  ConsentForm* form = showForm();
  ASSERT_NE(form, nullptr);
  auto* canvas = form->gameObject().getComponent<engine::Canvas>();
  EXPECT_EQ(canvas->sortingLayer, "Drag");
  EXPECT_EQ(canvas->sortingOrder, ConsentForm::kSortingOrder);
  EXPECT_TRUE(calls.empty());
  for (const char* button : {"ConsentForm/Panel/ConsentAccept", "ConsentForm/Panel/ConsentDecline"}) {
    engine::Vec2 size = engine.scene().findPath(button)->transform().sizeDelta;
    EXPECT_GE(std::min(size.x, size.y), 120) << button;
  }
  tap("ConsentForm/Shade");
  EXPECT_EQ(gameTaps, 0);  // the shade takes touches meant for the game
  EXPECT_NE(ConsentForm::shown(), nullptr);
}

TEST_F(ConsentFormTest, ATapAnswersStoresAndClosesTheForm) {
  const std::pair<const char*, const char*> cases[] = {{"ConsentAccept", "accepted"},
                                                       {"ConsentDecline", "declined"}};
  for (auto [button, stored] : cases) {
    SCOPED_TRACE(button);
    // The "accepted" stored by the first case would settle the question, and the second request
    // would then bring up no form.
    engine::SavedPrefs::deleteAll();
    calls.clear();
    ASSERT_NE(showForm(), nullptr);
    tap((std::string("ConsentForm/Panel/") + button).c_str());
    ASSERT_EQ(calls.size(), 1u);
    // An empty optional means that the request ended without an error.
    EXPECT_FALSE(calls[0]);
    EXPECT_EQ(ConsentInformation::storedAnswer(), stored);
    EXPECT_EQ(ConsentInformation::canRequestAds(), std::string(stored) == "accepted");
    EXPECT_EQ(ConsentForm::shown(), nullptr);
    EXPECT_EQ(engine.scene().findPath("ConsentForm"), nullptr);
    EXPECT_EQ(gameTaps, 0);
    frames(200);  // no late automatic answer
    EXPECT_EQ(calls.size(), 1u);
  }
}

TEST_F(ConsentFormTest, WithoutAWindowTheSettingAnswersAfterAPause) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "accepted"}, {"accept", "accepted"}, {"decline", "declined"}};
  for (auto [setting, stored] : cases) {
    SCOPED_TRACE(setting);
    engine::SavedPrefs::deleteAll();
    calls.clear();
    // An empty entry leaves the setting unset, to test the default, which is to accept.
    if (*setting) engine::Settings::set("consent-form", setting);
    ASSERT_NE(showForm(), nullptr);
    // Stops ten frames short of the automatic answer and then goes ten past it. The margin also
    // covers the few frames the form was already up when showForm() returned.
    frames(static_cast<int>(ConsentForm::kAutoAnswerSeconds * 60) - 10);
    EXPECT_TRUE(calls.empty());
    frames(20);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0]);
    EXPECT_EQ(ConsentInformation::storedAnswer(), stored);
    EXPECT_EQ(ConsentForm::shown(), nullptr);
  }
}

TEST_F(ConsentFormTest, WithAWindowOnlyATapAnswers) {
  engine::Application::setWindowed(true);
  ASSERT_NE(showForm(), nullptr);
  // Three times the pause after which a form without a window answers itself.
  frames(static_cast<int>(ConsentForm::kAutoAnswerSeconds * 60) * 3);
  // The flag is static, so it is turned off for the tests that follow in this process.
  engine::Application::setWindowed(false);
  EXPECT_TRUE(calls.empty());
  EXPECT_NE(ConsentForm::shown(), nullptr);
}

TEST_F(ConsentFormTest, FailuresReportAnErrorOnceAndStoreNothing) {
  // Each act has to leave exactly one call recorded, as the loop checks them all alike.
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"form cannot load",
       [this] {
         engine::Settings::set("consent-form", "error");
         EXPECT_EQ(showForm(), nullptr);
       }},
      {"form closed unanswered",
       [this] {
         ConsentForm* form = showForm();
         ASSERT_NE(form, nullptr);
         // Destroying the form's object ends it without an answer, and the waiting request must
         // still be told.
         form->gameObject().destroy();
         frames(2);
       }},
      {"a second request while shown",
       [this] {
         ASSERT_NE(showForm(), nullptr);
         calls.clear();
         // The second request is refused with its own error while the first form stays up.
         ConsentForm::loadAndShowIfRequired(recorder());
         frames(2);
         ASSERT_EQ(calls.size(), 1u);
         ConsentForm::shown()->gameObject().destroy();  // the first request ends unanswered too
         frames(2);
         ASSERT_EQ(calls.size(), 2u);
         // Drops the first request's call, leaving one for the shared check.
         calls.pop_back();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the "error" left by the first case. The "consent" setting goes too, but the status
    // from SetUp's update stays, so a form is still required.
    engine::Settings::reset();
    calls.clear();
    c.act();
    // Time for a repeated report to arrive before the calls are counted.
    afterLatency();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0]);
    EXPECT_EQ(ConsentInformation::storedAnswer(), "");
    EXPECT_EQ(ConsentForm::shown(), nullptr);
  }
}

TEST_F(ConsentFormTest, NoFormWhenNoneIsNeeded) {
  engine::Settings::set("consent", "not-required");
  // SetUp has already made consent required; only another update lets the new setting replace
  // that.
  ConsentInformation::update({}, {});
  afterLatency();
  ConsentForm::loadAndShowIfRequired(recorder());
  // One frame is enough here, with no latency to wait out, since no form is loaded.
  frames(1);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_FALSE(calls[0]);
  EXPECT_EQ(ConsentForm::shown(), nullptr);
  EXPECT_TRUE(ConsentInformation::canRequestAds());
}
