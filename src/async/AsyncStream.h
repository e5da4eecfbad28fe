#pragma once

#include <cstdint>

#include "async/CallbackList.h"

namespace lm {

// A channel of many results: the producer pushes any number of them, may announce how many to
// expect, and finally completes or cancels it; consumers subscribe to each of these. Nothing is
// stored but the flags and the announced count. Main thread only.
template <class T>
class AsyncStream {
 public:
  CallbackList<const T&> OnResult;
  CallbackList<int32_t> OnResultsCount;
  CallbackList<> Completed;

  bool IsCompleted() const { return isCompleted_; }
  bool Cancelled() const { return cancelled_; }
  int32_t ResultsCount() const { return resultsCount_; }

  void Push(const T& _result) { OnResult.Invoke(_result); }
  void SetResultsCount(int32_t _resultsCount) {
    resultsCount_ = _resultsCount;
    OnResultsCount.Invoke(_resultsCount);
  }
  void Complete() {
    Completed.Invoke();
    isCompleted_ = true;
  }
  // Later pushes reach nobody; announcements of the count still do.
  void Cancel() {
    cancelled_ = true;
    Completed.Clear();
    OnResult.Clear();
  }

 private:
  bool isCompleted_ = false;
  bool cancelled_ = false;
  int32_t resultsCount_ = 0;
};

}  // namespace lm
