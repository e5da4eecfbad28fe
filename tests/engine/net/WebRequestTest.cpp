#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/net/WebOperation.h"
#include "engine/net/WebRequestSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "support/EngineTest.h"
#include "support/LoopbackHttpServer.h"

namespace lm {
namespace {

using localbackend::HttpRequest;
using localbackend::HttpResponse;
using namespace std::chrono_literals;

class WebRequestTest : public test::EngineTest {
 protected:
  void SetUp() override {
    if (!test::CanServe()) GTEST_SKIP() << test::kCannotServe;
    server_.routes().Get("/hello", [](const HttpRequest& req, HttpResponse& res) {
      res.SetContent("hello " + req.Header("X-Name"), "text/plain");
    });
    server_.routes().Post("/echo", [](const HttpRequest& req, HttpResponse& res) {
      res.SetContent(req.Header("Content-Type") + "|" + req.body, "text/plain");
    });
    server_.routes().Get("/missing", [](const HttpRequest&, HttpResponse& res) {
      res.status = 404;
      res.SetContent("Account_Not_Found", "text/plain");
    });
    server_.routes().Get("/broken",
                         [](const HttpRequest&, HttpResponse& res) { res.status = 500; });
    server_.routes().Get("/slow", [this](const HttpRequest&, HttpResponse& res) {
      for (int i = 0; i < 100 && !stopping_; ++i)
        std::this_thread::sleep_for(20ms);
      res.SetContent("late", "text/plain");
    });
    server_.routes().Get("/cut", [](const HttpRequest&, HttpResponse& res) {
      res.SetContent(R"({"whole":)", "application/json");
      res.announcedLength = 1000;
    });
    server_.routes().Get("/huge", [](const HttpRequest&, HttpResponse& res) {
      res.SetContent(std::string(9u << 20, 'x'), "text/plain");
    });
    server_.Start();
  }
  // The client's connections close with the engine, so the server need not wait them out.
  ~WebRequestTest() override {
    stopping_ = true;
    driver_.reset();
    engine_.reset();
  }

  // Sends and steps frames until the answer is in.
  WebResponse Exchange(WebRequest request) {
    std::optional<WebResponse> answer;
    auto op = WebOperation::Send(std::move(request), [&](const WebResponse& r) { answer = r; });
    EXPECT_TRUE(test::StepUntilReal(driver(), [&] { return answer.has_value(); }));
    return answer.value_or(WebResponse{});
  }

  std::atomic<bool> stopping_{false};
  test::LoopbackHttpServer server_;
};

TEST_F(WebRequestTest, GetAndPostCarryTheirHeadersAndBodyAndAnswerOnALaterFrame) {
  bool called = false;
  WebRequest get = WebRequest::Get(server_.Url("/hello"));
  get.headers.emplace_back("X-Name", "Ada");
  auto op = WebOperation::Send(get, [&](const WebResponse&) { called = true; });
  EXPECT_FALSE(called);  // never inside Send
  ASSERT_TRUE(test::StepUntilReal(driver(), [&] { return called; }));
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(op->keepWaiting());
  EXPECT_EQ(op->response().responseCode, 200);
  EXPECT_EQ(op->response().text, "hello Ada");
  EXPECT_TRUE(op->response().succeeded());

  const WebResponse posted =
      Exchange(WebRequest::Post(server_.Url("/echo"), R"({"a":1})", "application/json"));
  EXPECT_EQ(posted.text, R"(application/json|{"a":1})");
}

TEST_F(WebRequestTest, FailuresSayWhatWentWrongAndKeepTheBody) {
  WebRequest slow = WebRequest::Get(server_.Url("/slow"));
  slow.timeoutSeconds = 0.3;
  const struct {
    WebRequest request;
    long status;
    WebFailure failure;
    const char* errorPart;
    const char* text;
  } cases[] = {
      {WebRequest::Get(server_.Url("/missing")), 404, WebFailure::HttpStatus, "HTTP 404 Not Found",
       "Account_Not_Found"},
      {WebRequest::Get(server_.Url("/broken")), 500, WebFailure::HttpStatus, "HTTP 500", ""},
      {slow, 0, WebFailure::TimedOut, "Timed out", ""},
      {WebRequest::Get("http://127.0.0.1:1/closed"), 0, WebFailure::NoAnswer, "connect", ""},
      {WebRequest::Get(server_.Url("/cut")), 200, WebFailure::Truncated, "truncated", ""},
      {WebRequest::Get(server_.Url("/huge")), 200, WebFailure::TooLarge, "larger than", ""},
      {WebRequest::Get("ftp://127.0.0.1/file"), 0, WebFailure::NoAnswer, "ftp", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request.url);
    const WebResponse r = Exchange(c.request);
    EXPECT_EQ(r.responseCode, c.status);
    EXPECT_EQ(r.failure, c.failure);
    EXPECT_EQ(r.transportFailed(), c.failure != WebFailure::HttpStatus);
    EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
    if (c.status != 200) {
      EXPECT_EQ(r.text, c.text);
    }
  }
}

TEST_F(WebRequestTest, AnErrorTextNeverRepeatsTheAddressQuery) {
  const WebResponse r = Exchange(WebRequest::Get("http://127.0.0.1:1/api?code=SECRET-KEY"));
  EXPECT_FALSE(r.succeeded());
  EXPECT_EQ(r.error.find("SECRET-KEY"), std::string::npos) << r.error;
}

TEST_F(WebRequestTest, CertificatesAreVerified) {
  test::LoopbackHttpServer tls(true);
  tls.routes().Get("/hello", [](const HttpRequest&, HttpResponse& res) {
    res.SetContent("should not be read", "text/plain");
  });
  tls.Start();
  const WebResponse r = Exchange(WebRequest::Get(tls.Url("/hello")));
  EXPECT_EQ(r.responseCode, 0);
  EXPECT_NE(r.error.find("certificate"), std::string::npos) << r.error;
  EXPECT_TRUE(r.text.empty());
}

// The owner of a request is a component that a frame later is gone.
class Asker : public Component {
  LM_COMPONENT(Asker, Component)

