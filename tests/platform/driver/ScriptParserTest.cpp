/*
 * Feeds script text to ScriptParser and compares what comes back: a tree of commands on success,
 * an empty optional plus a list of messages on failure. The parse helper names the text s.script,
 * so expected messages start with that name and a line number counted from 1. No engine or scene
 * is created here, so class and member names must resolve without any object, while object names
 * and indexes are read but not looked up. Accepted forms, parsed fields, rejected lines and the
 * pairing of while with end are tested in turn.
 */
#include <gtest/gtest.h>

#include "platform/driver/ScriptParser.h"
#include "tests/platform/driver/DriverFixture.h"

using namespace engine;

namespace {

// The result is empty when a line was bad, so tests look at it before they use it; errors belongs
// to the caller.
std::optional<Script> parse(const std::string& text, std::vector<std::string>& errors) {
  return ScriptParser::parse(text, "s.script", errors);
}

}  // namespace

// The list has no while, because a single line cannot hold both it and its end; the next tests
// cover it.
TEST(ScriptParserTest, EveryCommandFormParses) {
  // Each entry is a whole script. A # directly before a name or a quoted string is a target, while
  // one before a space opens a comment, so the first tap line has one target and no stray word.
  // The index in #"Two words"[1] passes though the fixture makes a single object of that name, as
  // there is no scene to count in.
  const char* lines[] = {
      "#! --content fixture --scene Fixture",
      "   # an indented comment",
      "wait 1.5",
      "wait 0",
      "frames 10",
      "until scene == \"Fixture\"",
      "until active #Hand timeout 2",
      "tap #Hand # a trailing comment",
      "tap @12.5,300",
      "tap #\"Two words\"[1]",
      "press tag:Fire[2]",
      "move FxController.Fires[1]",
      "move #Hand by #Fire over 1",
      "move #Hand over 0.5 by #Fire",
      "drag FxController.Hand to #Fire",
      "drag #Hand to @10,10 by FxController over 2",
      "release",
      "call FxController.Bump",
      "call FxController.Add 3",
      "call FxController.Add -2",
      "pref UnlockedLevels1 1",
      "pref \"Some key\" \"text value\"",
      "static GameManager.SelectedLevel 3",
      "static GameManager.CleaningWork true",
      "static LoadingMenuScene.sceneName \"Level1\"",
      "set network=offline",
      "set ad-latency=0",
      "app background",
      "app foreground",
      "ad close",
      "storm 30",
      "storm 2.5 avoid #Home avoid tag:Fire[1]",
      "shot garage_01.step-2",
      "expect field FxController.count >= 2",
      "expect static FxController.instance != \"\"",
      "expect field FxAudio.playing == false",
      "expect fill #Bar < 0.5",
      "expect alpha #Bar <= 1",
      "expect lx #Hand > -3e2",
      "expect pref \"Music\" == 1",
      "expect events ad_loaded == 0",
      "expect logs \"Level Complete \"",
      "expect logs \"quote \\\" inside\"",
      "expect banner medium == \"\"",
      "expect fullscreen-ad == \"none\"",
      "expect clip effectSource == \"WaterSaprayOut\"",
      "expect muted music",
      "expect timescale == 0",
      "expect sprite #Bar == \"bar\"",
      "expect interactable FxController.Hand",
      "expect playing #Sfx == true",
      "expect rz #Fire == 45",
      "expect ry #Fire == 30",
      "tap FxController[1]",
      "tap FxController[1].Hand",
      "drag FxController[1].Fires[1] to FxController[0].Hand",
      "expect field FxController[1].count == 0",
      "expect count tag:Fire == 2",
      "expect count FxController[1].Fires",
      "expect has #Sfx FxAudio",
      "expect has FxController.Hand FxAudio == false",
  };
  // A new errors vector per line keeps an earlier message out of the report, and EXPECT lets the
  // loop go on, so one run shows the failing lines together.
  for (const char* line : lines) {
    std::vector<std::string> errors;
    EXPECT_TRUE(parse(line, errors)) << line << "\n  " << (errors.empty() ? "" : errors.front());
  }
}

