/*
 * Plays a script's commands one after another, running the game's frames itself between inputs.
 * run hands each top-level command to exec, which picks the matching handler; the handlers turn
 * targets into screen points, send pointer events and step frames. Whatever ends the script early
 * is thrown, so it unwinds through nested while blocks to run, which turns it into a return code
 * and a message. Two members carry state between commands: m_current names the command for that
 * message, and m_finger is the finger that press or drag left down.
 */
#include "platform/driver/ScriptRunner.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/canvas/Screen.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/driver/AdsProbe.h"
#include "platform/driver/GameLoop.h"
#include "platform/driver/SceneProbe.h"
#include "platform/driver/Storm.h"
#include "platform/engine/Engine.h"
#include "platform/input/PointerInput.h"
#include "platform/render/Renderer.h"
#include "platform/services/Application.h"
#include "platform/storage/SavedPrefs.h"

namespace engine {

namespace {

/// Ends the script: a failed check (1) or something it cannot do (2).
struct Stop {
  // run returns this code unchanged, so it has to be one of ScriptRunner's result constants.
  int code;
  std::string why;
};

/// The game asked to quit while the script ran.
struct Quit {};

// Both helpers throw, so the code after a guard may rely on its condition: the move handler
// dereferences m_finger right after one.
[[noreturn]] void cannot(const std::string& why) { throw Stop{ScriptRunner::kCannotRun, why}; }
[[noreturn]] void failed(const std::string& why) { throw Stop{ScriptRunner::kCheckFailed, why}; }

// Rounds to whole pixels, so 12.6 and 40.2 read "(13, 40)"; snprintf cuts off a text too long for
// the buffer instead of overrunning it.
std::string pixelsText(Vec2 p) {
  char out[48];
  std::snprintf(out, sizeof out, "(%.0f, %.0f)", p.x, p.y);
  return out;
}

std::string offScreen() {
  return " is off screen (" + std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()) + ")";
}

// Merges one lambda per command type into a single callable for std::visit, which must be able to
// call it with each alternative, so a command type without a handler does not compile.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;  // clang 16 deduces no aggregate's arguments by itself

}  // namespace

// The engine, loop and probe are kept by reference and must outlive the runner.
ScriptRunner::ScriptRunner(Engine& engine, GameLoop& loop, SceneProbe& probe, std::string screenshotDir)
    : m_engine(engine), m_loop(loop), m_probe(probe), m_screenshotDir(std::move(screenshotDir)) {}

int ScriptRunner::run(const Script& script) {
  const Block& top = script.commands;
  for (size_t i = 0; i < top.size(); ++i) {
    try {
      // exec sets m_current before it does anything that can throw, so the handlers below can
      // dereference it. Inside a while it points at the body's command, and the message names that
      // inner line.
      exec(top[i]);
    } catch (const Stop& stop) {
      std::fprintf(stderr, "%s:%d: %s: %s\n", script.file.c_str(), m_current->line, m_current->text.c_str(),
                   stop.why.c_str());
      return stop.code;
    } catch (const Quit&) {
      // Quitting in the script's last command ends it; earlier, the rest could not run.
      if (i + 1 == top.size() && !std::holds_alternative<cmd::While>(top[i].op)) return kPassed;
      // A while counts as unfinished even in last place, because the quit may have come with body
      // commands or passes still to play.
      std::fprintf(stderr, "%s:%d: %s: the game quit before the script ended\n", script.file.c_str(),
                   m_current->line, m_current->text.c_str());
      return kCheckFailed;
    }
  }
  return kPassed;
}

void ScriptRunner::runBlock(const Block& block) {
  for (const Command& c : block) exec(c);
}

// The check before the frame catches a quit asked for by a command that runs no frame itself, such
// as call, so no further frame is played after it.
void ScriptRunner::step() {
  if (m_loop.quitRequested()) throw Quit{};
  m_loop.step();
  if (m_loop.quitRequested()) throw Quit{};
}

