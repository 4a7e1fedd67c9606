// Multicast events: order, and handlers added or removed while the event runs.
#include "engine/event.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tw::engine {
namespace {

TEST(Event, HandlersAddedOrRemovedDuringInvoke) {
  Event<int> event;
  std::vector<int> ran;
  HandlerId later = 0, self = 0;
  self = event.Add([&](int v) {
    ran.push_back(v * 10 + 1);
    event.Remove(self);                                    // removing itself while it runs
    event.Remove(later);                                   // a later handler, not yet run
    event.Add([&](int w) { ran.push_back(w * 10 + 4); });  // waits for the next Invoke
  });
  event.Add([&](int v) { ran.push_back(v * 10 + 2); });
  later = event.Add([&](int v) { ran.push_back(v * 10 + 3); });
  event.Invoke(1);
  EXPECT_EQ(ran, (std::vector<int>{11, 12}));
  EXPECT_EQ(event.HandlerCount(), 2u);
  event.Invoke(2);
  EXPECT_EQ(ran, (std::vector<int>{11, 12, 22, 24}));
}

TEST(Event, NestedInvokeAndClearInsideAHandler) {
  Event<> event;
  int outer = 0, inner = 0;
  bool nested = false;
  event.Add([&] {
    ++outer;
    if (!nested) {
      nested = true;
      event.Invoke();  // the nested call sees every handler
      event.Clear();
    }
  });
  event.Add([&] { ++inner; });
  event.Invoke();
  EXPECT_EQ(outer, 2);
  EXPECT_EQ(inner, 1);  // once in the nested call; cleared before the outer call reached it
  EXPECT_FALSE(event.HasHandlers());
  event.Invoke();
  EXPECT_EQ(outer, 2);
}

TEST(Event, RemovingOneOfTwoEqualHandlersRemovesExactlyThatOne) {
  Event<> event;
  int calls = 0;
  auto count = [&] { ++calls; };
  HandlerId first = event.Add(count);
  event.Add(count);
  event.Remove(first);
  event.Remove(first);  // a second removal changes nothing
  event.Invoke();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace tw::engine
