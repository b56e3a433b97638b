/*
 * Checks how a consent update, the stored answer and the simulated consent setting together decide
 * the status and whether ads may be requested. An update answers through recorder() some frames
 * later, so a test calls update(), runs frames past the latency and only then reads the state.
 * Stored answers go through SavedPrefs in the fixture's own directory and are read even when no
 * update has run.
 */
#include "platform/ads/ConsentInformation.h"
#include "tests/platform/ads/AdsFixture.h"

using engine::ConsentInformation;
using Status = engine::ConsentInformation::Status;

class ConsentInformationTest : public AdsFixture {};

TEST_F(ConsentInformationTest, UpdateAnswersOnceAfterTheLatency) {
  engine::Settings::set("consent", "required");
  ConsentInformation::update({}, recorder());
  frames(2);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(ConsentInformation::status(), Status::Unknown);
  afterLatency();
  // Waiting a second time would catch an answer given twice.
  afterLatency();
  ASSERT_EQ(calls.size(), 1u);
  // An empty optional means that the update ended without an error.
  EXPECT_FALSE(calls[0]);
  EXPECT_EQ(ConsentInformation::status(), Status::Required);
}

TEST_F(ConsentInformationTest, StateAfterAnUpdate) {
  struct Case {
    const char* setting;
    const char* storedBefore;
    bool underAge;
    bool error;
    Status status;
    bool formRequired;
    bool canRequestAds;
    const char* storedAfter;
  };
  // Obtained says that an answer exists, not that it was yes: a stored "declined" gives Obtained
  // and still forbids ads. A stored "not-required" is no answer, so where consent is required the
  // form is still due. An unknown setting such as "maybe" counts as not required.
  const Case cases[] = {
      {"not-required", "", false, false, Status::NotRequired, false, true, "not-required"},
      {"required", "", false, false, Status::Required, true, false, ""},
      {"required", "accepted", false, false, Status::Obtained, false, true, "accepted"},
      {"required", "declined", false, false, Status::Obtained, false, false, "declined"},
      {"required", "not-required", false, false, Status::Required, true, false, "not-required"},
      // For a child the form asks a parent, whose answer stands as anyone's.
      {"required", "", true, false, Status::Required, true, false, ""},
      {"required", "accepted", true, false, Status::Obtained, false, true, "accepted"},
      {"required", "declined", true, false, Status::Obtained, false, false, "declined"},
      // An answer given on the form survives a place where none is needed.
      {"not-required", "declined", false, false, Status::NotRequired, false, true, "declined"},
      // A failed update keeps what was stored.
      {"error", "", false, true, Status::Unknown, false, false, ""},
      {"error", "accepted", false, true, Status::Obtained, false, true, "accepted"},
      {"maybe", "", false, false, Status::NotRequired, false, true, "not-required"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.setting) + " stored=" + c.storedBefore + (c.underAge ? " under age" : ""));
    // Each case starts from nothing: SDK state, recorded calls and prefs are cleared first, and
    // the stored answer is written before the update that has to take it into account.
    resetSdk();
    calls.clear();
    engine::SavedPrefs::deleteAll();
    if (*c.storedBefore) engine::SavedPrefs::setString(ConsentInformation::kPrefKey, c.storedBefore);
    engine::Settings::set("consent", c.setting);
    engine::ConsentRequestParameters request;
    request.tagForUnderAgeOfConsent = c.underAge;
    ConsentInformation::update(request, recorder());
    afterLatency();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].has_value(), c.error);
    EXPECT_EQ(ConsentInformation::status(), c.status)
        << ConsentInformation::statusName(ConsentInformation::status());
    EXPECT_EQ(ConsentInformation::formRequired(), c.formRequired);
    EXPECT_EQ(ConsentInformation::canRequestAds(), c.canRequestAds);
    EXPECT_EQ(ConsentInformation::storedAnswer(), c.storedAfter);
  }
}

TEST_F(ConsentInformationTest, StoredAnswerIsReadBeforeAnyUpdateAndOutlivesTheStore) {
  EXPECT_EQ(ConsentInformation::status(), Status::Unknown);
  EXPECT_FALSE(ConsentInformation::canRequestAds());
  ConsentInformation::recordAnswer(true);
  engine::SavedPrefs::close();
  engine::SavedPrefs::open(dir.string());  // the next run
  // Drops the state held in memory, so the answer can only come from the reopened prefs.
  ConsentInformation::reset();
  EXPECT_EQ(ConsentInformation::storedAnswer(), "accepted");
  EXPECT_EQ(ConsentInformation::status(), Status::Obtained);
  EXPECT_TRUE(ConsentInformation::canRequestAds());
  ConsentInformation::recordAnswer(false);
  // A new answer replaces the old one at once, without an update.
  EXPECT_FALSE(ConsentInformation::canRequestAds());
}
