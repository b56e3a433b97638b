#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

/// Why a consent step failed.
struct ConsentError {
  int code = 0;
  std::string message;
};

/// Called once when a consent step ends: with an error, or with none.
using ConsentCallback = std::function<void(std::optional<ConsentError>)>;

/// What the consent-information update is told about the user.
struct ConsentRequestParameters {
  /// The user is under the age of consent: where consent is required, the form asks a parent.
  bool tagForUnderAgeOfConsent = false;
};

/// The consent service's view of the user: whether a form must be shown and
/// whether ads may be requested. The answer given on the form is stored in the
/// saved prefs under "ads.consent" ("accepted", "declined" or "not-required"),
/// so a user is asked once, not on every start. Answers come from the run
/// settings: `consent=not-required|required|error` (default not-required).
/// Main thread only; callbacks are raised through AdsSdk.
class ConsentInformation {
 public:
  enum class Status { Unknown, NotRequired, Required, Obtained };
  static constexpr const char* kPrefKey = "ads.consent";

  /// Asks the service about this user; onDone is raised once after the
  /// network latency, with an error when the update failed (the state is kept).
  static void update(const ConsentRequestParameters& parameters, ConsentCallback onDone);

  static Status status();
  static const char* statusName(Status status);
  /// True when a form must be shown now: consent is required and not yet given.
  static bool formRequired();
  /// True when the stored answer allows ad requests: consent given, or not needed.
  static bool canRequestAds();

  /// Stores the answer given on the form.
  static void recordAnswer(bool accepted);
  /// The stored answer, "" when there is none.
  static std::string storedAnswer();

  /// Back to a fresh start of the service (the stored answer stays).
  static void reset();
};

}  // namespace engine
