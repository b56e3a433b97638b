/*
 * Compares and prints script values, each of which may carry several readings at once. compare
 * uses the first reading both sides share, trying number, then text, then flag. describe tries the
 * same order when given the literal, so a failure message shows the reading that was compared.
 */
#include "platform/driver/Value.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

namespace {

bool nearlyEqual(double a, double b) { return std::fabs(a - b) <= 1e-3 + 1e-6 * std::fabs(b); }

// The caller decides equality, which lets numbers use their tolerance. Strict orders exclude it:
// 4.9995 < 5 is false, while <= and >= both hold.
template <class T>
bool ordered(const T& a, CompareOp op, const T& b, bool equal) {
  switch (op) {
    case CompareOp::Eq:
      return equal;
    case CompareOp::Ne:
      return !equal;
    case CompareOp::Lt:
      return !equal && a < b;
    case CompareOp::Le:
      return equal || a < b;
    case CompareOp::Gt:
      return !equal && a > b;
    case CompareOp::Ge:
      return equal || a > b;
    case CompareOp::Truthy:
      break;
  }
  return false;
}

std::string numberText(double n) {
  // Whole numbers skip the stream, which at six digits would print 1234567 as 1.23457e+06; the
  // bound keeps the cast in range.
  if (std::isfinite(n) && n == std::floor(n) && std::fabs(n) < 1e15)
    return std::to_string(static_cast<long long>(n));
  std::ostringstream out;
  out.precision(6);
  out << n;
  return out.str();
}

}  // namespace

bool Value::truthy() const {
  if (flag) return *flag;
  // The number outranks the text, so a zero that also has a name is false.
  if (number) return *number != 0;
  if (text) return !text->empty();
  return false;
}

std::string Value::describe(const Value* like) const {
  if (like) {
    if (like->number && number) return numberText(*number);
    if (like->text && text) return nlohmann::json(*text).dump();
    if (like->flag && flag) return *flag ? "true" : "false";
  }
  if (flag) return *flag ? "true" : "false";
  if (number && text) return nlohmann::json(*text).dump() + " (" + numberText(*number) + ")";
  if (number) return numberText(*number);
  if (text) return nlohmann::json(*text).dump();
  return "nothing";
}

bool Value::compare(const Value& actual, CompareOp op, const Value& literal) {
  if (op == CompareOp::Truthy) return actual.truthy();
  if (literal.number && actual.number)
    return ordered(*actual.number, op, *literal.number, nearlyEqual(*actual.number, *literal.number));
  if (literal.text && actual.text)
    return ordered(*actual.text, op, *literal.text, *actual.text == *literal.text);
  // Flags have no order, so <, > and their like fall through to false.
  if (literal.flag && actual.flag) {
    if (op == CompareOp::Eq) return *actual.flag == *literal.flag;
    if (op == CompareOp::Ne) return *actual.flag != *literal.flag;
  }
  return false;
}

const char* Value::opText(CompareOp op) {
  switch (op) {
    case CompareOp::Eq:
      return "==";
    case CompareOp::Ne:
      return "!=";
    case CompareOp::Lt:
      return "<";
    case CompareOp::Le:
      return "<=";
    case CompareOp::Gt:
      return ">";
    case CompareOp::Ge:
      return ">=";
    case CompareOp::Truthy:
      break;
  }
  return "";
}

}  // namespace engine
