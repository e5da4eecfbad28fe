#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "online/BackendAnswer.h"
#include "online/BackendClient.h"
#include "online/BackendError.h"
#include "online/BackendModels.h"
#include "online/EntityObjectUpdate.h"
#include "support/OnlineTest.h"

namespace lm {
namespace {

using localbackend::Fault;

// What a whole answer's bytes would say, whatever the transfer reports: only a transfer that
// worked, or brought a whole error answer, may be read.
TEST(BackendAnswerTest, AFailedTransferIsNamedByItsKindAndItsBytesAreNeverRead) {
  const std::string whole = R"({"code":200,"status":"OK","data":{"Data":{}}})";
  const struct {
    WebResponse response;
    const char* name;  // none: the data is read
  } cases[] = {
      {{200, WebFailure::None, "", whole}, nullptr},
      {{200, WebFailure::Truncated, "The answer was cut off (truncated): partial", whole},
       "TruncatedAnswer"},
      {{200, WebFailure::TimedOut, "Timed out: after 1000 ms", whole}, "Timeout"},
      {{0, WebFailure::TimedOut, "Timed out: after 1000 ms", ""}, "Timeout"},
      {{200, WebFailure::TooLarge, "The answer is larger than 8388608 bytes", ""},
       "AnswerTooLarge"},
      {{0, WebFailure::NoAnswer, "Couldn't connect to server", ""}, "ConnectionError"},
      {{200, WebFailure::None, "an error of no named kind", whole}, "ConnectionError"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.response.error);
    const BackendAnswer::Outcome outcome = BackendAnswer::Read("/Client/GetTitleData", c.response);
    if (c.name == nullptr) {
      EXPECT_TRUE(std::holds_alternative<Json>(outcome));
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<BackendError>(outcome));
    const BackendError& e = std::get<BackendError>(outcome);
    EXPECT_EQ(e.name, c.name);
    EXPECT_EQ(e.code, BackendErrorCode::ConnectionError);
    EXPECT_NE(e.message.find(c.response.error), std::string::npos) << e.message;
    EXPECT_FALSE(e.IsBackendAnswer());
  }
}

class BackendClientTest : public test::OnlineTest {
 protected:
  BackendClient& client() { return online().client(); }
  BackendClient::Settings ClientSettings() {
    return {backend().titleId(), server().baseUrl(), kTimeoutSeconds};
  }
  void LogIn(BackendClient& c, const std::string& customId) {
    bool done = false;
    c.LoginWithCustomID(
        {customId, true}, [&](const LoginResult&) { done = true; }, nullptr);
    ASSERT_TRUE(Await([&] { return done; }));
  }
  // Runs one call and gives the error it ended in, none when it worked.
  template <class Call>
  std::optional<BackendError> Outcome(Call call) {
    bool done = false;
    std::optional<BackendError> error;
    call([&](const auto&) { done = true; },
         [&](const BackendError& e) {
           done = true;
           error = e;
         });
    EXPECT_FALSE(done) << "never inside the call";
    EXPECT_TRUE(Await([&] { return done; }));
    return error;
  }
};

TEST_F(BackendClientTest, ACallThatNeedsASessionFailsUnsentBeforeAnyLogIn) {
  const struct {
    const char* path;
    std::function<void(BackendClient::ErrorHandler)> call;
  } cases[] = {
      {"/Client/GetTitleData",
       [this](auto onError) {
         client().GetTitleData({{"AppTransferInitiated"}}, nullptr, onError);
       }},
      {"/Client/LinkGooglePlayGamesServicesAccount",
       [this](auto onError) {
         client().LinkGooglePlayGamesServicesAccount({"a code", false}, nullptr, onError);
       }},
      {"/Client/LinkApple",
       [this](auto onError) {
         client().LinkApple({"a token", true}, nullptr, onError);
       }},
      {"/Object/GetObjects",
       [this](auto onError) { client().GetObjects({client().entity()}, nullptr, onError); }},
      {"/Object/SetObjects",
       [this](auto onError) {
         client().SetObjects({client().entity(), {{"customData", Json::object()}}}, nullptr,
                             onError);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    log_.Clear();
    const std::optional<BackendError> e =
        Outcome([&](auto, BackendClient::ErrorHandler onError) { c.call(onError); });
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->name, "NotAuthenticated");
    EXPECT_EQ(e->apiEndpoint, c.path);
    EXPECT_EQ(
        log_.Count(LogType::Error, std::string(c.path) + " was not sent: no player is signed in"),
        1);
    EXPECT_EQ(backend().Calls(c.path), 0);
  }
}

TEST_F(BackendClientTest, ACutOffOrLateAnswerIsAnErrorNamedAsSuchEvenWithAStatus) {
  LogIn(client(), "reader");
  const struct {
    Fault::Kind fault;
    const char* name;
    const char* words;
  } cases[] = {
      {Fault::Kind::Drop, "TruncatedAnswer", "truncated"},
      {Fault::Kind::Hang, "Timeout", "Timed out"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server().InjectFault("/Client/GetTitleData", {c.fault});
    const std::optional<BackendError> e = Outcome([&](auto, BackendClient::ErrorHandler onError) {
      client().GetTitleData({{"AppTransferInitiated"}}, nullptr, onError);
    });
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->name, c.name);
    EXPECT_NE(e->message.find(c.words), std::string::npos) << e->message;
  }
}

// Two writers read the same version; the one that writes second meets the conflict, reads
// again and writes its change over the other's, so both changes survive.
TEST_F(BackendClientTest, TheSecondOfTwoWritersReadsAgainAndBothChangesSurvive) {
  BackendClient other(ClientSettings());
  LogIn(client(), "shared-player");
  LogIn(other, "shared-player");
  ASSERT_EQ(client().entity().Id, other.entity().Id);
  backend().SetEntityObject(client().playFabId(), "customData", {{"levelsMade", 1}});
  // Whichever write comes first waits, so that the other writer has read by then.
  server().InjectFault("/Object/SetObjects", {Fault::Kind::Delay, 300});
  int saved = 0;
  const auto set = [](const char* member) {
    return [member](Json& data) {
      data[member] = true;
      return true;
    };
  };
  const auto count = [&saved](const EntityObjectUpdate::Snapshot&) { ++saved; };
  const auto fail = [](const BackendError& e) { ADD_FAILURE() << e.GenerateErrorReport(); };
  EntityObjectUpdate::Run(client(), client().entity(), "customData", set("first"), std::nullopt,
                          count, fail);
  EntityObjectUpdate::Run(other, other.entity(), "customData", set("second"), std::nullopt, count,
                          fail);
  ASSERT_TRUE(Await([&] { return saved == 2; }));
  EXPECT_EQ(backend().EntityObject(client().playFabId(), "customData").value_or(Json()),
            (Json{{"levelsMade", 1}, {"first", true}, {"second", true}}));
  EXPECT_EQ(backend().Calls("/Object/SetObjects"), 3);
  EXPECT_EQ(
      log_.Count(LogType::Log, "customData changed meanwhile; reading it again (retry 1 of 3)"), 1);
}

}  // namespace
}  // namespace lm
