#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

/// Pointers kept in the order they joined, each at most once; adding, removing and
/// asking are constant time, so systems with thousands of members stay linear.
template <class T>
class OrderedSet {
 public:
  /// False when item is already a member.
  bool add(T* item) {
    if (!m_index.emplace(item, m_order.size()).second) return false;
    m_order.push_back(item);
    return true;
  }
  void remove(T* item) {
    auto it = m_index.find(item);
    if (it == m_index.end()) return;
    m_order[it->second] = nullptr;  // the gap closes once gaps outnumber members
    m_index.erase(it);
    if (m_order.size() > 2 * m_index.size() + 16) compact();
  }
  bool contains(T* item) const { return m_index.count(item) > 0; }
  size_t size() const { return m_index.size(); }
  bool empty() const { return m_index.empty(); }
  /// The members in joining order, as a copy that stays valid while members come and go.
  std::vector<T*> snapshot() const {
    std::vector<T*> out;
    out.reserve(m_index.size());
    for (T* item : m_order)
      if (item) out.push_back(item);
    return out;
  }

 private:
  void compact() {
    m_order = snapshot();
    for (size_t i = 0; i < m_order.size(); ++i) m_index[m_order[i]] = i;
  }

  std::vector<T*> m_order;  // nullptr where a member left
  std::unordered_map<T*, size_t> m_index;
};

}  // namespace engine