 public:
  std::shared_ptr<WebOperation> op;
  int* answers = nullptr;
};

TEST_F(WebRequestTest, ADroppedOrAbortedRequestIsCancelledAndNeverCallsBack) {
  int answers = 0;
  auto* asker = CreateGameObject("Asker")->AddComponent<Asker>();
  asker->answers = &answers;
  asker->op = WebOperation::Send(WebRequest::Get(server_.Url("/slow")),
                                 [asker](const WebResponse&) { ++*asker->answers; });
  auto aborted = WebOperation::Send(WebRequest::Get(server_.Url("/hello")),
                                    [&](const WebResponse&) { ++answers; });
  aborted->Abort();
  EXPECT_FALSE(aborted->keepWaiting());
  EXPECT_EQ(WebRequestSystem::Current().inFlight(), 1u);
  Destroy(&asker->gameObject());
  Step();
  EXPECT_EQ(WebRequestSystem::Current().inFlight(), 0u);
  auto probe = WebOperation::Send(WebRequest::Get(server_.Url("/hello")));
  ASSERT_TRUE(test::StepUntilReal(driver(), [&] { return probe->isDone(); }));
  EXPECT_EQ(answers, 0);
}

TEST_F(WebRequestTest, QuittingWithRequestsInFlightCancelsThem) {
  int answers = 0;
  auto op = WebOperation::Send(WebRequest::Get(server_.Url("/slow")),
                               [&](const WebResponse&) { ++answers; });
  Step();
  driver_.reset();
  engine_.reset();
  EXPECT_TRUE(op->isAborted());
  EXPECT_FALSE(op->keepWaiting());
  EXPECT_EQ(answers, 0);
}

// Without a server, so in every build: an address that can't be asked (of another protocol, a
// bare path that a page would send to its own server, a closed port or, under node, any) fails
// on a later frame, with the address's query kept out of the error.
class WebRequestRefusedTest : public test::EngineTest {};

TEST_F(WebRequestRefusedTest, AnAddressThatCannotBeAskedFailsOnALaterFrameWithoutItsQuery) {
  for (const char* url : {"ftp://127.0.0.1/file?code=SECRET-KEY", "/Client/Login?code=SECRET-KEY",
                          "http://127.0.0.1:1/closed?code=SECRET-KEY"}) {
    SCOPED_TRACE(url);
    std::optional<WebResponse> answer;
    auto op = WebOperation::Send(WebRequest::Get(url), [&](const WebResponse& r) { answer = r; });
    EXPECT_FALSE(answer.has_value());
    ASSERT_TRUE(test::StepUntilReal(driver(), [&] { return answer.has_value(); }));
    EXPECT_FALSE(answer->succeeded());
    EXPECT_EQ(answer->responseCode, 0);
    EXPECT_FALSE(answer->error.empty());
    EXPECT_EQ(answer->error.find("SECRET-KEY"), std::string::npos) << answer->error;
  }
}

}  // namespace
}  // namespace lm
