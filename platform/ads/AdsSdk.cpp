/*
 * Keeps the SDK's delayed answers and carries its events to the game. after stores an answer with
 * its due time and queues a poll on the MainThreadQueue; poll runs what is due and queues itself
 * again while answers remain. Events go through raise, which runs them directly or posts them, as
 * the option says. One shared state holds all this, and its generation number separates one run
 * from the next.
 */
#include "platform/ads/AdsSdk.h"

#include <algorithm>
#include <vector>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/AppStateEventNotifier.h"
#include "platform/ads/MobileAds.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/services/MainThreadQueue.h"

namespace engine {

namespace {

struct Answer {
  double due;
  AdsSdk::Event event;
};

struct State {
  bool onMainThread = false;
  std::vector<Answer> pending;
  bool polling = false;
  // Bumped by reset, so that a poll step left in the queue by an earlier run ends.
  int generation = 0;
};

State& state() {
  static State s;
  return s;
}

void poll(int generation);

void schedulePoll() {
  State& s = state();
  if (s.polling) return;
  s.polling = true;
  int generation = s.generation;
  MainThreadQueue::post([generation] { poll(generation); });
}

// Runs the answers that are due, in the order they were asked for, then
// comes back next frame while any are left.
void poll(int generation) {
  State& s = state();
  if (generation != s.generation) return;
  s.polling = false;
  double now = Time::realtimeSinceStartup();
  std::vector<Answer> due;
  // Answers not yet due move to the front, so notDue points at the first due one: at time 2, due
  // times 1, 3, 2 leave 3 pending and run 1, 2.
  auto notDue = std::stable_partition(s.pending.begin(), s.pending.end(),
                                      [now](const Answer& a) { return a.due > now; });
  std::move(notDue, s.pending.end(), std::back_inserter(due));
  s.pending.erase(notDue, s.pending.end());
  if (!s.pending.empty()) schedulePoll();
  // Runs last, on a list of its own, because an answer may call after and change pending.
  for (Answer& a : due) a.event();
}

}  // namespace

void AdsSdk::setRaiseAdEventsOnMainThread(bool on) { state().onMainThread = on; }
bool AdsSdk::raiseAdEventsOnMainThread() { return state().onMainThread; }

void AdsSdk::raise(Event event) {
  if (!event) return;
  if (state().onMainThread)
    MainThreadQueue::post([generation = state().generation, event = std::move(event)] {
      if (generation == state().generation) event();
    });
  else
    event();
}

void AdsSdk::runInNextUpdate(Event step) {
  if (step) MainThreadQueue::post(std::move(step));
}

void AdsSdk::afterLatency(Event event) { after(latency(), std::move(event)); }

void AdsSdk::after(double seconds, Event event) {
  state().pending.push_back({Time::realtimeSinceStartup() + std::max(0.0, seconds), std::move(event)});
  schedulePoll();
}

double AdsSdk::latency() { return std::max(0.0, Settings::getNumber("ad-latency", 0.5)); }

// Counts answers whose time has passed too, until a poll takes them out.
int AdsSdk::pendingAnswers() { return static_cast<int>(state().pending.size()); }

void AdsSdk::reset() {
  State& s = state();
  s.onMainThread = false;
  s.pending.clear();
  s.polling = false;
  ++s.generation;
  AdNetwork::reset();
  MobileAds::reset();
  AppStateEventNotifier::reset();
}

}  // namespace engine