// The small tolerance keeps rounding from costing an extra frame: a wait of 0.1 s is over at
// 0.0999995. Zero seconds runs no frame.
void ScriptRunner::stepFor(double seconds) {
  double end = Time::realtimeSinceStartup() + seconds;
  while (Time::realtimeSinceStartup() < end - 1e-6) step();
}

// A missing object or value merely does not hold, so until can wait for it to appear. An
// unsupported query ends the script at once, as no waiting would help. The answer is left filled
// for failure to explain.
bool ScriptRunner::holds(const Expr& e, Answer& answer) {
  answer = m_probe.evaluate(e.query);
  if (answer.status == Answer::Status::Unsupported) cannot(answer.why);
  return answer.status == Answer::Status::Ok && Value::compare(answer.value, e.op, e.literal);
}

// Expects the answer holds has just filled for the same expression. The value is read in the
// literal's kind, so an answer with both a number and a text is shown the way it was compared.
std::string ScriptRunner::failure(const Expr& e, const Answer& answer) const {
  if (answer.status != Answer::Status::Ok) return e.query.text + ": " + answer.why;
  if (e.op == CompareOp::Truthy) return e.query.text + " is " + answer.value.describe() + ", expected true";
  return e.query.text + " is " + answer.value.describe(&e.literal) + ", expected " + Value::opText(e.op) +
         " " + e.literal.describe();
}

// Does not check the screen's bounds: a destination may lie outside, and the callers check the
// points where a finger will really be.
Vec2 ScriptRunner::screenOf(const Target& t) {
  Vec2 at;
  Answer a = m_probe.screenPoint(t, at);
  if (a.status == Answer::Status::Unsupported) cannot(a.why);
  if (a.status == Answer::Status::Missing) failed(a.why);
  return at;
}

/// Where a finger goes down on a target: its centre, which must be on screen and, for an object,
/// reach it the way the pointer input will (nothing else on top takes the touch first).
Vec2 ScriptRunner::touchOf(const Target& t) {
  Vec2 at = screenOf(t);
  if (t.kind == Target::Kind::Point) {
    if (!Screen::contains(at)) failed(t.text + offScreen());
    return at;
  }
  if (!Screen::contains(at)) failed(t.text + ": its centre " + pixelsText(at) + offScreen());
  // A target with a spot is taken at that point, without asking which object would receive the
  // touch.
  if (t.spot) return at;
  std::string why;
  GameObject* object = m_probe.object(t, why);
  GameObject* hit = nullptr;
  // reaches fills hit with what would take the touch instead; null selects the second wording. If
  // the probe gives no object, this check is passed over and the point stands.
  if (object && !m_engine.input().reaches(at, *object, &hit))
    failed(t.text + ": a finger at " + pixelsText(at) + " would land on " +
           (hit ? "#" + hit->name + " (" + hit->path() + ")" : std::string("nothing that takes touches")) +
           ", not on it");
  return at;
}

/// A finger cannot leave the screen.
void ScriptRunner::endsOnScreen(Vec2 fingerEnd) const {
  // Checking the end is enough: the finger starts on screen, and a straight line between two
  // points of a rectangle stays inside it.
  if (!Screen::contains(fingerEnd)) failed("the finger's end point " + pixelsText(fingerEnd) + offScreen());
}

/// Paced by the frames' real time, so a move takes its seconds at any frame rate (a window's frames are
/// shorter than headless ones): before each frame the finger goes where it is due as the frame ends,
/// reckoning the frame as long as the one before it.
void ScriptRunner::glide(Vec2 from, Vec2 to, double seconds) {
  const double start = Time::realtimeSinceStartup();
  double frame = m_loop.frameTime();
  for (bool done = false; !done;) {
    // With 0.1 s to go and 0.016 s frames, the first pass sends the finger 16% of the way; on the
    // seventh, 0.096 + 0.016 passes 0.1 and the finger gets the exact end point. Zero seconds is
    // done on the first pass, so the division below is not reached.
    double due = Time::realtimeSinceStartup() - start + frame;
    done = due >= seconds - 1e-6;
    Vec2 at = done ? to : from + (to - from) * static_cast<float>(due / seconds);
    m_engine.input().pointerMove(m_finger->id, at);
    // Stored before the frame runs, so a later release lifts the finger at the point last sent.
    m_finger->position = at;
    double before = Time::realtimeSinceStartup();
    step();
    frame = Time::realtimeSinceStartup() - before;
  }
}

