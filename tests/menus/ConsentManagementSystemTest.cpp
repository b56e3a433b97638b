/*
 * Walks a consent gate through six combinations of consent status, form outcome and network,
 * expecting one load of Splash from each, and through its own destruction before the answer,
 * expecting none. The fixture's scene builder only writes down the requested name, so the outcome
 * is read from a vector. Settings are written before the gate is added, because they choose the
 * answers it will get.
 */
#include "menus/ConsentManagementSystem.h"
#include "tests/platform/ads/AdsFixture.h"

/// A gate in a scene of its own; loads are recorded by name instead of building anything.
class ConsentGateTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    engine.scenes().setBuildList({"ConsentGate", "Splash"});
    engine.scenes().setBuilder([this](const std::string& name, engine::Scene&) {
      loaded.push_back(name);
      return true;
    });
  }
  void addGate() {
    gate = engine.scene().createObject("Gate");
    gate->addComponent<ConsentManagementSystem>();
  }
  std::vector<std::string> loaded;
  engine::GameObject* gate = nullptr;
};

TEST_F(ConsentGateTest, LoadsTheSplashOnceOnEveryPath) {
  struct Case {
    const char* consent;
    const char* form;
    const char* network;
  };
  const Case cases[] = {{"not-required", "accept", "lan"}, {"required", "accept", "carrier"},
                        {"required", "decline", "lan"},    {"required", "error", "lan"},
                        {"error", "accept", "lan"},        {"required", "accept", "offline"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.consent) + " / " + c.form + " / " + c.network);
    // The cases share one engine, so SDK state, recorded names and saved prefs are cleared first;
    // a name left from the case before would break the comparison with exactly one Splash.
    resetSdk();
    loaded.clear();
    engine::SavedPrefs::deleteAll();
    engine::Settings::set("consent", c.consent);
    engine::Settings::set("consent-form", c.form);
    engine::Settings::set("network", c.network);
    addGate();
    frames(300);  // 5 s: every answer, the form's automatic one included
    EXPECT_TRUE(engine::AdsSdk::raiseAdEventsOnMainThread());
    EXPECT_EQ(loaded, (std::vector<std::string>{"Splash"}));
  }
}

TEST_F(ConsentGateTest, AGateGoneBeforeTheAnswerDoesNothing) {
  engine::Settings::set("consent", "required");
  addGate();
  frames(1);  // the gate asks
  gate->destroy();
  frames(300);
  EXPECT_TRUE(loaded.empty());
}
