/*
 * Checks that an event calls its handlers in subscription order, that a subscription lasts only as
 * long as its token, and that handlers may change the list during a raise. Handlers append to a
 * list of strings, so one comparison shows both who ran and in what order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace {

using engine::Event;
using engine::Subscription;

TEST(Events, RaiseInSubscriptionOrderAndDroppedTokensUnsubscribe) {
  Event<int> event;
  std::vector<std::string> calls;
  auto a = event.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
  {
    auto b = event.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Raise(1);
  }
  event.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2"}));
  EXPECT_EQ(event.SubscriberCount(), 1u);
}

TEST(Events, ChangesDuringARaiseAreSafe) {
  Event<> event;
  std::vector<std::string> calls;
  std::optional<Subscription> late, victim, self;
  self = event.Subscribe([&] {
    calls.push_back("self");
    // The handler goes on using its captures after this line, so the event must keep a running
    // handler alive even once it is unsubscribed.
    self.reset();  // a handler may drop its own token
    late = event.Subscribe([&] { calls.push_back("late"); });
    victim.reset();  // and one whose turn has not come
  });
  victim = event.Subscribe([&] { calls.push_back("victim"); });
  auto last = event.Subscribe([&] { calls.push_back("last"); });
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "last"})) << "added ones wait for the next raise";
  calls.clear();
  // "late" subscribed after "last", so it runs second.
  event.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"last", "late"}));
}

TEST(Events, TokensOutliveTheirEventAndCopiesStartUnsubscribed) {
  Subscription token;
  {
    Event<> event;
    token = event.Subscribe([] {});
    Subscription copy = token;
    EXPECT_FALSE(copy.active());
  }
  token.Reset();  // the event is gone: nothing to do, nothing to crash
  EXPECT_FALSE(token.active());
}

}  // namespace