// Runs no frame when nothing is held. The finger is forgotten before the frame, so a quit thrown
// there does not leave it recorded as down.
void ScriptRunner::releaseHeld() {
  if (!m_finger) return;
  Finger f = *m_finger;
  m_finger.reset();
  m_engine.input().pointerUp(f.id, f.position);
  step();
}

void ScriptRunner::storm(const cmd::Storm& s) {
  std::string text = Settings::get("storm-seed", "0");
  char* end = nullptr;
  // strtoull alone is too lenient: "12x" would give 12, so the end pointer must reach the
  // terminator, and a minus sign is negated in unsigned arithmetic instead of refused, hence the
  // test of the first character.
  unsigned long long seed = std::strtoull(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || text.front() == '-' || seed > 0xffffffffULL)
    cannot("storm-seed is a whole number from 0 to 4294967295, got " + text);
  if (seed == 0) return;  // no storm: the script plays on from where it is
  // The storm puts down fingers 0 and 1 itself and starts with neither, so the script's finger has
  // to be up first.
  releaseHeld();
  // Frames go through this runner's step, so a quit during the storm is thrown out of play and
  // reaches run, without a summary in the log.
  Storm storm(
      m_engine, m_probe, [this] { step(); }, static_cast<std::uint32_t>(seed), s.avoid);
  storm.play(s.seconds, m_loop.frameTime());
  Log::write("driver", storm.summary());
}

