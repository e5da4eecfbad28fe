#include <gtest/gtest.h>

#include <string>

#include "online/GoogleSignIn.h"
#include "online/PlayFabAPI.h"
#include "online/SignInTest.h"

namespace lm {
namespace {

using localbackend::Fault;
using Login = test::ScriptedAppleAuthManager::Login;

class PlatformSignInTest : public test::SignInTest {
 protected:
  void SignInAnonymously() {
    auto r = PlayFabAPI::Authentication().LoginAnonymous("");
    ASSERT_TRUE(Await([&] { return r->IsCompleted(); }));
  }
};

TEST_F(PlatformSignInTest, ACanceledGoogleSignInOpensTheProfilePageAndCallsNoBackend) {
  google->statuses = {SignInStatus::Canceled, SignInStatus::InternalError};
  signIn->OnBtnGoogleSignIn();
  signIn->OnBtnGoogleSignIn();
  Step(5);
  EXPECT_EQ(Lines("google login result Canceled"), 1);
  EXPECT_EQ(Lines("google login result InternalError"), 1);
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_TRUE(google->forceRefreshes.empty());
  EXPECT_EQ(backend().Calls("/Client/LoginWithGooglePlayGamesServices"), 0);

  google->activateThrows = true;
  signIn->OnBtnGoogleSignIn();
  EXPECT_EQ(log_.Count(LogType::Error, "google error Google Play Games is not installed"), 1);
}

TEST_F(PlatformSignInTest, ARefusedGoogleLogInSwitchesToLinkingForGood) {
  SignInAnonymously();
  const std::string device = PlayFabAPI::Authentication().PlayFabUserId();
  google->statuses = {SignInStatus::Success, SignInStatus::Success, SignInStatus::Success};
  google->codes = {"a code the backend never issued", backend().IssueGoogleAuthCode("g-player"),
                   backend().IssueGoogleAuthCode("g-player")};
  signIn->OnBtnGoogleSignIn();
  ASSERT_TRUE(AwaitLine("google link complete"));
  EXPECT_EQ(Lines("Got here"), 1);
  EXPECT_TRUE(signIn->google()->saveProgress);
  EXPECT_EQ(google->forceRefreshes, (std::vector<bool>{false, false}));
  EXPECT_EQ(backend().AccountWith("GooglePlayGames", "g-player"), device);
  EXPECT_EQ(Lines("Server Auth Code: "), 2);

  signIn->OnBtnGoogleSignIn();
  ASSERT_TRUE(Await([&] { return Lines("google link complete") == 2; }));
  EXPECT_EQ(backend().Calls("/Client/LoginWithGooglePlayGamesServices"), 1) << "links directly";
}

TEST_F(PlatformSignInTest, AGoogleLogInThatGotNoAnswerDoesNotSwitchToLinking) {
  google->statuses = {SignInStatus::Success};
  google->codes = {backend().IssueGoogleAuthCode("g-player")};
  server().InjectFault("/Client/LoginWithGooglePlayGamesServices", {Fault::Kind::ServerError});
  signIn->OnBtnGoogleSignIn();
  ASSERT_TRUE(AwaitLine("Google sign in got no answer from PlayFab"));
  EXPECT_FALSE(signIn->google()->saveProgress);
  EXPECT_EQ(Lines("Got here"), 0);
}

TEST_F(PlatformSignInTest, AFailedGoogleLinkIsLoggedInThreeLinesAndEndsTheFlow) {
  SignInAnonymously();
  signIn->google()->saveProgress = true;
  google->statuses = {SignInStatus::Success};
  google->codes = {"a code the backend never issued"};
  signIn->OnBtnGoogleSignIn();
  ASSERT_TRUE(AwaitLine("Google sign in failed with PlayFab error: NotAuthorized"));
  EXPECT_EQ(Lines("PF Login Failure LoginWithGooglePlayGamesServices: "), 1);
  EXPECT_EQ(log_.Count(LogType::Error, "Google errorcodeNotAuthorized"), 1);
  EXPECT_EQ(google->activations, 1);
}

TEST_F(PlatformSignInTest, AppleFailuresAreLoggedAndNeverReachTheBackend) {
  const struct {
    Login login;
    LogType type;
    const char* line;
  } cases[] = {
      {Login::Of(Login::Kind::NoError), LogType::Error,
       "Apple login error : Error callback was called so we know something went wrong, but we "
       "were passed a null error object so no idea what"},
      {Login::Of(Login::Kind::Error, "", "", {1001, "The user canceled", "Canceled"}),
       LogType::Error, "Apple login error 1001 : The user canceled : Canceled"},
      {Login::Of(Login::Kind::NoCredential), LogType::Error,
       "Apple login error : Was passed a null credential object or failed to cast"},
      {Login::Of(Login::Kind::Password, "001122.apple.0002"), LogType::Error,
       "Apple login error : Was passed a null credential object or failed to cast"},
      {Login::Of(Login::Kind::AppleId, "001122.apple.0003", ""), LogType::Error,
       "didn't return a valid value for IdentityToken. How?\n"},
  };
  int successLines = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    log_.Clear();
    apple->logins.push_back(c.login);
    signIn->OnBtnAppleSignIn();
    Step(2);
    EXPECT_EQ(log_.Count(c.type, c.line), 1);
    successLines += Lines("Apple login success ");
  }
  EXPECT_EQ(successLines, 3);
  Settle();
  EXPECT_EQ(backend().Calls("/Client/LoginWithCustomID"), 0);
  EXPECT_TRUE(apple->stateRequests.empty());
}

TEST_F(PlatformSignInTest, ADestroyedScreenHearsNoLateAnswer) {
  server().InjectFault("/Client/LoginWithCustomID", {Fault::Kind::Delay, 200});
  AppleSignsIn("001122.apple.0004");
  Step(2);
  Destroy(&signIn->gameObject());
  Step();
  Settle();
  EXPECT_EQ(Lines("Got Credential state"), 0);
}

}  // namespace
}  // namespace lm
