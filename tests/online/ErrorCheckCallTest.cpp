#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "online/PlayFabAPI.h"
#include "support/EngineTest.h"

namespace lm {

class PlayFabAPITestAccess {
 public:
  template <class T, class... Args>
  static std::shared_ptr<AsyncResult<T>> ErrorCheckCall(Args&&... args) {
    return PlayFabAPI::ErrorCheckCall<T>(std::forward<Args>(args)...);
  }
};

namespace {

constexpr int kThrow = -1;  // the attempt throws instead of answering
constexpr int kOk = 0;
constexpr int kFlagFalse = -2;  // no error, but the caller's own test fails

PlayFabLoginResult Answer(int code) {
  if (code == kOk) return {true, false};
  if (code == kFlagFalse) return {false, false};
  BackendError e;
  e.code = code;
  e.name = "Error" + std::to_string(code);
  e.message = "failed";
  return PlayFabLoginResult(e);
}

struct Case {
  const char* name;
  std::vector<int> answers;  // one per attempt; the last repeats
  std::vector<int> allowed;
  bool skipRetry;
  int attempts;
  int errorLines;
  bool atOnce;  // completes in the frame of the last answer, else a second later
  int finalCode;
};

class ErrorCheckCallTest : public test::EngineTest {};

TEST_F(ErrorCheckCallTest, RetriesAFrameApartGivesUpASecondLaterAndCompletesOnce) {
  const Case cases[] = {
      {"success", {kOk}, {}, false, 1, 0, true, kOk},
      {"wrong password four times", {1003}, {}, false, 4, 4, false, 1003},
      {"listed code", {1001}, {1001, 1002, 1322}, false, 1, 0, true, 1001},
      {"retries off", {1003}, {}, true, 1, 0, true, 1003},
      {"second retry works", {1003, 1123, kOk}, {}, false, 3, 2, true, kOk},
      {"caller's test fails", {kFlagFalse}, {}, false, 4, 4, false, kOk},
      {"call throws", {kThrow}, {}, false, 1, 0, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.Clear();
    std::vector<int> frames;    // when each attempt started
    std::vector<int> answered;  // when each attempt's answer came
    std::shared_ptr<AsyncResult<PlayFabLoginResult>> pending;
    const auto call = [&] {
      frames.push_back(Time::frameCount());
      if (c.answers[std::min(frames.size(), c.answers.size()) - 1] == kThrow)
        throw InvalidOperationError("A login call is already in progress");
      pending = std::make_shared<AsyncResult<PlayFabLoginResult>>();
      return pending;
    };
    std::optional<std::vector<int>> allowed;
    if (!c.allowed.empty()) allowed = c.allowed;
    auto result = PlayFabAPITestAccess::ErrorCheckCall<PlayFabLoginResult>(
        std::function<std::shared_ptr<AsyncResult<PlayFabLoginResult>>()>(call), allowed,
        c.skipRetry, [](const PlayFabLoginResult& r) { return r.Successful; },
        [](const PlayFabLoginResult&) { return std::string("not signed in"); });
    int completions = 0;
    int completedAt = -1;
    result->Completed.Add([&](const PlayFabLoginResult&) {
      ++completions;
      completedAt = Time::frameCount();
    });
    // Each attempt is answered in the frame after it started.
    for (int i = 0; i < 200; ++i) {
      Step();
      if (pending && !pending->IsCompleted()) {
        answered.push_back(Time::frameCount());
        pending->Complete(Answer(c.answers[std::min(answered.size(), c.answers.size()) - 1]));
      }
    }
    ASSERT_EQ(static_cast<int>(frames.size()), c.attempts);
    for (size_t i = 1; i < frames.size(); ++i)
      EXPECT_EQ(frames[i], answered[i - 1] + 1) << "attempt " << i;
    EXPECT_EQ(log_.Count(LogType::Error, "PlayFab error: "), c.errorLines);
    for (int retry = 1; retry <= 3; ++retry) {
      EXPECT_EQ(
          log_.Count(LogType::Log, "Retrying PlayFab call, retry no. " + std::to_string(retry)),
          retry < c.attempts && c.errorLines > 0 ? 1 : 0);
    }
    EXPECT_EQ(completions, 1);
    const int lastAnswer = answered.empty() ? frames.back() : answered.back();
    if (c.atOnce) {
      EXPECT_EQ(completedAt, lastAnswer);
    } else {
      EXPECT_NEAR(completedAt - lastAnswer, 60, 1) << "a second after the last failure";
    }
    if (c.finalCode == kOk) {
      EXPECT_FALSE(result->Result().Error());
      EXPECT_EQ(result->Result().Successful, c.answers.back() == kOk);
    } else if (c.finalCode > 0) {
      ASSERT_TRUE(result->Result().Error());
      EXPECT_EQ(result->Result().Error()->code, c.finalCode);
    } else {
      EXPECT_EQ(
          log_.Count(LogType::Error, "PlayFab exception: A login call is already in progress"), 1);
      ASSERT_TRUE(result->Result().Error());
      EXPECT_EQ(result->Result().Error()->name, "ClientException");
    }
  }
}

}  // namespace
}  // namespace lm
