#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "async/AsyncCallbackQueue.h"
#include "async/AsyncResult.h"
#include "async/AsyncStream.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

class AsyncCallbackQueueTest : public test::EngineTest {
 protected:
  // A call that records the frame it started in and hands out a result the test completes.
  AsyncCallbackQueue<int>::Call Pending(std::shared_ptr<AsyncResult<int>>& result) {
    return [this, &result] {
      started.push_back(Time::frameCount());
      result = std::make_shared<AsyncResult<int>>();
      return result;
    };
  }
  static int Sum(const int& a, const int& b) { return a + b; }

  std::vector<int> started;
  AsyncCallbackQueue<int> queue;
};

TEST_F(AsyncCallbackQueueTest, CallsRunOneAfterAnotherAFrameApartAndTheirResultsAreFolded) {
  for (const bool withEvaluator : {true, false}) {
    SCOPED_TRACE(withEvaluator);
    AsyncCallbackQueue<int> q;
    std::shared_ptr<AsyncResult<int>> a, b;
    started.clear();
    q.Enqueue(Pending(a));
    ASSERT_EQ(started.size(), 1u) << "an idle queue starts the call inside Enqueue";
    q.Enqueue(Pending(b));
    auto folded = q.OnComplete(withEvaluator ? AsyncCallbackQueue<int>::Evaluator(Sum) : nullptr);
    Step(3);
    EXPECT_EQ(started.size(), 1u) << "b waits for a's result";
    a->Complete(2);
    const int aFrame = Time::frameCount();
    Step();
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1], aFrame + 1);
    b->Complete(3);
    const int bFrame = Time::frameCount();
    EXPECT_FALSE(folded->IsCompleted());
    Step();
    EXPECT_TRUE(folded->IsCompleted());
    EXPECT_EQ(Time::frameCount(), bFrame + 1);
    EXPECT_EQ(folded->Result(), withEvaluator ? 5 : 3);
    EXPECT_FALSE(q.queueEvaluating());
  }
}

TEST_F(AsyncCallbackQueueTest, AlreadyCompletedResultsStillLeaveAFrameBetweenCalls) {
  queue.Enqueue([this] {
    started.push_back(Time::frameCount());
    return AsyncResult<int>::AlreadyCompleted(1);
  });
  queue.Enqueue([this] {
    started.push_back(Time::frameCount());
    return AsyncResult<int>::AlreadyCompleted(2);
  });
  Step(2);
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[1], started[0] + 1);
}

TEST_F(AsyncCallbackQueueTest, AnIdleQueueCompletesInTheNextFrameWithItsValue) {
  auto result = queue.OnComplete(Sum);
  EXPECT_FALSE(result->IsCompleted());
  Step();
  EXPECT_TRUE(result->IsCompleted());
  EXPECT_EQ(result->Result(), 0);
}

TEST_F(AsyncCallbackQueueTest, ClearDropsWaitingCallsAndCancelsTheHandedOutResult) {
  std::shared_ptr<AsyncResult<int>> a, b;
  queue.Enqueue(Pending(a));
  queue.Enqueue(Pending(b));
  auto folded = queue.OnComplete(Sum);
  int told = 0;
  folded->OnComplete([&](const int&) { ++told; });
  queue.Clear();
  a->Complete(7);
  Step(2);
  EXPECT_EQ(started.size(), 1u) << "b was dropped";
  EXPECT_EQ(queue.lastResult(), 7) << "the running call's result is still folded";
  EXPECT_TRUE(folded->IsCompleted());
  EXPECT_TRUE(folded->Cancelled());
  EXPECT_EQ(told, 0);
}

TEST_F(AsyncCallbackQueueTest, OnlyTheLastHandedOutResultCompletes) {
  std::shared_ptr<AsyncResult<int>> a;
  queue.Enqueue(Pending(a));
  auto first = queue.OnComplete(Sum);
  auto second = queue.OnComplete(Sum);
  a->Complete(4);
  Step(2);
  EXPECT_FALSE(first->IsCompleted());
  EXPECT_TRUE(second->IsCompleted());
  EXPECT_EQ(second->Result(), 4);
}

TEST_F(AsyncCallbackQueueTest, ACallThatEndsInAnErrorStopsTheQueueForGood) {
  std::shared_ptr<AsyncResult<int>> a, b;
  queue.Enqueue(Pending(a));
  queue.Enqueue(Pending(b));
  auto folded = queue.OnComplete(Sum);
  a->Error(std::make_exception_ptr(std::runtime_error("no")));
  Step(5);
  EXPECT_EQ(started.size(), 1u);
  EXPECT_TRUE(queue.queueEvaluating());
  EXPECT_FALSE(folded->IsCompleted());
}

TEST(AsyncStreamTest, PushesReachEverySubscriberInOrderUntilCancelled) {
  AsyncStream<std::string> stream;
  std::vector<std::string> heard;
  int counts = 0;
  int completions = 0;
  stream.OnResult.Add([&](const std::string& s) { heard.push_back("1:" + s); });
  stream.OnResult.Add([&](const std::string& s) { heard.push_back("2:" + s); });
  stream.OnResultsCount.Add([&](int32_t n) { counts += n; });
  stream.Completed.Add([&] { ++completions; });
  stream.SetResultsCount(2);
  stream.Push("a");
  stream.Push("b");
  EXPECT_EQ(heard, (std::vector<std::string>{"1:a", "2:a", "1:b", "2:b"}));
  EXPECT_EQ(stream.ResultsCount(), 2);
  stream.Cancel();
  stream.Push("c");
  stream.SetResultsCount(3);
  stream.Complete();
  EXPECT_EQ(heard.size(), 4u);
  EXPECT_EQ(counts, 5) << "the count still reaches its subscribers";
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(stream.Cancelled());
  EXPECT_TRUE(stream.IsCompleted());
}

}  // namespace
}  // namespace lm
