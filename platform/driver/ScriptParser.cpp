/*
 * Turns the text of a driver script into nested blocks of commands, one line at a time. Each line
 * is split into tokens, a cursor hands them in order to the command parser, and that calls down
 * into the expression, query and target parsers as the command needs. Class and member names are
 * looked up in the class registry during parsing, so the game's classes must be registered before
 * a script is parsed. A problem is thrown as Malformed from any depth and caught per line, so one
 * pass collects the errors of many lines. A script comes back only when no error was found.
 */
#include "platform/driver/ScriptParser.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <list>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include "platform/core/ClassRegistry.h"

namespace engine {

namespace {

// Used when an `until` has no `timeout`, a `while` has no `max`, or a move or drag has no `over`.
constexpr double kDefaultTimeout = 60;
constexpr long kDefaultWhileMax = 100;
constexpr double kDefaultMoveSeconds = 0.3;
// Bounds that keep a mistyped script from running for days or nesting without end.
constexpr double kMaxSeconds = 3600;
// Kept as a double because it is compared with the parsed number before that is cast to long.
constexpr double kMaxCount = 1e6;
// Counts whiles inside whiles: 32 may be open at once, and the 33rd is refused.
constexpr size_t kMaxNesting = 32;

// A type of its own, so the catches in parse and parseTarget take script mistakes only and let
// other exceptions through.
struct Malformed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Being noreturn lets the value-returning parsers below end in a fail call without a dummy return.
[[noreturn]] void fail(const std::string& why) { throw Malformed(why); }

/// Splits a line into tokens; double quotes group (with JSON escapes). A '#'
/// opening the line or standing alone starts a comment.
std::vector<std::string> tokenize(std::string_view line) {
  // Quotes stay in the tokens, because later steps use them to tell the text "5" from the number
  // 5.
  std::vector<std::string> out;
  size_t i = 0;
  auto space = [&](size_t at) { return std::isspace(static_cast<unsigned char>(line[at])) != 0; };
  while (i < line.size()) {
    if (space(i)) {
      ++i;
      continue;
    }
    // In `tap #Play # go` the first # belongs to a name and the second starts the comment. Written
    // as `#go` it would be a token, and the line would fail for having one too many. At the start
    // of a line # always means a comment, since no command begins with it.
    if (line[i] == '#' && (out.empty() || i + 1 == line.size() || space(i + 1))) break;
    std::string token;
    bool quoted = false;
    // Quotes may open in the middle of a token, so `#"Play Button"[1]` stays in one piece despite
    // its space.
    while (i < line.size() && (quoted || !space(i))) {
      // Copies the backslash and the character after it together, so an escaped quote does not
      // close the string. Decoding is left to unquote.
      if (quoted && line[i] == '\\' && i + 1 < line.size()) {
        token += line.substr(i, 2);
        i += 2;
        continue;
      }
      if (line[i] == '"') quoted = !quoted;
      token += line[i++];
    }
    if (quoted) fail("unterminated string " + token);
    out.push_back(std::move(token));
  }
  return out;
}

// The length check keeps a lone quote from counting as both the opening and the closing one.
bool isQuoted(const std::string& token) {
  return token.size() >= 2 && token.front() == '"' && token.back() == '"';
}

std::string unquote(const std::string& token) {
  if (!isQuoted(token)) fail("expected a \"string\", got " + token);
  try {
    // The token still has its quotes, so it is a complete JSON string and the JSON parser decodes
    // the escapes. Something like `"a""b"` passes isQuoted but is refused here.
    return nlohmann::json::parse(token).get<std::string>();
  } catch (const nlohmann::json::exception&) {
    fail("bad string " + token);
  }
}

/// A bare word or a "quoted string".
std::string word(const std::string& token) {
  // A quote anywhere means the whole token must be one quoted string, so `ab"c"` is an error and
  // not a bare word.
  if (token.find('"') == std::string::npos) return token;
  return unquote(token);
}

// Returns nothing unless the whole token is a finite number: `12abc` stops at the a, and `inf`,
// `nan` or an overflowing `1e999` fail the finite check. Exponents are accepted, so `1e3` is 1000.
std::optional<double> number(const std::string& token) {
  if (token.empty()) return std::nullopt;
  char* end = nullptr;
  double v = std::strtod(token.c_str(), &end);
  if (*end != '\0' || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Zero is accepted for `wait` and `over`, which may be instant, but not for a timeout or a storm.
double seconds(const std::string& token, bool allowZero) {
  auto v = number(token);
  if (!v || *v < 0 || (!allowZero && *v == 0) || *v > kMaxSeconds)
    fail("expected seconds (at most " + std::to_string(static_cast<int>(kMaxSeconds)) + "), got " + token);
  return *v;
}

// Goes by value and not by spelling: `3.0` and `1e3` are whole numbers, `3.5` is not.
long count(const std::string& token) {
  auto v = number(token);
  if (!v || *v < 0 || *v != std::floor(*v) || *v > kMaxCount)
    fail("expected a whole number (at most " + std::to_string(static_cast<long>(kMaxCount)) + "), got " +
         token);
  return static_cast<long>(*v);
}

int integer(const std::string& token) {
  auto v = number(token);
  // The range is checked before the cast, since converting a double that does not fit an int is
  // undefined.
  if (!v || *v != std::floor(*v) || std::fabs(*v) > 2147483647.0) fail("expected an integer, got " + token);
  return static_cast<int>(*v);
}

// The token's form decides the type: true is a flag, "true" in quotes is text, and what is left
// must be a number.
Value literal(const std::string& token) {
  if (token == "true") return Value::ofFlag(true);
  if (token == "false") return Value::ofFlag(false);
  if (!token.empty() && token.front() == '"') return Value::ofText(unquote(token));
  if (auto v = number(token)) return Value::ofNumber(*v);
  fail("expected a literal (number, \"string\", true or false), got " + token);
}

// Fails the line for an unregistered name, so callers can use the result without a null check.
// Some call it for that check alone.
const ClassInfo& knownClass(const std::string& name) {
  const ClassInfo* info = ClassRegistry::get().find(name);
  if (!info) fail("unknown class " + name);
  return *info;
}

/// "Class.member" split in two.
std::pair<std::string, std::string> member(const std::string& token) {
  static const std::regex pattern(R"(([A-Za-z_]\w*)\.([A-Za-z_]\w*))");
  std::smatch m;
  if (!std::regex_match(token, m, pattern)) fail("expected Class.member, got " + token);
  return {m[1], m[2]};
}

/// "Class.member" or "Class[o].member": the class, the live behaviour's index and the member.
std::tuple<std::string, int, std::string> ownedMember(const std::string& token) {
  // At most nine digits are matched, so the largest index is 999999999 and stoi cannot overflow an
  // int.
  static const std::regex pattern(R"(([A-Za-z_]\w*)(?:\[(\d{1,9})\])?\.([A-Za-z_]\w*))");
  std::smatch m;
  if (!std::regex_match(token, m, pattern)) fail("expected Class.member or Class[i].member, got " + token);
  return {m[1], m[2].matched ? std::stoi(m[2]) : 0, m[3]};
}

/// Splits a trailing "[i]" off body.
int splitIndex(std::string& body, const std::string& token) {
  // Without a closing bracket at the end, body is left alone and the index is 0. The last opening
  // bracket is the one used, so `Slot[a][2]` gives the name `Slot[a]` and index 2. A quoted name
  // such as `"Item [2]"` ends in a quote, so its bracket stays part of the name.
  if (body.empty() || body.back() != ']') return 0;
  size_t open = body.rfind('[');
  if (open == std::string::npos) fail("bad index in " + token);
  std::string digits = body.substr(open + 1, body.size() - open - 2);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9)
    fail("bad index in " + token);
  body.resize(open);
  return std::stoi(digits);
}

// Reads one token as any of the target forms. Class and field names are checked here against the
// registry, while object names and tags are taken as written, because what they match depends on
// the running scene.
Target target(const std::string& token) {
  Target t;
  t.text = token;
  // @#Name, @tag:Name, @Class...: the spot at an object's centre, touched whatever lies there.
  if (token.size() > 1 && token.starts_with("@") && !std::isdigit(static_cast<unsigned char>(token[1])) &&
      token[1] != '-' && token[1] != '+' && token[1] != '.') {
    // Parses the rest as an ordinary target, then restores the text with its @, which the inner
    // call has recorded without it.
    t = target(token.substr(1));
    t.text = token;
    t.spot = true;
    return t;
  }
  if (token.starts_with("@")) {
    size_t comma = token.find(',');
    // For `@120,45.5` the comma is at 4, so three characters from position 1 give 120 and the rest
    // after the comma gives 45.5. With no comma, y is empty and the point is refused.
    auto x = number(token.substr(1, comma == std::string::npos ? std::string::npos : comma - 1));
    auto y = comma == std::string::npos ? std::nullopt : number(token.substr(comma + 1));
    if (!x || !y) fail("expected a screen point @x,y, got " + token);
    t.kind = Target::Kind::Point;
    t.point = {static_cast<float>(*x), static_cast<float>(*y)};
    return t;
  }
  bool byName = token.starts_with("#");
  if (byName || token.starts_with("tag:")) {
    std::string body = token.substr(byName ? 1 : 4);
    t.kind = byName ? Target::Kind::Name : Target::Kind::Tag;
    // Must be read before splitIndex cuts the bracket off. `#Coin[0]` and `#Coin` both get index
    // 0, and only this flag tells them apart for `count`.
    t.indexed = body.ends_with(']');
    t.index = splitIndex(body, token);
    t.name = word(body);
    if (t.name.empty()) fail("empty name in " + token);
    return t;
  }
  // The groups are the class, its index, the field and the field's index.
  static const std::regex pattern(
      R"(([A-Za-z_]\w*)(?:\[(\d{1,9})\])?(?:\.([A-Za-z_]\w*)(?:\[(\d{1,9})\])?)?)");
  std::smatch m;
  if (!std::regex_match(token, m, pattern))
    fail("unknown target " + token + " (expected Class, Class[i], Class.field, #Name, tag:Name or @x,y)");
  t.name = m[1];
  t.field = m[3];
  t.kind = t.field.empty() ? Target::Kind::Class : Target::Kind::ClassField;
  // The first bracket changes meaning when a field follows. `Shelf[2]` is index 2 with owner 0,
  // while `Shelf[2].items[3]` is owner 2 with index 3.
  const std::ssub_match& index = t.field.empty() ? m[2] : m[4];
  t.indexed = index.matched;
  t.index = index.matched ? std::stoi(index) : 0;
  t.owner = t.field.empty() || !m[2].matched ? 0 : std::stoi(m[2]);
  const ClassInfo& info = knownClass(t.name);
  if (t.kind == Target::Kind::ClassField) {
    const FieldInfo* f = info.field(t.field);
    if (!f) fail(t.name + " has no field " + t.field);
    if (f->kind != FieldKind::Object && f->kind != FieldKind::Component)
      fail(t.name + "." + t.field + " holds no scene object");
    // An explicit [0] on a single-object field is accepted, as it names the same object as no
    // index.
    if (!f->list && t.index != 0) fail(t.name + "." + t.field + " is not a list");
    if (f->isStatic && m[2].matched)
      fail(t.name + "." + t.field + " is static: it belongs to no one behaviour");
  }
  return t;
}

// For queries that need an object. `@#Name` still passes, because it keeps the kind Name and only
// has its spot flag set.
Target objectTarget(const std::string& token) {
  Target t = target(token);
  if (t.kind == Target::Kind::Point) fail("a screen point names no object: " + token);
  return t;
}

/// Reads tokens of one line in order.
class Cursor {
 public:
  explicit Cursor(std::vector<std::string> tokens) : m_tokens(std::move(tokens)) {}
  bool atEnd() const { return m_pos >= m_tokens.size(); }
  // Gives an empty string at the end of the line, so take can compare without checking for the end
  // first.
  const std::string& peek() const {
    static const std::string none;
    return atEnd() ? none : m_tokens[m_pos];
  }
  // Takes a required token; what names the missing piece in the error message.
  std::string next(const char* what) {
    if (atEnd()) fail(std::string("missing ") + what);
    return m_tokens[m_pos++];
  }
  // For optional keywords: the position moves only on a match, so a caller can try several in
  // turn.
  bool take(const std::string& keyword) {
    if (peek() != keyword) return false;
    ++m_pos;
    return true;
  }
  // Called once a command has taken what it needs, so leftover words are reported and not silently
  // ignored.
  void finish() {
    if (!atEnd()) fail("unexpected " + peek());
  }

 private:
  std::vector<std::string> m_tokens;
  size_t m_pos = 0;
};

// How a query's argument is read and checked. Word takes a bare or quoted name, Source an
// identifier, and Slot one of three fixed words.
enum class ArgKind { None, Object, ObjectAndClass, Member, StaticMember, Word, Source, Slot };

struct QuerySpec {
  const char* name;
  Query::Kind kind;
  ArgKind arg;
};

// Ties each query word to its kind and argument form. A new query that reuses a form needs only a
// row here on the parsing side.
constexpr QuerySpec kQueries[] = {
    {"scene", Query::Kind::Scene, ArgKind::None},
    {"active", Query::Kind::Active, ArgKind::Object},
    {"count", Query::Kind::Count, ArgKind::Object},
    {"has", Query::Kind::Has, ArgKind::ObjectAndClass},
    {"field", Query::Kind::Field, ArgKind::Member},
    {"static", Query::Kind::Static, ArgKind::StaticMember},
    {"pref", Query::Kind::Pref, ArgKind::Word},
    {"fill", Query::Kind::Fill, ArgKind::Object},
    {"alpha", Query::Kind::Alpha, ArgKind::Object},
    {"lx", Query::Kind::Lx, ArgKind::Object},
    {"ly", Query::Kind::Ly, ArgKind::Object},
    {"ax", Query::Kind::Ax, ArgKind::Object},
    {"ay", Query::Kind::Ay, ArgKind::Object},
    {"sx", Query::Kind::Sx, ArgKind::Object},
    {"sy", Query::Kind::Sy, ArgKind::Object},
    {"rz", Query::Kind::Rz, ArgKind::Object},
    {"ry", Query::Kind::Ry, ArgKind::Object},
    {"sprite", Query::Kind::Sprite, ArgKind::Object},
    {"interactable", Query::Kind::Interactable, ArgKind::Object},
    {"playing", Query::Kind::Playing, ArgKind::Object},
    {"clip", Query::Kind::Clip, ArgKind::Source},
    {"volume", Query::Kind::Volume, ArgKind::Source},
    {"muted", Query::Kind::Muted, ArgKind::Source},
    {"timescale", Query::Kind::Timescale, ArgKind::None},
    {"events", Query::Kind::Events, ArgKind::Word},
    {"logs", Query::Kind::Logs, ArgKind::Word},
    {"banner", Query::Kind::Banner, ArgKind::Slot},
    {"fullscreen-ad", Query::Kind::FullscreenAd, ArgKind::None},
};

Query query(Cursor& in) {
  std::string name = in.next("query");
  const QuerySpec* spec = nullptr;
  for (const QuerySpec& s : kQueries)
    if (name == s.name) spec = &s;
  if (!spec) fail("unknown query " + name);
  Query q;
  q.kind = spec->kind;
  q.text = name;
  switch (spec->arg) {
    case ArgKind::None:
      // Returns before the text is extended, since there is no argument to append.
      return q;
    case ArgKind::Object:
      q.target = objectTarget(in.next("target"));
      break;
    case ArgKind::ObjectAndClass:
      q.target = objectTarget(in.next("target"));
      q.className = in.next("class");
      knownClass(q.className);
      break;
    case ArgKind::Member:
    case ArgKind::StaticMember: {
      std::string token = in.next("Class.member");
      std::tie(q.className, q.owner, q.member) = ownedMember(token);
      const ClassInfo& info = knownClass(q.className);
      const FieldInfo* f = info.field(q.member);
      // `static` insists on a static field, while `field` accepts any field, static or not, and
      // properties too.
      if (spec->arg == ArgKind::StaticMember && !(f && f->isStatic))
        fail(q.className + " has no static field " + q.member);
      if (!f && !info.property(q.member)) fail(q.className + " has no field " + q.member);
      // Searches the token itself, because ownedMember returns 0 both for a written [0] and for no
      // index.
      if (f && f->isStatic && token.find('[') != std::string::npos)
        fail(q.className + "." + q.member + " is static: it belongs to no one behaviour");
      q.arg = token;
      break;
    }
    case ArgKind::Word:
      q.arg = word(in.next("name"));
      break;
    case ArgKind::Source: {
      // Only the spelling is checked here, not whether such a source exists.
      q.arg = in.next("sound source");
      static const std::regex identifier(R"([A-Za-z_]\w*)");
      if (!std::regex_match(q.arg, identifier)) fail("expected a sound source, got " + q.arg);
      break;
    }
    case ArgKind::Slot:
      q.arg = in.next("banner slot");
      if (q.arg != "first" && q.arg != "second" && q.arg != "medium")
        fail("expected banner first, second or medium, got " + q.arg);
      break;
  }
  // Rebuilds the query with single spaces for use in messages, such as `count #Coin`. Member
  // queries rely on arg holding the whole `Class.member` token for this.
  q.text += " " + (q.target ? q.target->text : q.arg);
  // Only `has` sets both a target and a class, giving `has #Coin Spinner`.
  if (q.target && !q.className.empty()) q.text += " " + q.className;
  return q;
}

// Without an operator, op stays Truthy and the query alone must hold.
Expr expr(Cursor& in) {
  Expr e;
  e.query = query(in);
  e.text = e.query.text;
  static const std::pair<const char*, CompareOp> kOps[] = {{"==", CompareOp::Eq}, {"!=", CompareOp::Ne},
                                                           {"<", CompareOp::Lt},  {"<=", CompareOp::Le},
                                                           {">", CompareOp::Gt},  {">=", CompareOp::Ge}};
  // Operators are compared as whole tokens, so < cannot match the start of <= and the order of the
  // table does not matter. They need spaces around them: `#Coin>=3` is read as a single name.
  for (auto& [text, op] : kOps) {
    if (!in.take(text)) continue;
    std::string token = in.next("literal");
    e.op = op;
    e.literal = literal(token);
    if (e.literal.flag && op != CompareOp::Eq && op != CompareOp::Ne)
      fail(std::string("true and false compare only with == and !=, not ") + text);
    e.text += std::string(" ") + text + " " + token;
    break;
  }
  return e;
}

// With no slash and no leading dot, the name is a single path component and cannot be `.` or `..`.
bool safeFileName(const std::string& name) {
  static const std::regex pattern(R"([A-Za-z0-9_-][A-Za-z0-9_.-]*)");
  return std::regex_match(name, pattern) && name.size() <= 100;
}

/// Reads the optional `by V` and `over S` of move and drag, in any order.
void moveOptions(Cursor& in, std::optional<Target>& by, double& over) {
  // Set first, so the default stands when `over` is absent.
  over = kDefaultMoveSeconds;
  bool sawBy = false, sawOver = false;
  while (!in.atEnd()) {
    if (!sawBy && in.take("by")) {
      by = target(in.next("target after by"));
      sawBy = true;
    } else if (!sawOver && in.take("over")) {
      over = seconds(in.next("seconds after over"), true);
      sawOver = true;
    } else {
      // A repeated option also ends up here. It is left unread, and finish then reports it as
      // unexpected.
      break;
    }
  }
}

// Builds the command that name stands for and leaves surplus tokens to the caller's finish. The
// return type follows Command::op, so it stays in step with the variant.
decltype(Command::op) command(const std::string& name, Cursor& in) {
  if (name == "wait") return cmd::Wait{seconds(in.next("seconds"), true)};
  if (name == "frames") return cmd::Frames{count(in.next("frame count"))};
  if (name == "until") {
    cmd::Until u{expr(in), kDefaultTimeout};
    if (in.take("timeout")) u.timeout = seconds(in.next("seconds after timeout"), false);
    return u;
  }
  if (name == "while") {
    // The body starts empty; parse fills it from the lines that follow, up to the matching `end`.
    cmd::While w{expr(in), kDefaultWhileMax, {}};
    if (in.take("max")) w.max = count(in.next("count after max"));
    return w;
  }
  if (name == "tap") return cmd::Tap{target(in.next("target"))};
  if (name == "press") return cmd::Press{target(in.next("target"))};
  if (name == "move") {
    cmd::Move m{target(in.next("target")), std::nullopt, 0};
    moveOptions(in, m.by, m.over);
    return m;
  }
  if (name == "drag") {
    cmd::Drag d{target(in.next("target")), {}, std::nullopt, 0};
    if (!in.take("to")) fail("expected to after the dragged target");
    d.to = target(in.next("target after to"));
    moveOptions(in, d.by, d.over);
    return d;
  }
  if (name == "release") return cmd::Release{};
  if (name == "call") {
    auto [cls, method] = member(in.next("Class.Method"));
    const MethodInfo* m = knownClass(cls).method(method);
    if (!m) fail(cls + " has no method " + method);
    cmd::Call c{cls, method, std::nullopt};
    // The argument is optional even for a method that takes an int, and arg then stays empty.
    if (!in.atEnd()) {
      if (!m->takesInt) fail(cls + "." + method + " takes no argument");
      c.arg = integer(in.next("argument"));
    }
    return c;
  }
  if (name == "pref") {
    cmd::Pref p{word(in.next("key")), {}};
    std::string token = in.next("value");
    // Tokens have at least one character, so front is valid. An unquoted value must be a whole
    // number; decimals are refused.
    p.value = token.front() == '"' ? Value::ofText(unquote(token)) : Value::ofNumber(integer(token));
    return p;
  }
  if (name == "static") {
    auto [cls, field] = member(in.next("Class.field"));
    const FieldInfo* f = knownClass(cls).field(field);
    if (!f || !f->isStatic || f->list) fail(cls + " has no static field " + field);
    if (f->kind != FieldKind::Int && f->kind != FieldKind::Bool && f->kind != FieldKind::String)
      fail(cls + "." + field + " is not a number, flag or string");
    return cmd::Static{cls, field, literal(in.next("value"))};
  }
  if (name == "set") {
    std::string assignment = in.next("KEY=VALUE");
    // Splits at the first =, so `a=b=c` sets a to `b=c`. The value may be empty, the key may not.
    size_t eq = assignment.find('=');
    if (eq == std::string::npos || eq == 0) fail("expected KEY=VALUE, got " + assignment);
    return cmd::Set{assignment.substr(0, eq), assignment.substr(eq + 1)};
  }
  if (name == "app") {
    std::string state = in.next("background or foreground");
    if (state != "background" && state != "foreground")
      fail("expected app background or app foreground, got " + state);
    return cmd::App{state == "foreground"};
  }
  if (name == "ad") {
    std::string what = in.next("close");
    if (what != "close") fail("expected ad close, got ad " + what);
    return cmd::AdClose{};
  }
  if (name == "storm") {
    // `avoid` may be repeated, with one target after each.
    cmd::Storm st{seconds(in.next("seconds"), false), {}};
    while (in.take("avoid")) st.avoid.push_back(target(in.next("target after avoid")));
    return st;
  }
  if (name == "shot") {
    std::string file = in.next("name");
    if (!safeFileName(file)) fail("a shot name is a plain file name (letters, digits, _ - .), got " + file);
    return cmd::Shot{file};
  }
  if (name == "expect") return cmd::Expect{expr(in)};
  fail("unknown command " + name);
}

// Gives the line as it is kept in Command::text. The carriage return is stripped too, since
// getline leaves it on lines with Windows endings.
std::string trimmed(std::string_view line) {
  size_t b = line.find_first_not_of(" \t\r");
  size_t e = line.find_last_not_of(" \t\r");
  return b == std::string::npos ? std::string() : std::string(line.substr(b, e - b + 1));
}

}  // namespace

// Parses a single target outside a script by the same rules. error is cleared first and is filled
// only when nothing is returned.
std::optional<Target> ScriptParser::parseTarget(std::string_view token, std::string& error) {
  error.clear();
  try {
    return target(std::string(token));
  } catch (const Malformed& e) {
    error = e.what();
    return std::nullopt;
  }
}

// Appends to errors without clearing it. Success depends only on the problems found in this call,
// so earlier entries in errors do not matter.
std::optional<Script> ScriptParser::parse(std::string_view source, const std::string& file,
                                          std::vector<std::string>& errors) {
  std::vector<std::pair<int, std::string>> found;
  Script script{file, {}};
  // The bodies of malformed whiles, so their ends still match; one each, at addresses that stay put
  // (a while opened inside one is held by pointer while the lines of its body are added).
  std::list<Block> dummies;
  // A block still waiting for its `end`, and the line that opened it.
  struct Open {
    Block* body;
    int line;
  };
  // The stack of open blocks, with the script itself at the bottom. The pointers stay valid
  // because only the innermost block grows: an open while is the last command of its parent, and
  // the parent gets no more commands until that while is closed.
  std::vector<Open> open{{&script.commands, 0}};
  auto report = [&](int line, const std::string& why) { found.emplace_back(line, why); };
  std::istringstream lines{std::string(source)};
  std::string raw;
  for (int line = 1; std::getline(lines, raw); ++line) {
    std::vector<std::string> tokens;
    try {
      tokens = tokenize(raw);
      if (tokens.empty()) continue;
      const std::string name = tokens.front();
      if (name == "end") {
        if (tokens.size() > 1) fail("unexpected " + tokens[1]);
        // One entry means only the script itself is open, and that must not be popped.
        if (open.size() == 1) fail("end without while");
        open.pop_back();
        continue;
      }
      // Takes a copy, because the catch below still looks at the first token.
      Cursor in(tokens);
      in.next("command");
      Command c{line, trimmed(raw), command(name, in)};
      in.finish();
      // The stack also holds the script, so its size is one more than the number of open whiles.
      // With 32 open it is 33, and another while is refused.
      if (std::holds_alternative<cmd::While>(c.op) && open.size() > kMaxNesting)
        fail("while blocks nest deeper than " + std::to_string(kMaxNesting));
      open.back().body->push_back(std::move(c));
      // Looks the while up again in its block, since c has been moved from and the pointer must
      // lead to the stored body.
      if (auto* w = std::get_if<cmd::While>(&open.back().body->back().op)) open.push_back({&w->body, line});
    } catch (const Malformed& e) {
      report(line, e.what());
      // A bad while still opens a block, so its body is checked as usual and its `end` does not
      // close an outer while or raise a second error.
      if (!tokens.empty() && tokens.front() == "while") open.push_back({&dummies.emplace_back(), line});
    }
  }
  // Starts at 1 to skip the script's own entry, which needs no `end`.
  for (size_t i = 1; i < open.size(); ++i) report(open[i].line, "while without end");
  // Unclosed whiles are reported last but carry earlier line numbers, so the list is put back in
  // line order. A stable sort keeps two errors of one line in the order they were found.
  std::stable_sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [line, why] : found) errors.push_back(file + ":" + std::to_string(line) + ": " + why);
  if (!found.empty()) return std::nullopt;
  return script;
}

// Uses path as the file name in error messages.
std::optional<Script> ScriptParser::parseFile(const std::string& path, std::vector<std::string>& errors) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    errors.push_back(path + ": cannot read the script");
    return std::nullopt;
  }
  std::stringstream text;
  // An empty file inserts nothing and sets the stream's fail bit, but str still returns an empty
  // string, which parses to a script without commands.
  text << in.rdbuf();
  return parse(text.str(), path, errors);
}

}  // namespace engine
