#include <gtest/gtest.h>

#include <string>

#include "app/LogFile.h"
#include "engine/core/Application.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "online/AccountTransferRelinking.h"
#include "online/PlayFabAPI.h"
#include "online/SignInTest.h"
#include "online/TestAzureFunctionEditor.h"

namespace lm {
namespace {

using localbackend::Fault;

// Every flow runs with secrets and device ids that carry markers; the log file must hold none.
class SecretsInLogTest : public test::SignInTest {
 protected:
  static constexpr const char* kDeviceMark = "DEVICEMARK";
  static constexpr const char* kPassword = "PASSWORD-SECRETMARK";

  SecretsInLogTest() { logFile_.Open(dataDir().string()); }
  template <class R>
  void Finish(const R& result) {
    ASSERT_TRUE(Await([&] { return result->IsCompleted(); }));
  }

  LogFile logFile_;
};

TEST_F(SecretsInLogTest, NoTokenTicketCodeKeyOrDeviceIdReachesTheLogFile) {
  auto& auth = PlayFabAPI::Authentication();
  backend().CreateAccount({}, "ada@example.org", kPassword);
  Finish(auth.LoginAnonymous(""));
  Finish(auth.LoginWithEmail("ada@example.org", "wrong-SECRETMARK", true));
  Finish(auth.LoginWithEmail("ada@example.org", kPassword, false));
  Finish(auth.SendPasswordReset("ada@example.org"));

  google->statuses = {SignInStatus::Success, SignInStatus::Success};
  google->codes = {"refused-SECRETMARK-code", backend().IssueGoogleAuthCode("g-player")};
  signIn->OnBtnGoogleSignIn();
  ASSERT_TRUE(AwaitLine("google link complete"));

  // An app transfer: the old account signs in with device ids; the first one fails.
  const std::string oldIos = std::string(kDeviceMark) + "-ios-0001";
  const std::string oldCustom = std::string(kDeviceMark) + "-custom-0002";
  const std::string old = backend().CreateAccount({{"Custom", oldCustom}});
  const std::string user = "000555.transferred.0001";
  backend().AddTransferRecord(user, old, {{"Custom", oldCustom}, {"IOSDevice", oldIos}});
  backend().SetTitleData("AppTransferInitiated", "true");
  AppleSignsIn(user, CredentialState::Transferred);
  ASSERT_TRUE(AwaitLine("Apple successfully linked!"));
  Settle();

  auto* tool = signIn->gameObject().AddComponent<TestAzureFunctionEditor>();
  tool->exchangeId = user;
  tool->playerId = "someone";
  (tool->TEST)();
  Settle();
  server().InjectFault("/api/ReadJSONFromStorage", {Fault::Kind::NotJson});
  backend().SetEntityObject(old, "customData", {{"isAppleRelinked", false}});
  AppleSignsIn(user);
  ASSERT_TRUE(AwaitLine("Alert: Error Linking Account"));
  Settle();

  // A cut-off lookup, then a refused Apple log-in, which leaves no session for the next call.
  server().InjectFault("/api/ReadJSONFromStorage", {Fault::Kind::Drop});
  AppleSignsIn(user);
  ASSERT_TRUE(AwaitLine("Azure function failed: The answer was cut off"));
  Settle();
  server().InjectFault("/Client/LoginWithApple", {Fault::Kind::ServerError});
  AppleSignsIn(user);
  ASSERT_TRUE(AwaitLine("Alert: Apple Sign-In Failed"));
  signIn->relinking()->CheckAppTransferFlag();
  ASSERT_TRUE(AwaitLine("/Client/GetTitleData was not sent: no player is signed in"));
  Settle();

  const std::string file = test::ReadFile(dataDir() / "console_log.txt");
  ASSERT_NE(file.find("Apple successfully linked!"), std::string::npos);
  ASSERT_NE(file.find("google link complete"), std::string::npos);
  for (const std::string& secret : {std::string(kMarker), std::string(kDeviceMark),
                                    std::string("%3D%3D"), SystemInfo::deviceUniqueIdentifier()}) {
    EXPECT_EQ(file.find(secret), std::string::npos) << secret;
  }
}

}  // namespace
}  // namespace lm