TEST(ScriptParserTest, CommandsCarryTheirPartsAndDefaults) {
  std::vector<std::string> errors;
  auto script = parse(
      "drag #Hand to tag:Fire[1] # hose\n"
      "until field FxController.mode == \"Busy\"\n"
      "while active #Fire max 3\n"
      "  while scene == \"Fixture\"\n"
      "    tap @1,2\n"
      "  end\n"
      "  frames 2\n"
      "end\n"
      "pref Volume 0\n",
      errors);
  // ASSERT stops the test here on a failed parse, since the lines below dereference script.
  ASSERT_TRUE(script) << errors.front();
  ASSERT_EQ(script->commands.size(), 4u);

  const Command& drag = script->commands[0];
  EXPECT_EQ(drag.line, 1);
  const auto& d = std::get<cmd::Drag>(drag.op);
  EXPECT_EQ(d.target.kind, Target::Kind::Name);
  EXPECT_EQ(d.target.name, "Hand");
  EXPECT_EQ(d.to.kind, Target::Kind::Tag);
  EXPECT_EQ(d.to.index, 1);
  EXPECT_FALSE(d.by);
  // No over was given, so the default applies: 0.3 seconds, which is 18 frames at 1/60 s in the
  // pointer tests.
  EXPECT_DOUBLE_EQ(d.over, 0.3);

  const auto& u = std::get<cmd::Until>(script->commands[1].op);
  EXPECT_DOUBLE_EQ(u.timeout, 60);
  EXPECT_EQ(u.expr.op, CompareOp::Eq);
  // The enum value stays as text; the parser does not turn it into Mode::Busy.
  EXPECT_EQ(u.expr.literal.text, "Busy");

  const auto& w = std::get<cmd::While>(script->commands[2].op);
  EXPECT_EQ(w.max, 3);
  // The inner while and frames 2: an end closes its block and leaves no command.
  ASSERT_EQ(w.body.size(), 2u);
  const auto& inner = std::get<cmd::While>(w.body[0].op);
  EXPECT_EQ(inner.max, 100);
  ASSERT_EQ(inner.body.size(), 1u);
  // A nested command keeps its line in the whole script, 5, not its place in the body.
  EXPECT_EQ(inner.body[0].line, 5);
  EXPECT_FLOAT_EQ(std::get<cmd::Tap>(inner.body[0].op).target.point.y, 2);

  // A pref of 0 is still a number, so number holds 0 and text is unset.
  const auto& p = std::get<cmd::Pref>(script->commands[3].op);
  EXPECT_EQ(p.value.number, 0);
  EXPECT_FALSE(p.value.text);
}

TEST(ScriptParserTest, MalformedLinesNameFileAndLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"jump 3", "s.script:1: unknown command jump"},
      {"wait\n", "s.script:1: missing seconds"},
      {"wait -1", "s.script:1: expected seconds (at most 3600), got -1"},
      {"wait 1e9", "s.script:1: expected seconds (at most 3600), got 1e9"},
      {"\nframes 1.5", "s.script:2: expected a whole number (at most 1000000), got 1.5"},
      {"frames 5000000", "s.script:1: expected a whole number (at most 1000000), got 5000000"},
      {"until scene timeout 0", "s.script:1: expected seconds (at most 3600), got 0"},
      {"tap", "s.script:1: missing target"},
      {"tap Hand:Fire", "s.script:1: unknown target Hand:Fire"},
      {"tap #", "s.script:1: missing target"},
      {"tap #Fire[x]", "s.script:1: bad index in #Fire[x]"},
      {"tap @10", "s.script:1: expected a screen point @x,y, got @10"},
      {"tap NoSuchClass", "s.script:1: unknown class NoSuchClass"},
      {"tap FxController.nothing", "s.script:1: FxController has no field nothing"},
      {"tap FxController.count", "s.script:1: FxController.count holds no scene object"},
      {"tap FxController.Hand[1]", "s.script:1: FxController.Hand is not a list"},
      {"tap #Hand #Fire", "s.script:1: unexpected #Fire"},
      {"expect lx @1,2", "s.script:1: a screen point names no object: @1,2"},
      {"drag #Hand #Fire", "s.script:1: expected to after the dragged target"},
      {"move #Hand by", "s.script:1: missing target after by"},
      {"call FxController.Fly", "s.script:1: FxController has no method Fly"},
      {"call FxController.Bump 2", "s.script:1: FxController.Bump takes no argument"},
      {"call FxController.Add two", "s.script:1: expected an integer, got two"},
      {"call Bump", "s.script:1: expected Class.member, got Bump"},
      {"pref Volume 0.5", "s.script:1: expected an integer, got 0.5"},
      {"pref Volume", "s.script:1: missing value"},
      {"static GameManager.Nothing 1", "s.script:1: GameManager has no static field Nothing"},
      {"static GameManager.SelectedLevel", "s.script:1: missing value"},
      {"set network", "s.script:1: expected KEY=VALUE, got network"},
      {"app sleep", "s.script:1: expected app background or app foreground, got sleep"},
      {"ad open", "s.script:1: expected ad close, got ad open"},
      {"storm", "s.script:1: missing seconds"},
      {"storm 0", "s.script:1: expected seconds (at most 3600), got 0"},
      {"storm 5 avoid", "s.script:1: missing target after avoid"},
      {"storm 5 #Home", "s.script:1: unexpected #Home"},
      {"shot ../escape", "s.script:1: a shot name is a plain file name"},
      {"shot .hidden", "s.script:1: a shot name is a plain file name"},
      {"expect", "s.script:1: missing query"},
      {"expect speed #Hand", "s.script:1: unknown query speed"},
      {"expect fill #Bar =< 1", "s.script:1: unexpected =<"},
      {"expect fill #Bar ==", "s.script:1: missing literal"},
      {"expect scene == Fixture",
       "s.script:1: expected a literal (number, \"string\", true or false), got Fixture"},
      {"expect active #Hand < true", "s.script:1: true and false compare only with == and !=, not <"},
      {"expect logs \"open", "s.script:1: unterminated string \"open"},
      {"expect field FxController.nothing", "s.script:1: FxController has no field nothing"},
      {"expect static FxController.count", "s.script:1: FxController has no static field count"},
      {"expect banner top", "s.script:1: expected banner first, second or medium, got top"},
      {"expect clip 3x", "s.script:1: expected a sound source, got 3x"},
      {"until scene max 3", "s.script:1: unexpected max"},
      {"while scene timeout 2\nend", "s.script:1: unexpected timeout"},
      {"frames 1\nend", "s.script:2: end without while"},
      {"while scene\n  frames 1\n", "s.script:1: while without end"},
      {"end 3", "s.script:1: unexpected 3"},
      {"tap FxController[x].Hand", "s.script:1: unknown target FxController[x].Hand"},
      {"tap FxController[1].nothing", "s.script:1: FxController has no field nothing"},
      {"tap FxController[1].instance", "s.script:1: FxController.instance is static"},
      {"expect static FxController[1].instance", "s.script:1: FxController.instance is static"},
      {"expect field FxController[].count", "s.script:1: expected Class.member or Class[i].member"},
      {"expect count @1,2", "s.script:1: a screen point names no object: @1,2"},
      {"expect has #Sfx", "s.script:1: missing class"},
      {"expect has #Sfx NoSuchClass", "s.script:1: unknown class NoSuchClass"},
  };
  for (auto& [text, expected] : cases) {
    std::vector<std::string> errors;
    EXPECT_FALSE(parse(text, errors)) << text;
    // ASSERT leaves the test at once, because front() on an empty vector is undefined.
    ASSERT_FALSE(errors.empty()) << text;
    EXPECT_TRUE(errors.front().starts_with(expected)) << text << "\n  got: " << errors.front();
  }
}

