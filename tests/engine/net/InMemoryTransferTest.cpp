#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/WebOperation.h"
#include "engine/net/WebRequestSystem.h"
#include "support/EngineTest.h"
#include "support/LoopbackHttpServer.h"

namespace lm {
namespace {

using namespace std::chrono_literals;

constexpr const char* kBase = "http://in-memory.invalid";

// A server inside the process for kBase: it records what it was asked and answers by path.
class InMemoryTransferTest : public test::EngineTest {
 protected:
  InMemoryTransferTest() {
    web().ServeInMemory(kBase, [this](const WebRequest& request) {
      asked.push_back(request);
      const std::string path = request.url.substr(std::string(kBase).size());
      InMemoryAnswer answer;
      if (path.rfind("/echo", 0) == 0) {
        answer.body = request.url + "|" + request.body;
        for (const auto& [name, value] : request.headers)
          answer.body += "|" + name + "=" + value;
      } else if (path == "/missing") {
        answer.status = 404;
        answer.body = "Account_Not_Found";
      } else if (path == "/teapot") {
        answer.status = 418;
      } else if (path == "/cut") {
        answer.headers = {{"content-length", "1000"}};
        answer.body = R"({"code":200,"data":)";
      } else if (path == "/whole") {
        answer.headers = {{"Content-Length", "2"}};
        answer.body = "{}";
      } else if (path == "/huge") {
        answer.body = std::string(InMemoryTransfer::kMaxBodyBytes + 1, 'x');
      } else if (path == "/slow") {
        std::this_thread::sleep_for(60ms);
        answer.body = "late";
      } else if (path == "/throws") {
        throw std::runtime_error("broken route");
      }
      return answer;
    });
  }

  static WebRequestSystem& web() { return WebRequestSystem::Current(); }

  // Sends and steps one frame: every in-memory answer is in by then.
  WebResponse Exchange(WebRequest request) {
    std::optional<WebResponse> answer;
    auto op = WebOperation::Send(std::move(request), [&](const WebResponse& r) { answer = r; });
    Step();
    EXPECT_TRUE(answer.has_value());
    return answer.value_or(WebResponse{});
  }

  std::vector<WebRequest> asked;
};

TEST_F(InMemoryTransferTest, ARequestReachesTheHandlerWholeAndIsAnsweredAtTheNextFrame) {
  std::optional<WebResponse> answer;
  std::shared_ptr<WebOperation> next;
  WebRequest post =
      WebRequest::Post(std::string(kBase) + "/echo?code=KEY", "{\"a\":1}", "application/json");
  post.headers.emplace_back("X-Authorization", "ticket");
  auto op = WebOperation::Send(post, [&](const WebResponse& r) {
    answer = r;
    // Sent from an answer's callback: it waits for the frame after.
    next = WebOperation::Send(WebRequest::Get(std::string(kBase) + "/echo"));
  });
  EXPECT_TRUE(asked.empty()) << "never inside Send";
  EXPECT_EQ(web().inFlight(), 1u);
  Step();
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(answer->responseCode, 200);
  EXPECT_TRUE(answer->succeeded()) << answer->error;
  EXPECT_EQ(answer->text, std::string(kBase) +
                              "/echo?code=KEY|{\"a\":1}|Content-Type=application/json|"
                              "X-Authorization=ticket");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].method, WebRequest::Method::Post);
  EXPECT_EQ(web().inFlight(), 1u);
  Step();
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_TRUE(next->isDone());
  EXPECT_EQ(web().inFlight(), 0u);
}

TEST_F(InMemoryTransferTest, FailuresReadAsANetworkTransfersWould) {
  WebRequest slow = WebRequest::Get(std::string(kBase) + "/slow");
  slow.timeoutSeconds = 0.02;
  WebRequest slowButInTime = slow;
  slowButInTime.timeoutSeconds = 5.0;
  const struct {
    WebRequest request;
    long status;
    WebFailure failure;
    const char* error;  // empty: it succeeded
    const char* text;
  } cases[] = {
      {WebRequest::Get(std::string(kBase) + "/missing"), 404, WebFailure::HttpStatus,
       "HTTP 404 Not Found", "Account_Not_Found"},
      {WebRequest::Get(std::string(kBase) + "/teapot"), 418, WebFailure::HttpStatus, "HTTP 418",
       ""},
      {WebRequest::Get(std::string(kBase) + "/cut"), 200, WebFailure::Truncated, "partial",
       R"({"code":200,"data":)"},
      {WebRequest::Get(std::string(kBase) + "/whole"), 200, WebFailure::None, "", "{}"},
      {WebRequest::Get(std::string(kBase) + "/huge"), 200, WebFailure::TooLarge, "larger than", ""},
      {slow, 0, WebFailure::TimedOut, "Timeout was reached after 20 ms", ""},
      {slowButInTime, 200, WebFailure::None, "", "late"},
      {WebRequest::Get(std::string(kBase) + "/throws"), 0, WebFailure::NoAnswer, "broken route",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request.url);
    const WebResponse r = Exchange(c.request);
    EXPECT_EQ(r.responseCode, c.status);
    EXPECT_EQ(r.failure, c.failure);
    EXPECT_EQ(r.text, c.text);
    if (*c.error == '\0') {
      EXPECT_TRUE(r.succeeded()) << r.error;
    } else {
      EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
  }
}

TEST_F(InMemoryTransferTest, OnlyTheBaseAndItsPathsAreServedAndATakenBackServerIsUnreachable) {
  for (const std::string& url : {std::string(kBase), std::string(kBase) + "?q=1"}) {
    SCOPED_TRACE(url);
    EXPECT_TRUE(Exchange(WebRequest::Get(url)).succeeded());
  }
  EXPECT_EQ(asked.size(), 2u);

  // A longer host name is another host: it goes to the network, which has no such name.
  std::optional<WebResponse> other;
  WebRequest longer = WebRequest::Get("http://in-memory.invalidx/echo");
  longer.timeoutSeconds = 2.0;
  auto op = WebOperation::Send(longer, [&](const WebResponse& r) { other = r; });
  ASSERT_TRUE(test::StepUntilReal(driver(), [&] { return other.has_value(); }));
  EXPECT_FALSE(other->succeeded());
  EXPECT_EQ(asked.size(), 2u);

  auto pending = WebOperation::Send(WebRequest::Get(std::string(kBase) + "/echo"));
  web().StopServingInMemory(kBase);
  Step();
  ASSERT_TRUE(pending->isDone());
  EXPECT_EQ(pending->response().responseCode, 0);
  EXPECT_EQ(pending->response().failure, WebFailure::NoAnswer);
  EXPECT_NE(pending->response().error.find("could not be reached"), std::string::npos);
  EXPECT_EQ(asked.size(), 2u);
}

TEST_F(InMemoryTransferTest, ADroppedAbortedOrQuitRequestIsNeverAskedNorCalledBack) {
  int answers = 0;
  const auto count = [&](const WebResponse&) { ++answers; };
  const std::string url = std::string(kBase) + "/echo";
  WebOperation::Send(WebRequest::Get(url), count);  // dropped at once
  auto aborted = WebOperation::Send(WebRequest::Get(url), count);
  aborted->Abort();
  EXPECT_EQ(web().inFlight(), 0u);
  Step();
  EXPECT_TRUE(asked.empty());

  auto atQuit = WebOperation::Send(WebRequest::Get(url), count);
  driver_.reset();
  engine_.reset();
  EXPECT_TRUE(atQuit->isAborted());
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(answers, 0);
}

}  // namespace
}  // namespace lm
