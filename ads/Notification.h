#pragma once

#include <algorithm>
#include <vector>

/// A list of no-argument callbacks, each an operation on an object. Subscribing
/// twice lists a callback twice; unsubscribing removes one equal listing (the
/// same operation on the same object), if any; raising calls every listing in
/// the order of subscription, over a copy, so callbacks may subscribe or unsubscribe.
template <class T>
class Notification {
 public:
  using Operation = void (T::*)();

  void subscribe(T* object, Operation operation) { m_listed.push_back({object, operation}); }
  void unsubscribe(T* object, Operation operation) {
    auto it = std::find(m_listed.begin(), m_listed.end(), Listing{object, operation});
    if (it != m_listed.end()) m_listed.erase(it);
  }
  /// Removes every listing of the object (it is going away).
  void unsubscribeAll(const T* object) {
    std::erase_if(m_listed, [object](const Listing& l) { return l.object == object; });
  }
  /// Calls every listing in the order of subscription.
  void raise() const {
    auto listed = m_listed;
    for (const Listing& l : listed) (l.object->*l.operation)();
  }
  /// The number of listings (the driver reads it).
  int count() const { return static_cast<int>(m_listed.size()); }
  void clear() { m_listed.clear(); }

 private:
  struct Listing {
    T* object;
    Operation operation;
    bool operator==(const Listing&) const = default;
  };
  std::vector<Listing> m_listed;
};