// A bad line does not stop the parser: later lines are still read and their errors added.
TEST(ScriptParserTest, EveryMalformedLineIsReportedInOrder) {
  std::vector<std::string> errors;
  // A malformed while still pairs with its end, so the end is not reported too.
  auto script = parse("while bogus\nframes 1\nend\nwait\nwhile scene\n", errors);
  EXPECT_FALSE(script);
  // The whole vector is compared, so an extra, missing or reordered message fails.
  EXPECT_EQ(errors,
            (std::vector<std::string>{"s.script:1: unknown query bogus", "s.script:4: missing seconds",
                                      "s.script:5: while without end"}));
}

// A well-formed while inside a malformed one stays open while lines go into a second malformed one
// within it; the bodies must not move under the open while (the sanitizer build reads freed memory).
TEST(ScriptParserTest, WhilesInsideMalformedWhilesKeepTheirPlace) {
  // Lines of the inner malformed while go in while the well-formed one is open, then its own last line.
  std::string text = "while bogus\nwhile scene\nwhile bogus\n";
  for (int i = 0; i < 8; ++i) text += "frames 1\n";
  text += "end\nframes 2\nend\nend\n";
  std::vector<std::string> errors;
  EXPECT_FALSE(parse(text, errors));
  EXPECT_EQ(errors,
            (std::vector<std::string>{"s.script:1: unknown query bogus", "s.script:3: unknown query bogus"}));
}

// With 40 blocks opened, the 8 beyond the limit of 32 give an error each but still count as open
// for pairing. If they were dropped, 8 ends would be left over and reported too.
TEST(ScriptParserTest, WhileBlocksNestOnlySoDeep) {
  std::string deep;
  for (int i = 0; i < 40; ++i) deep += "while scene\n";
  for (int i = 0; i < 40; ++i) deep += "end\n";
  std::vector<std::string> errors;
  EXPECT_FALSE(parse(deep, errors));
  ASSERT_EQ(errors.size(), 8u) << errors.front();  // lines 33 to 40; every end still pairs
  EXPECT_EQ(errors.front(), "s.script:33: while blocks nest deeper than 32");
}

// A file that cannot be read is reported by its path with no line number, as no line was reached.
TEST(ScriptParserTest, MissingFileIsReported) {
  std::vector<std::string> errors;
  EXPECT_FALSE(ScriptParser::parseFile("/nonexistent/x.script", errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors.front(), "/nonexistent/x.script: cannot read the script");
}
