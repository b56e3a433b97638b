#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Math.h"
#include "platform/driver/Value.h"

namespace engine {

/// What a script command or query points at.
///   Class[o].field[i]  a scene object held by the field of the o-th live behaviour (default 0; a list's item
///   i) Class[i]           the object of the i-th live behaviour of that class #Name[i]           the i-th
///   active object of that name, in scene order tag:Name[i]        the i-th active object with that tag
///   @x,y               a point in screen pixels
///   @T                 the point at the centre of the object T names (#Name, tag:Name, Class...)
struct Target {
  enum class Kind { ClassField, Class, Name, Tag, Point };
  Kind kind = Kind::Name;
  std::string name;  // class name, object name or tag
  std::string field;
  int owner = 0;         // ClassField: which live behaviour holds the field
  int index = 0;         // which of the objects the form names
  bool indexed = false;  // the index was written (`count` then asks about that one object)
  bool spot = false;     // @T: a touch at T's centre only needs to be on screen, as @x,y
  Vec2 point;
  std::string text;  // as written
};

struct Query {
  enum class Kind {
    Scene,
    Active,
    Count,
    Has,
    Field,
    Static,
    Pref,
    Fill,
    Alpha,
    Lx,
    Ly,
    Ax,
    Ay,
    Sx,
    Sy,
    Rz,
    Ry,
    Sprite,
    Interactable,
    Playing,
    Clip,
    Volume,
    Muted,
    Timescale,
    Events,
    Logs,
    Banner,
    FullscreenAd
  };
  Kind kind = Kind::Scene;
  std::optional<Target> target;
  std::string className;  // field, static and has queries
  std::string member;
  int owner = 0;    // field queries: which live behaviour
  std::string arg;  // pref key, sound source, event name, log text, banner slot
  std::string text;
};

/// A query alone (must hold) or `query OP literal`.
struct Expr {
  Query query;
  CompareOp op = CompareOp::Truthy;
  Value literal;
  std::string text;
};

struct Command;
using Block = std::vector<Command>;

namespace cmd {
struct Wait {
  double seconds;
};
struct Frames {
  long count;
};
struct Until {
  Expr expr;
  double timeout;
};
struct While {
  Expr expr;
  long max;
  Block body;
};
struct Tap {
  Target target;
};
struct Press {
  Target target;
};
/// Moves the held finger so that `by`'s centre (the held object's when absent) ends on `to`'s.
struct Move {
  Target to;
  std::optional<Target> by;
  double over;
};
struct Drag {
  Target target;
  Target to;
  std::optional<Target> by;
  double over;
};
struct Release {};
struct Call {
  std::string className;
  std::string method;
  std::optional<int> arg;
};
struct Pref {
  std::string key;
  Value value;
};
/// Writes a static field: the run's state a tester sets up, as `pref` sets saved progress.
struct Static {
  std::string className;
  std::string field;
  Value value;
};
struct Set {
  std::string key;
  std::string value;
};
struct App {
  bool foreground;
};
struct AdClose {};
/// Random touches for a while, from the run setting storm-seed (none without one); never on `avoid`.
struct Storm {
  double seconds;
  std::vector<Target> avoid;
};
struct Shot {
  std::string name;
};
struct Expect {
  Expr expr;
};
}  // namespace cmd

struct Command {
  int line = 0;
  std::string text;
  std::variant<cmd::Wait, cmd::Frames, cmd::Until, cmd::While, cmd::Tap, cmd::Press, cmd::Move, cmd::Drag,
               cmd::Release, cmd::Call, cmd::Pref, cmd::Static, cmd::Set, cmd::App, cmd::AdClose, cmd::Storm,
               cmd::Shot, cmd::Expect>
      op;
};

/// A parsed driver script.
struct Script {
  std::string file;
  Block commands;
};

}  // namespace engine