void ScriptRunner::exec(const Command& c) {
  m_current = &c;
  std::visit(Overloaded{
                 [&](const cmd::Wait& w) { stepFor(w.seconds); },
                 [&](const cmd::Frames& f) {
                   for (long i = 0; i < f.count; ++i) step();
                 },
                 [&](const cmd::Until& u) {
                   // The condition is tested before the clock, so one that already holds costs no
                   // frame, and one that comes true in the last frame still passes.
                   double end = Time::realtimeSinceStartup() + u.timeout;
                   Answer a;
                   while (!holds(u.expr, a)) {
                     if (Time::realtimeSinceStartup() >= end - 1e-6)
                       failed("timed out after " + Value::ofNumber(u.timeout).describe() +
                              " s: " + failure(u.expr, a));
                     step();
                   }
                 },
                 [&](const cmd::While& w) {
                   Answer a;
                   // The count is tested first, so a max of 0 never queries the probe. Reaching
                   // max just ends the loop; it is not a failure.
                   for (long i = 0; i < w.max && holds(w.expr, a); ++i) {
                     runBlock(w.body);
                     // The body left m_current on its own last command; a stop raised by the
                     // condition must name the while again.
                     m_current = &c;
                   }
                 },
                 [&](const cmd::Tap& t) {
                   Vec2 at = touchOf(t.target);
                   int id = m_finger ? m_finger->id + 1 : 0;  // a second finger while one is held
                   m_engine.input().pointerDown(id, at);
                   // A frame between down and up lets the game see the touch begin before it ends;
                   // the one after lets it see the release.
                   step();
                   m_engine.input().pointerUp(id, at);
                   step();
                 },
                 [&](const cmd::Press& p) {
                   releaseHeld();
                   Vec2 at = touchOf(p.target);
                   m_engine.input().pointerDown(0, at);
                   m_finger = Finger{0, at, p.target};
                   step();
                 },
                 [&](const cmd::Move& m) {
                   if (!m_finger) cannot("no finger is down (press or drag first)");
                   Vec2 dest = screenOf(m.to);
                   // What must land on the destination: the by target if given, the finger itself
                   // if it went down on a bare point, otherwise the pressed thing where it is now.
                   // With the finger at (100, 100), the thing at (110, 90) and the destination
                   // (300, 200), the finger goes to (290, 210), keeping its grip.
                   Vec2 carried =
                       m.by ? screenOf(*m.by)
                            : (m_finger->held.kind == Target::Kind::Point ? m_finger->position
                                                                          : screenOf(m_finger->held));
                   Vec2 end = m_finger->position + (dest - carried);
                   endsOnScreen(end);
                   glide(m_finger->position, end, m.over);
                 },
                 [&](const cmd::Drag& d) {
                   // The finger stays down after the drag, so a move can carry on from there;
                   // release, another press or drag, a storm that plays, or losing focus ends it.
                   releaseHeld();
                   Vec2 from = touchOf(d.target);
                   m_engine.input().pointerDown(0, from);
                   m_finger = Finger{0, from, d.target};
                   step();
                   // Measured once the thing is picked up: lifting may turn it, as a hand sees it turn.
                   Vec2 dest = screenOf(d.to);
                   Vec2 carried = d.by ? screenOf(*d.by) : from;
                   Vec2 end = from + (dest - carried);
                   endsOnScreen(end);
                   glide(from, end, d.over);
                 },
                 [&](const cmd::Release&) {
                   if (!m_finger) cannot("no finger is down");
                   releaseHeld();
                 },
                 [&](const cmd::Call& call) {
                   const ClassInfo* info = ClassRegistry::get().find(call.className);
                   std::vector<Component*> owners = info ? m_probe.live(*info) : std::vector<Component*>{};
                   // An unknown class and a class without live instances fail alike; with several
                   // instances the first one takes the call.
                   if (owners.empty()) failed("no live " + call.className);
                   ClassRegistry::get().callMethod(*owners.front(), call.method, call.arg);
                 },
                 [&](const cmd::Pref& p) {
                   // A text wins over a number, and without a text the number must be present. The
                   // cast drops the fraction, so 2.9 is saved as 2.
                   bool saved = p.value.text ? SavedPrefs::setString(p.key, *p.value.text)
                                             : SavedPrefs::setInt(p.key, static_cast<int>(*p.value.number));
                   if (!saved) failed("pref " + p.key + " was not saved in " + SavedPrefs::path());
                 },
                 [&](const cmd::Static& st) {
                   // Both lookups are dereferenced directly, relying on the parser having checked
                   // the names against the registry. No component is passed because the field is
                   // static.
                   const FieldInfo* f = ClassRegistry::get().find(st.className)->field(st.field);
                   FieldValue v;
                   if (st.value.flag)
                     v = *st.value.flag;
                   else if (st.value.text)
                     v = *st.value.text;
                   else
                     v = static_cast<int>(*st.value.number);
                   if (!f->set(nullptr, 0, v))
                     failed(st.className + "." + st.field + " does not take " + st.value.describe());
                 },
                 [&](const cmd::Set& s) { Settings::set(s.key, s.value); },
                 [&](const cmd::App& a) {
                   // The frame loop hears it as a real focus change: fingers lifted, game time held.
                   if (!a.foreground) m_finger.reset();
                   Application::setFocused(a.foreground);
                 },
                 [&](const cmd::AdClose&) {
                   AdsProbe* ads = AdsProbe::current();
                   if (!ads) cannot("the ads SDK is not available yet");
                   if (!ads->closeAd()) failed("no full-screen ad is on screen");
                 },
                 [&](const cmd::Storm& s) { storm(s); },
                 [&](const cmd::Shot& s) {
                   Renderer* renderer = m_engine.renderer();
                   if (!renderer) cannot("no renderer to take a screenshot");
                   std::error_code ec;
                   // The error is not looked at here: if the folder cannot be made, writing the
                   // screenshot fails and ends the script below.
                   std::filesystem::create_directories(m_screenshotDir, ec);
                   std::string path = (std::filesystem::path(m_screenshotDir) / s.name).string();
                   // Both "menu" and "menu.png" write menu.png.
                   if (!path.ends_with(".png")) path += ".png";
                   if (!renderer->screenshot(path)) cannot("could not write the screenshot " + path);
                 },
                 [&](const cmd::Expect& e) {
                   Answer a;
                   if (!holds(e.expr, a)) failed(failure(e.expr, a));
                 },
             },
             c.op);
}

}  // namespace engine
