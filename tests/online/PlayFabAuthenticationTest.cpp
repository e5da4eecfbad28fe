#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "online/PlayFabAPI.h"
#include "online/PlayFabAPI_Authentication.h"
#include "support/OnlineTest.h"

namespace lm {
namespace {

using localbackend::Fault;

class PlayFabAuthenticationTest : public test::OnlineTest {
 protected:
  using OnlineTest::OnlineTest;

  static PlayFabAPI_Authentication& Auth() { return PlayFabAPI::Authentication(); }
  PlayFabLoginResult Finish(const PlayFabAPI_Authentication::LoginResultPtr& result) {
    EXPECT_TRUE(Await([&] { return result->IsCompleted(); }));
    return result->Result();
  }
};

TEST_F(PlayFabAuthenticationTest, AnonymousLogInOnADesktopUsesTheCustomIdOrTheStandaloneOne) {
  const std::string device = SystemInfo::deviceUniqueIdentifier();
  const struct {
    const char* overrideId;
    std::string customId;
  } cases[] = {{"", "Standalone-" + device + "01"},
               {"   \t", "Standalone-" + device + "01"},
               {"tester-7", "tester-7"}};
  std::string standalone;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.customId);
    const PlayFabLoginResult r = Finish(Auth().LoginAnonymous(c.overrideId));
    if (standalone.empty()) standalone = Auth().PlayFabUserId();
    EXPECT_TRUE(r.Successful);
    const std::string account = backend().AccountWith("Custom", c.customId);
    ASSERT_FALSE(account.empty());
    EXPECT_EQ(Auth().PlayFabUserId(), account);
    EXPECT_TRUE(Auth().UserLoggedIn());
  }
  EXPECT_EQ(log_.Count(LogType::Log, "Login success post callback, user id: " + standalone), 2)
      << "a blank override signs in to the standalone account again";
}

class MobileAuthenticationTest : public PlayFabAuthenticationTest {
 protected:
  static EngineConfig Phone() {
    EngineConfig config;
    config.mobile = true;
    return config;
  }
  MobileAuthenticationTest() : PlayFabAuthenticationTest(Phone()) {}
};

TEST_F(MobileAuthenticationTest, AnonymousLogInOnAnAndroidPhoneUsesItsDeviceId) {
  const PlayFabLoginResult r = Finish(Auth().LoginAnonymous("ignored"));
  EXPECT_TRUE(r.Successful);
  EXPECT_TRUE(r.NewUser);
  EXPECT_EQ(backend().AccountWith("AndroidDevice", SystemInfo::deviceUniqueIdentifier() + "01"),
            Auth().PlayFabUserId());
}

TEST_F(PlayFabAuthenticationTest, EmailLogInRetriesAWrongPasswordButNotAMissingAccount) {
  backend().CreateAccount({}, "ada@example.org", "right");
  auto missing = Auth().LoginWithEmail("nobody@example.org", "x", false);
  PlayFabLoginResult r = Finish(missing);
  ASSERT_TRUE(r.Error());
  EXPECT_EQ(r.Error()->code, 1001);
  EXPECT_EQ(backend().Calls("/Client/LoginWithEmailAddress"), 1);
  EXPECT_EQ(log_.Count(LogType::Error, "PlayFab error: "), 0);

  r = Finish(Auth().LoginWithEmail("ada@example.org", "wrong", false));
  EXPECT_EQ(backend().Calls("/Client/LoginWithEmailAddress"), 1 + 4);
  EXPECT_EQ(log_.Count(LogType::Error, "PlayFab error: "), 4);
  EXPECT_EQ(log_.Count(LogType::Log, "Retrying PlayFab call, retry no. 3"), 1);
  ASSERT_TRUE(r.Error()) << "after the give-up the caller hears the last failure";
  EXPECT_EQ(r.Error()->code, 1003);
  EXPECT_EQ(log_.Count(LogType::Log, "Login failed InvalidUsernameOrPassword : "), 4);

  r = Finish(Auth().LoginWithEmail("ada@example.org", "right", false));
  EXPECT_TRUE(r.Successful);
  EXPECT_FALSE(r.NewUser);
}

TEST_F(PlayFabAuthenticationTest, EveryInjectedFaultIsRetriedAndTheLogInStillSucceeds) {
  const struct {
    const char* name;
    Fault fault;
    int attempts;
  } cases[] = {
      {"500", {Fault::Kind::ServerError}, 2},
      {"time-out", {Fault::Kind::Hang}, 2},
      {"not JSON", {Fault::Kind::NotJson}, 2},
      {"empty answer", {Fault::Kind::EmptyBody}, 2},
      {"dropped connection", {Fault::Kind::Drop}, 2},
      {"late but in time", {Fault::Kind::Delay, 300}, 1},
  };
  int answered = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log_.Clear();
    server().InjectFault("/Client/LoginWithCustomID", c.fault);
    const PlayFabLoginResult r = Finish(Auth().LoginAnonymous(""));
    EXPECT_TRUE(r.Successful);
    // The faulty attempt never reaches the backend's accounts; the retry does.
    EXPECT_EQ(backend().Calls("/Client/LoginWithCustomID"), ++answered);
    EXPECT_EQ(log_.Count(LogType::Error, "PlayFab error: "), c.attempts - 1);
  }
}

