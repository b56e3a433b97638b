/*
 * Works out whether consent is needed from two sources: the service's last reply, held in State
 * for this run, and the answer in the saved prefs, which outlives it. update() changes State once
 * the latency has passed, and status() combines both sources anew on each call. recordAnswer()
 * therefore turns Required into Obtained without another update.
 */
#include "platform/ads/ConsentInformation.h"

#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdsSdk.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/storage/SavedPrefs.h"

namespace engine {

namespace {

constexpr const char* kAccepted = "accepted";
constexpr const char* kDeclined = "declined";
constexpr const char* kNotRequired = "not-required";

// While updated is false, required means nothing and status() goes by the stored answer alone.
struct State {
  bool updated = false;
  bool required = false;
};

State& state() {
  static State s;
  return s;
}

enum class Reply { NotRequired, Required, Error };

Reply replyFromSettings() {
  std::string value = Settings::get("consent", kNotRequired);
  if (value == "required") return Reply::Required;
  if (value == "error") return Reply::Error;
  if (value != kNotRequired)
    Log::write("ads", "unknown consent setting \"" + value +
                          "\" (not-required, required or error); using not-required");
  return Reply::NotRequired;
}

// "not-required" does not count as an answer, so a user stored that way is still asked if the
// service later requires consent.
bool answered(const std::string& stored) { return stored == kAccepted || stored == kDeclined; }

}  // namespace

void ConsentInformation::update(const ConsentRequestParameters& parameters, ConsentCallback onDone) {
  if (!onDone) onDone = [](const std::optional<ConsentError>&) {};
  AdNetwork::trace("consent-update", "consent");
  Log::write("ads", std::string("consent information requested (under age of consent: ") +
                        (parameters.tagForUnderAgeOfConsent ? "yes" : "no") + ")");
  // The setting is read when the update is asked for; a change during the latency does not affect
  // this reply.
  Reply reply = replyFromSettings();
  AdsSdk::afterLatency([reply, onDone = std::move(onDone)] {
    // Leaves before State is touched, so a failed update keeps the status of an earlier successful
    // one.
    if (reply == Reply::Error) {
      Log::write("ads", "consent information update failed");
      AdsSdk::raise([onDone] { onDone(ConsentError{1, "consent information could not be reached"}); });
      return;
    }
    State& s = state();
    s.updated = true;
    s.required = reply == Reply::Required;
    // An answer given on the form is kept: the user may be asked again elsewhere.
    if (!s.required && !answered(storedAnswer())) SavedPrefs::setString(kPrefKey, kNotRequired);
    Log::write("ads", std::string("consent status: ") + statusName(status()));
    AdsSdk::raise([onDone] { onDone(std::nullopt); });
  });
}

// Before an update, a stored "declined" gives Obtained, "not-required" gives NotRequired and
// nothing stored gives Unknown. After one, the service's reply comes first: with required set, a
// stored "not-required" gives Required.
ConsentInformation::Status ConsentInformation::status() {
  const State& s = state();
  std::string stored = storedAnswer();
  if (!s.updated) {
    if (answered(stored)) return Status::Obtained;
    return stored == kNotRequired ? Status::NotRequired : Status::Unknown;
  }
  if (!s.required) return Status::NotRequired;
  return answered(stored) ? Status::Obtained : Status::Required;
}

const char* ConsentInformation::statusName(Status status) {
  switch (status) {
    case Status::NotRequired:
      return "not required";
    case Status::Required:
      return "required";
    case Status::Obtained:
      return "obtained";
    // Unknown leaves the switch for the shared return. With no default case, compilers can warn
    // when a new status is left out here.
    case Status::Unknown:
      break;
  }
  return "unknown";
}

bool ConsentInformation::formRequired() { return status() == Status::Required; }

// Obtained means that the user answered, not that the answer was yes: a stored "declined" gives
// Obtained here and still refuses ads. Unknown and Required refuse too, so ads wait for an update
// or an earlier answer.
bool ConsentInformation::canRequestAds() {
  switch (status()) {
    case Status::NotRequired:
      return true;
    case Status::Obtained:
      return storedAnswer() == kAccepted;
    default:
      return false;
  }
}

void ConsentInformation::recordAnswer(bool accepted) {
  SavedPrefs::setString(kPrefKey, accepted ? kAccepted : kDeclined);
  Log::write("ads", std::string("consent ") + (accepted ? kAccepted : kDeclined));
}

std::string ConsentInformation::storedAnswer() { return SavedPrefs::getString(kPrefKey); }

void ConsentInformation::reset() { state() = State{}; }

}  // namespace engine
