#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "async/AsyncResult.h"
#include "async/CompositeYieldInstruction.h"
#include "async/CustomYieldable.h"

namespace lm {
namespace {

using IntResult = AsyncResult<int>;

std::exception_ptr MakeError(const char* what) {
  return std::make_exception_ptr(std::runtime_error(what));
}

TEST(AsyncResultTest, AlreadyCompletedCallsAtOnceAndDoesNotWait) {
  auto r = IntResult::AlreadyCompleted(5);
  EXPECT_TRUE(r->IsCompleted());
  EXPECT_EQ(r->Result(), 5);
  EXPECT_FALSE(r->keepWaiting());
  int seen = 0;
  r->OnComplete([&](const int& v) { seen = v; });
  EXPECT_EQ(seen, 5);
}

TEST(AsyncResultTest, OneShotCallbacksRunOnceInOrderWhileDirectOnesRunEveryTime) {
  IntResult r;
  std::vector<std::string> calls;
  bool completedDuringCallback = true;
  r.OnComplete([&](const int& v) {
     calls.push_back("a" + std::to_string(v));
     completedDuringCallback = r.IsCompleted();
   }).OnComplete([&](const int& v) { calls.push_back("b" + std::to_string(v)); });
  IntResult::ValueCallback direct([&](const int& v) { calls.push_back("d" + std::to_string(v)); });
  r.Completed.Add(direct);
  r.Complete(1);
  EXPECT_FALSE(completedDuringCallback) << "callbacks of the first completion run before it counts";
  r.Complete(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "d1", "d2"}));
  r.Completed.Remove(direct);
  r.Complete(3);
  EXPECT_EQ(calls.size(), 4u);
  EXPECT_EQ(r.Result(), 3);
}

TEST(AsyncResultTest, RemoveTakesTheLastEqualEntryAndACallbackThatAddsOneChangesOnlyLaterCalls) {
  IntResult r;
  std::vector<std::string> calls;
  IntResult::ValueCallback x([&](const int&) { calls.push_back("x"); });
  IntResult::ValueCallback adder([&](const int&) {
    calls.push_back("adder");
    r.Completed.Add(IntResult::ValueCallback([&](const int&) { calls.push_back("late"); }));
  });
  r.Completed.Add(x);
  r.Completed.Add(adder);
  r.Completed.Add(x);
  r.Completed.Remove(x);
  r.Complete(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"x", "adder"}));
  r.Completed.Remove(adder);
  r.Complete(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"x", "adder", "x", "late"}));
}

TEST(AsyncResultTest, ErrorCallsOnlyErrorCallbacksAndEndsTheWait) {
  IntResult r;
  bool completed = false;
  std::string error;
  r.OnComplete([&](const int&) { completed = true; });
  r.Error(MakeError("backend down"));
  EXPECT_FALSE(completed);
  EXPECT_TRUE(r.IsCompleted());
  EXPECT_FALSE(r.keepWaiting());
  r.OnError([&](const std::exception_ptr& e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      error = ex.what();
    }
  });
  EXPECT_EQ(error, "backend down") << "an error callback added afterwards runs at once";
  int late = -1;
  r.OnComplete([&](const int& v) { late = v; });
  EXPECT_EQ(late, 0) << "a completion callback after an error gets the default value";
}

TEST(AsyncResultTest, ErrorCallbackBeforeTheOutcomeIsKeptThroughCompletionAndCancel) {
  IntResult r;
  int errors = 0;
  r.OnError([&](const std::exception_ptr&) { ++errors; });
  r.Cancel();
  r.Complete(4);
  EXPECT_EQ(errors, 0);
  r.Error(MakeError("later"));
  EXPECT_EQ(errors, 1);
  r.Error(MakeError("again"));
  EXPECT_EQ(errors, 1) << "one-shot";
}

TEST(AsyncResultTest, CancelDropsEarlierCallbacksButNotTheWait) {
  IntResult r;
  bool early = false;
  bool late = false;
  r.OnComplete([&](const int&) { early = true; });
  r.Cancel();
  EXPECT_TRUE(r.Cancelled());
  EXPECT_TRUE(r.keepWaiting());
  r.OnComplete([&](const int&) { late = true; });
  r.Complete(7);
  EXPECT_FALSE(early);
  EXPECT_TRUE(late);
  EXPECT_EQ(r.Result(), 7);
  EXPECT_TRUE(r.IsCompleted());
}

TEST(AsyncResultTest, AThrowingCallbackStopsTheNotificationAndLeavesItIncomplete) {
  IntResult r;
  bool second = false;
  r.OnComplete([](const int&) { throw std::runtime_error("callback broke"); });
  r.OnComplete([&](const int&) { second = true; });
  EXPECT_THROW(r.Complete(9), std::runtime_error);
  EXPECT_FALSE(second);
  EXPECT_FALSE(r.IsCompleted());
  EXPECT_EQ(r.Result(), 9);
}

TEST(AsyncResultTest, TaskIsFulfilledByTheNextCompleteOnly) {
  IntResult r;
  auto before = r.Task();
  r.Error(MakeError("ignored by the future"));
  EXPECT_EQ(before.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  r.Complete(3);
  EXPECT_EQ(before.get(), 3);
  auto after = r.Task();
  EXPECT_EQ(after.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  r.Complete(4);
  EXPECT_EQ(after.get(), 4);
}

TEST(AsyncResultTest, CompositeWaitsForEveryNonEmptyElementAndCustomYieldableOnce) {
  auto done = IntResult::AlreadyCompleted(1);
  auto pending = std::make_shared<IntResult>();
  auto array = std::make_shared<CompositeYieldInstruction::Array>();
  *array = {done, nullptr, pending};
  CompositeYieldInstruction composite(array);
  EXPECT_TRUE(composite.keepWaiting());
  pending->Complete(2);
  EXPECT_FALSE(composite.keepWaiting());
  (*array)[0] = std::make_shared<CustomYieldable>();
  EXPECT_TRUE(composite.keepWaiting()) << "the composite sees changes to the shared array";

  CompositeYieldInstruction onlyEmpty(std::make_shared<CompositeYieldInstruction::Array>(2));
  EXPECT_FALSE(onlyEmpty.keepWaiting());

  CustomYieldable custom;
  EXPECT_TRUE(custom.keepWaiting());
  custom.Complete();
  custom.Complete();
  EXPECT_FALSE(custom.keepWaiting());
}

}  // namespace
}  // namespace lm
