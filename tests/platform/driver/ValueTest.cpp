/*
 * Checks how script values compare with literals and how they are written out in messages. A Value
 * can hold a number, a text, both together, a flag or nothing, and the literal's kind decides
 * which part is compared. Each table row goes through Value::compare, with describe naming the row
 * that fails.
 */
#include <gtest/gtest.h>

#include "platform/driver/Value.h"

using namespace engine;

TEST(ValueTest, ComparisonsMatchTheLiteralsKind) {
  struct Case {
    Value actual;
    CompareOp op;
    Value literal;
    bool holds;
  };
  // Holds both parts, so it equals the text "Busy" as well as the number 1.
  const Value enumBusy = Value::ofNumberAndText(1, "Busy");
  // The tolerance applies to ordering too: 0.99995 counts as equal to 1, so Ge holds and Lt does
  // not. Ne is not simply the opposite of Eq: for text "3" against number 3 both are false.
  const Case cases[] = {
      {Value::ofNumber(0.5), CompareOp::Eq, Value::ofNumber(0.5), true},
      {Value::ofNumber(0.99995), CompareOp::Eq, Value::ofNumber(1), true},  // a tween a hair short
      {Value::ofNumber(0.99995), CompareOp::Ge, Value::ofNumber(1), true},
      {Value::ofNumber(0.99995), CompareOp::Lt, Value::ofNumber(1), false},
      {Value::ofNumber(0.9), CompareOp::Lt, Value::ofNumber(1), true},
      {Value::ofNumber(0.9), CompareOp::Eq, Value::ofNumber(1), false},
      {Value::ofNumber(859), CompareOp::Ne, Value::ofNumber(858), true},
      {Value::ofNumber(1e6), CompareOp::Eq, Value::ofNumber(1e6 + 0.5), true},  // relative tolerance
      {Value::ofNumber(3), CompareOp::Gt, Value::ofNumber(2), true},
      {Value::ofNumber(2), CompareOp::Gt, Value::ofNumber(2), false},
      {Value::ofNumber(2), CompareOp::Le, Value::ofNumber(2), true},
      {Value::ofText("Level1"), CompareOp::Eq, Value::ofText("Level1"), true},
      {Value::ofText("Level1"), CompareOp::Eq, Value::ofText("level1"), false},
      {Value::ofText("a"), CompareOp::Lt, Value::ofText("b"), true},
      {Value::ofText("3"), CompareOp::Eq, Value::ofNumber(3), false},  // no coercion
      {Value::ofText("3"), CompareOp::Ne, Value::ofNumber(3), false},  // a kind mismatch never holds
      {Value::ofFlag(true), CompareOp::Eq, Value::ofFlag(true), true},
      {Value::ofFlag(false), CompareOp::Ne, Value::ofFlag(true), true},
      {Value::ofFlag(true), CompareOp::Eq, Value::ofNumber(1), false},
      {enumBusy, CompareOp::Eq, Value::ofText("Busy"), true},
      {enumBusy, CompareOp::Eq, Value::ofNumber(1), true},
      {enumBusy, CompareOp::Eq, Value::ofText("Idle"), false},
      {Value{}, CompareOp::Eq, Value::ofText(""), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Value::compare(c.actual, c.op, c.literal), c.holds)
        << c.actual.describe() << " " << Value::opText(c.op) << " " << c.literal.describe();
}

TEST(ValueTest, AQueryAloneHoldsWhenTrueNonZeroOrNonEmpty) {
  const std::pair<Value, bool> cases[] = {
      {Value::ofFlag(true), true},
      {Value::ofFlag(false), false},
      {Value::ofNumber(2), true},
      {Value::ofNumber(0), false},
      {Value::ofText("x"), true},
      {Value::ofText(""), false},
      {Value{}, false},
  };
  // Truthy judges the value by itself, so an empty Value stands in the literal's place.
  for (auto& [value, holds] : cases)
    EXPECT_EQ(Value::compare(value, CompareOp::Truthy, {}), holds) << value.describe();
}

TEST(ValueTest, DescribeWritesValuesAsAScriptWould) {
  EXPECT_EQ(Value::ofNumber(3).describe(), "3");
  EXPECT_EQ(Value::ofNumber(0.25).describe(), "0.25");
  EXPECT_EQ(Value::ofText("say \"hi\"").describe(), "\"say \\\"hi\\\"\"");
  EXPECT_EQ(Value::ofFlag(false).describe(), "false");
  // Both parts are set, so describe needs a literal to choose between them: next to the number 1
  // it writes 0 and not a pair of quotes.
  Value pref = Value::ofNumberAndText(0, "");
  Value number = Value::ofNumber(1);
  EXPECT_EQ(pref.describe(&number), "0");  // read as the literal's kind
}