TEST_F(PlayFabAuthenticationTest, ASecondLogInWhileOneIsPendingThrowsAndTheFirstGoesOn) {
  const std::string token = backend().IssueAppleToken("000123.apple.0001");
  auto first = Auth().LoginWithApple(token, "000123.apple.0001", false);
  try {
    Auth().LoginWithApple(token, "000123.apple.0001", false);
    ADD_FAILURE() << "no exception";
  } catch (const InvalidOperationError& e) {
    EXPECT_STREQ(e.what(), "A login call is already in progress");
  }
  EXPECT_TRUE(Finish(first).Successful);
}

TEST_F(PlayFabAuthenticationTest, AppleLogInOfANewIdentityLinksItToTheDevicesAccount) {
  const std::string token = backend().IssueAppleToken("000123.apple.0002");
  int completions = 0;
  auto result = Auth().LoginWithApple(token, "000123.apple.0002", false);
  result->Completed.Add([&](const PlayFabLoginResult&) { ++completions; });
  const PlayFabLoginResult r = Finish(result);
  EXPECT_TRUE(r.Successful);
  EXPECT_EQ(completions, 1);
  const std::string device = backend().AccountWith("Custom", SystemInfo::deviceUniqueIdentifier());
  EXPECT_EQ(backend().AccountWith("Apple", "000123.apple.0002"), device);
  EXPECT_EQ(Auth().PlayFabUserId(), device);
  EXPECT_EQ(backend().Calls("/Client/LoginWithApple"), 2);
  EXPECT_EQ(backend().Calls("/Client/LinkApple"), 1);
  EXPECT_EQ(log_.Count(LogType::Log, "Link Apple Got here 2"), 1);
  EXPECT_EQ(log_.Count(LogType::Log, "Playfab login with apple, title: LM0CAL"), 1);

  // With progress saved, the link is not forced and comes first.
  const std::string again = backend().IssueAppleToken("000123.apple.0002");
  EXPECT_TRUE(Finish(Auth().LoginWithApple(again, "000123.apple.0002", true)).Successful);
  EXPECT_EQ(log_.Count(LogType::Log, "Link Apple Got here 1"), 1);
}

TEST_F(PlayFabAuthenticationTest, ALostAppleLogInNeverForcesTheLink) {
  const Fault faults[] = {
      {Fault::Kind::ServerError}, {Fault::Kind::Hang}, {Fault::Kind::Drop}, {Fault::Kind::NotJson}};
  for (const Fault& fault : faults) {
    const std::string token = backend().IssueAppleToken("000123.apple.0003");
    server().InjectFault("/Client/LoginWithApple", fault);
    const PlayFabLoginResult r = Finish(Auth().LoginWithApple(token, "000123.apple.0003", false));
    EXPECT_FALSE(r.Successful);
    EXPECT_TRUE(r.Error());
  }
  EXPECT_EQ(backend().Calls("/Client/LinkApple"), 0);
  EXPECT_TRUE(backend().AccountWith("Apple", "000123.apple.0003").empty());
}

TEST_F(PlayFabAuthenticationTest, LinkAppleFreesTheLogInSlotOnceTheBackendHasAnswered) {
  ASSERT_TRUE(Finish(Auth().LoginAnonymous("linker")).Successful);
  const std::string token = backend().IssueAppleToken("000123.apple.0004");
  int linked = 0;
  auto result = Auth().LinkApple(
      token, [&](const EmptyResponse&) { ++linked; }, nullptr);
  const PlayFabLoginResult r = Finish(result);
  EXPECT_TRUE(r.Successful);
  EXPECT_EQ(linked, 1);
  EXPECT_EQ(backend().AccountWith("Apple", "000123.apple.0004"), Auth().PlayFabUserId());

  int failures = 0;
  auto refused = Auth().LinkApple("not a token", nullptr, [&](const BackendError&) { ++failures; });
  EXPECT_FALSE(Finish(refused).Successful);
  EXPECT_EQ(failures, 1);
  EXPECT_NO_THROW(Finish(Auth().LoginAnonymous("linker")));
}

TEST_F(PlayFabAuthenticationTest, PasswordResetMailIsSentForKnownAddressesOnly) {
  backend().CreateAccount({}, "ada@example.org", "pw");
  auto sent = Auth().SendPasswordReset("ada@example.org");
  auto unknown = Auth().SendPasswordReset("nobody@example.org");
  ASSERT_TRUE(Await([&] { return sent->IsCompleted() && unknown->IsCompleted(); }));
  EXPECT_TRUE(sent->Result().isSuccess);
  EXPECT_FALSE(unknown->Result().isSuccess);
  ASSERT_TRUE(unknown->Result().playFabError);
  EXPECT_EQ(unknown->Result().playFabError->name, "AccountNotFound");
  EXPECT_EQ(
      log_.Count(LogType::Error, "Error sending PlayFab account recovery email: AccountNotFound"),
      1);
  EXPECT_EQ(backend().RecoveryEmails(), std::vector<std::string>{"ada@example.org"});
}

}  // namespace
}  // namespace lm
