#pragma once

#include <optional>
#include <string>

namespace engine {

/// How an expression compares a query's answer with its literal.
enum class CompareOp { Truthy, Eq, Ne, Lt, Le, Gt, Ge };

/// A query's answer or a literal of a driver script. Some answers can be read
/// both as a number and as a string (an enumeration, a saved pref); the
/// comparison picks the reading that matches the literal.
struct Value {
  std::optional<double> number;
  std::optional<std::string> text;
  std::optional<bool> flag;

  static Value ofNumber(double n) { return {n, std::nullopt, std::nullopt}; }
  static Value ofText(std::string s) { return {std::nullopt, std::move(s), std::nullopt}; }
  static Value ofFlag(bool b) { return {std::nullopt, std::nullopt, b}; }
  static Value ofNumberAndText(double n, std::string s) { return {n, std::move(s), std::nullopt}; }

  /// A query alone holds when it is true, a non-zero number or a non-empty string.
  bool truthy() const;
  /// The value as a script would write it (strings quoted), read as the literal's kind when given.
  std::string describe(const Value* like = nullptr) const;

  /// Numbers are equal within a small tolerance (tweens land a hair off);
  /// a mismatch of kinds never holds.
  static bool compare(const Value& actual, CompareOp op, const Value& literal);
  static const char* opText(CompareOp op);
};

}  // namespace engine
