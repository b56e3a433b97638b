#include <gtest/gtest.h>

#include <string>

#include "ads/Notification.h"

namespace {
struct Listener {
  std::string* calls;
  char mark;
  void first() { *calls += mark; }
  void second() { *calls += static_cast<char>(mark - 'a' + 'A'); }
};
}  // namespace

TEST(Notification, ListsTwiceRemovesOneEqualListingAndRaisesInOrder) {
  std::string calls;
  Listener a{&calls, 'a'}, b{&calls, 'b'};
  Notification<Listener> n;
  n.raise();  // empty: nothing happens
  n.subscribe(&a, &Listener::first);
  n.subscribe(&b, &Listener::first);
  n.subscribe(&a, &Listener::first);
  n.subscribe(&a, &Listener::second);
  n.raise();
  EXPECT_EQ(calls, "abaA");

  calls.clear();
  n.unsubscribe(&a, &Listener::first);  // the first equal listing goes, the second stays
  n.raise();
  EXPECT_EQ(calls, "baA");

  calls.clear();
  n.unsubscribe(&b, &Listener::second);  // same object, other operation: not equal, nothing removed
  n.unsubscribe(&a, &Listener::first);
  n.unsubscribe(&a, &Listener::first);  // none left: nothing happens
  EXPECT_EQ(n.count(), 2);
  n.raise();
  EXPECT_EQ(calls, "bA");
}
