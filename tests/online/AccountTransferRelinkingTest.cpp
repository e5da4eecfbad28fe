#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Utf8Text.h"
#include "online/PlayFabAPI.h"
#include "online/SignInTest.h"

namespace lm {
namespace {

using localbackend::Fault;
using localbackend::LinkedAccount;

constexpr const char* kFailureTag = "AppleTransferFailure";

// The player's device account already holds the transferred Apple identity, and the title's
// transfer flag is set, unless a test says otherwise.
class RelinkingTest : public test::SignInTest {
 protected:
  static constexpr const char* kUser = "000999.exchanged.0001";

  RelinkingTest() {
    device = backend().CreateAccount(
        {{"Custom", SystemInfo::deviceUniqueIdentifier()}, {"Apple", kUser}});
    backend().SetTitleData("AppTransferInitiated", "true");
  }

  // One Apple sign-in with the transfer check it leads to, until nothing is left in flight.
  void SignIn(const std::string& user = kUser) {
    const int before = Lines("Got Credential state");
    AppleSignsIn(user, CredentialState::Transferred);
    ASSERT_TRUE(Await([&] { return Lines("Got Credential state") > before; }));
    Settle();
  }
  Json CustomData(const std::string& account) {
    return backend().EntityObject(account, "customData").value_or(Json());
  }
  std::vector<std::string> Attempts() const {
    std::vector<std::string> attempts;
    for (const auto& line : log_.lines()) {
      if (line.message.rfind("attempting login with ", 0) == 0) attempts.push_back(line.message);
    }
    return attempts;
  }
  int Lookups() { return backend().Calls("/api/ReadJSONFromStorage"); }

  std::string device;
};

TEST_F(RelinkingTest, TheTransferFlagDecidesWhetherTheCheckGoesOn) {
  const struct {
    const char* name;
    std::optional<std::string> flag;  // none: the title has no such key
    bool fails;
    const char* line;
    int alerts;
    bool goesOn;
  } cases[] = {
      {"error", "true", true, "Got error getting titleData:", 0, false},
      {"missing", std::nullopt, false, "No AppTransferInitiated found", 0, false},
      {"false", "False", false, "App Transfer not initiated yet!", 1, false},
      {"not a boolean", "maybe", false, "AppTransferInitiated is not a boolean", 0, false},
      {"true, spaced and shouting", " TRUE\t", false, "AppTransferInitiated:  TRUE", 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log_.Clear();
    if (c.flag) {
      backend().SetTitleData("AppTransferInitiated", *c.flag);
    } else {
      backend().RemoveTitleData("AppTransferInitiated");
    }
    if (c.fails) server().InjectFault("/Client/GetTitleData", {Fault::Kind::ServerError});
    const int reads = backend().Calls("/Object/GetObjects");
    SignIn();
    EXPECT_EQ(Lines(c.line), 1);
    EXPECT_EQ(Alerts("App Transfer Not Initiated"), c.alerts);
    EXPECT_EQ(backend().Calls("/Object/GetObjects") > reads, c.goesOn);
  }
}

TEST_F(RelinkingTest, TheReconnectionRecordIsReadAndASaveKeepsTheOtherMembers) {
  const struct {
    const char* name;
    std::optional<Json> stored;
    Json afterwards;
    bool looksUp;
    bool alreadyLinked;
  } cases[] = {
      {"already relinked", Json{{"isAppleRelinked", true}}, Json{{"isAppleRelinked", true}}, false,
       true},
      {"relinked as text", Json{{"isAppleRelinked", "True"}}, Json{{"isAppleRelinked", "True"}},
       false, true},
      {"absent", std::nullopt, Json{{"isAppleRelinked", false}}, true, false},
      {"not relinked", Json{{"isAppleRelinked", false}, {"levelsMade", 3}},
       Json{{"isAppleRelinked", false}, {"levelsMade", 3}}, true, false},
      {"no such member", Json{{"levelsMade", 3}},
       Json{{"isAppleRelinked", false}, {"levelsMade", 3}}, true, false},
      {"not an object", Json("levels: 3"), Json("levels: 3"), false, false},
      {"member not a boolean", Json{{"isAppleRelinked", 2}}, Json{{"isAppleRelinked", 2}}, false,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log_.Clear();
    if (c.stored) {
      backend().SetEntityObject(device, "customData", *c.stored);
    } else {
      // A fresh account of this device, without any entity object.
      device = backend().CreateAccount(
          {{"Custom", SystemInfo::deviceUniqueIdentifier()}, {"Apple", kUser}});
    }
    const int lookups = Lookups();
    SignIn();
    EXPECT_EQ(CustomData(device), c.afterwards);
    EXPECT_EQ(Lookups() > lookups, c.looksUp);
    EXPECT_EQ(Alerts("Login Success \u2014 Apple ID Already linked!"), c.alreadyLinked ? 1 : 0);
  }
}

TEST_F(RelinkingTest, TheLookupsAnswersEndInASaveATagAnAlertOrNothing) {
  const std::string old = backend().CreateAccount({{"Custom", "old-device-id"}});
  const struct {
    const char* name;
    std::optional<std::string> recordFor;  // the pre-transfer account; none: no record
    std::vector<LinkedAccount> linked;
    std::optional<Fault> fault;
    const char* alert;  // "title: message"
    bool tagged;
    bool saved;  // true recorded as the reconnection
  } cases[] = {
      {"player id matches",
       "",
       {{"Custom", "x"}},
       std::nullopt,
       "Apple ID Already Linked: PlayerId matches in the Azure JSON",
       false,
       true},
      {"no such exchange id", std::nullopt, {}, std::nullopt, nullptr, false, false},
      {"old account gone",
       "0000000000000000",
       {{"Custom", "x"}},
       std::nullopt,
       nullptr,
       true,
       true},
      {"no linked accounts",
       old,
       {},
       std::nullopt,
       "Error Linking Account: Linked_Accounts_Not_Found",
       true,
       false},
      {"500",
       old,
       {{"Custom", "x"}},
       Fault{Fault::Kind::ServerError},
       "Error Linking Account: Internal Server Error",
       true,
       false},
      {"not JSON",
       old,
       {{"Custom", "x"}},
       Fault{Fault::Kind::NotJson},
       "Error Linking Account: Web Request returned successfully but linkedAccountsDictionary "
       "is null",
       true,
       false},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log_.Clear();
    const std::string user = "000999.case." + std::to_string(++n);
    device = backend().CreateAccount(
        {{"Custom", SystemInfo::deviceUniqueIdentifier()}, {"Apple", user}});
    backend().SetEntityObject(device, "customData", {{"isAppleRelinked", false}});
    if (c.recordFor)
      backend().AddTransferRecord(user, c.recordFor->empty() ? device : *c.recordFor, c.linked);
    if (c.fault) server().InjectFault("/api/ReadJSONFromStorage", *c.fault);
    SignIn(user);
    if (c.alert) {
      EXPECT_EQ(Lines(std::string("Alert: ") + c.alert), 1);
    } else {
      EXPECT_EQ(Lines("Alert: "), 0);
    }
    EXPECT_EQ(backend().Tags(device).count(kFailureTag), c.tagged ? 1u : 0u);
    EXPECT_EQ(CustomData(device)["isAppleRelinked"], c.saved);
  }
  // With nothing recorded, the next sign-in asks again.
  const int lookups = Lookups();
  SignIn("000999.case.2");
  EXPECT_EQ(Lookups(), lookups + 1);
}

TEST_F(RelinkingTest, LinkedAccountsAreTriedFromTheLastAndEveryFailureEndsInTheAlertAndTag) {
  const struct {
    const char* name;
    std::vector<LinkedAccount> linked;
    std::vector<std::string> attempts;
  } cases[] = {
      {"iOS, then Android",
       {{"AndroidDevice", "android-A"}, {"Apple", "B"}, {"IOSDevice", "ios-C"}},
       {"attempting login with iOS Device ID", "attempting login with Android Device ID"}},
      {"custom only", {{"Custom", "custom-D"}}, {"attempting login with custom ID"}},
      {"no supported kind", {{"Apple", "B"}, {"GooglePlayGames", "E"}}, {}},
  };
  const std::string old = backend().CreateAccount({{"Apple", "pre-transfer-apple"}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log_.Clear();
    backend().AddTransferRecord(kUser, old, c.linked);
    SignIn();
    EXPECT_EQ(Attempts(), c.attempts);
    EXPECT_EQ(Alerts("Error Linking Account"), 1);
    EXPECT_EQ(Lines("The original player account could not be linked to your Apple ID."), 1);
    EXPECT_EQ(backend().Tags(device).count(kFailureTag), 1u);
  }
}

TEST_F(RelinkingTest, TheFirstAccountThatSignsInGetsTheAppleIdentityAndKeepsItsData) {
  const std::string old =
      backend().CreateAccount({{"Custom", "old-device-id"}, {"Apple", "pre-transfer-apple"}});
  backend().SetEntityObject(old, "customData", {{"levelsMade", 12}});
  backend().AddTransferRecord(kUser, old,
                              {{"Apple", "pre-transfer-apple"}, {"Custom", "old-device-id"}});
  SignIn();
  EXPECT_EQ(Lines("Apple successfully linked!"), 1);
  EXPECT_EQ(Alerts("Apple ID Succesfully Linked"), 1);
  EXPECT_EQ(Lines("playFabId: " + old + " Apple Id: " + kUser), 1);
  EXPECT_EQ(backend().AccountWith("Apple", kUser), old);
  EXPECT_EQ(PlayFabAPI::Authentication().PlayFabUserId(), old);
  EXPECT_EQ(CustomData(old), (Json{{"levelsMade", 12}, {"isAppleRelinked", true}}));
  EXPECT_EQ(Lines("currentLinkedAccounts: "), 1);
  EXPECT_EQ(Lines("Key: Apple, Value: pre-transfer-apple"), 1);

  // The next Apple sign-in reaches the old account, which records the reconnection.
  SignIn();
  EXPECT_EQ(Alerts("Login Success \u2014 Apple ID Already linked!"), 1);
  EXPECT_EQ(Lookups(), 1);
}

TEST_F(RelinkingTest, AFailedLinkTagsThePlayerWhoseRunItWasNotTheOldAccount) {
  const std::string old = backend().CreateAccount({{"Custom", "old-device-id"}});
  backend().AddTransferRecord(kUser, old, {{"Custom", "old-device-id"}});
  server().InjectFault("/Client/LinkApple", {Fault::Kind::ServerError});
  SignIn();
  EXPECT_EQ(Lines("Link Apple account failed: ServiceUnavailable"), 1);
  EXPECT_EQ(Alerts("Error Linking Account"), 1);
  EXPECT_EQ(backend().Tags(device).count(kFailureTag), 1u);
  EXPECT_TRUE(backend().Tags(old).empty());
}

// Whichever call of the flow meets a fault, the flow ends: with its error line, or with the
// failure alert and the tag. Nothing waits for ever, and nothing is recorded as relinked.
TEST_F(RelinkingTest, EveryFaultOnTheWayEndsTheFlowWithItsLineOrTheAlertAndTag) {
  const std::string old = backend().CreateAccount({{"IOSDevice", "old-ios"}});
  const struct {
    const char* path;
    const char* line;  // the flow's last word
    bool alertAndTag;
  } steps[] = {
      {"/Client/GetTitleData", "Got error getting titleData:", false},
      {"/Object/GetObjects", "PlayFab API error: ", false},
      {"/api/ReadJSONFromStorage", "Azure function failed", true},
      {"/Client/LoginWithIOSDeviceID", "Login failed ", true},
      {"/Client/LinkApple", "Link Apple account failed: ", true},
  };
  const Fault::Kind faults[] = {Fault::Kind::Hang, Fault::Kind::NotJson, Fault::Kind::EmptyBody,
                                Fault::Kind::Drop};
  int n = 0;
  for (const auto& step : steps) {
    for (const Fault::Kind kind : faults) {
      SCOPED_TRACE(std::string(step.path) + " fault " + std::to_string(static_cast<int>(kind)));
      log_.Clear();
      const std::string user = "000999.fault." + std::to_string(++n);
      device = backend().CreateAccount(
          {{"Custom", SystemInfo::deviceUniqueIdentifier()}, {"Apple", user}});
      backend().AddTransferRecord(user, old, {{"IOSDevice", "old-ios"}});
      server().InjectFault(step.path, {kind});
      SignIn(user);
      EXPECT_GT(Lines(step.line), 0);
      EXPECT_EQ(Alerts("Error Linking Account"), step.alertAndTag ? 1 : 0);
      EXPECT_EQ(backend().Tags(device).count(kFailureTag), step.alertAndTag ? 1u : 0u);
      EXPECT_NE(CustomData(device)["isAppleRelinked"], true);
      EXPECT_TRUE(backend().Identities(old).count("Apple") == 0);
    }
  }
}

// The device log-in works, then the backend refuses or loses the Apple one: the transfer check
// must not run on the device's account, where the lookup would find "PlayerId matches", show
// "Apple ID Already Linked" and record a reconnection that never happened.
TEST_F(RelinkingTest, AFailedAppleLogInEndsInItsAlertAndNothingRunsOnTheDevicesAccount) {
  const struct {
    const char* path;
    Fault fault;
  } cases[] = {
      {"/Client/LoginWithApple", {Fault::Kind::ServerError}},
      {"/Client/LoginWithApple", {Fault::Kind::Drop}},
      {"/Client/LoginWithCustomID", {Fault::Kind::ServerError}},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    log_.Clear();
    const std::string user = "000999.refused." + std::to_string(++n);
    device = backend().CreateAccount(
        {{"Custom", SystemInfo::deviceUniqueIdentifier()}, {"Apple", user}});
    backend().SetEntityObject(device, "customData", {{"levelsMade", 3}});
    backend().AddTransferRecord(user, device, {{"Custom", "x"}});
    const int reads =
        backend().Calls("/Client/GetTitleData") + backend().Calls("/Object/GetObjects");
    const int writes = backend().Calls("/Object/SetObjects");
    server().InjectFault(c.path, c.fault);
    AppleSignsIn(user, CredentialState::Transferred);
    ASSERT_TRUE(AwaitLine("Alert: Apple Sign-In Failed: "));
    Settle();
    EXPECT_EQ(Alerts("Apple Sign-In Failed"), 1);
    EXPECT_EQ(Lines("Alert: "), 1);
    EXPECT_EQ(Lines("Apple sign-in failed at the backend, no transfer check"), 1);
    EXPECT_EQ(Lines("Got Credential state"), 0);
    EXPECT_EQ(backend().Calls("/Client/GetTitleData") + backend().Calls("/Object/GetObjects"),
              reads);
    EXPECT_EQ(backend().Calls("/Object/SetObjects"), writes);
    EXPECT_EQ(Lookups(), 0);
    EXPECT_EQ(CustomData(device), (Json{{"levelsMade", 3}}));
    EXPECT_FALSE(PlayFabAPI::Authentication().UserLoggedIn());
  }
}

// An error page of megabytes reaches the alert and the log as a short line of its text.
TEST_F(RelinkingTest, ALookupErrorPageShowsAsAShortLineOfTextInTheAlertAndTheLog) {
  const std::string old = backend().CreateAccount({{"Custom", "old-device-id"}});
  backend().AddTransferRecord(kUser, old, {{"Custom", "old-device-id"}});
  std::string page = "<html><head><style>body { color: red }</style></head><body>\n<h1>Gateway";
  page += " failure</h1>\n";
  while (page.size() < (1u << 20))
    page += "<p>The upstream service did not answer.</p>\n";
  page += "</body></html>";
  server().InjectFault("/api/ReadJSONFromStorage", {Fault::Kind::ServerError, 0, 1, page});
  SignIn();
  ASSERT_EQ(Alerts("Error Linking Account"), 1);
  for (const auto& line : log_.lines()) {
    EXPECT_EQ(line.message.find("<p>"), std::string::npos) << line.message.substr(0, 300);
    EXPECT_EQ(line.message.find("color: red"), std::string::npos) << line.message.substr(0, 300);
    EXPECT_LT(line.message.size(), 400u);
  }
  const std::string alert = "Alert: Error Linking Account: ";
  for (const auto& line : log_.lines()) {
    if (line.message.rfind(alert, 0) != 0) continue;
    const std::string message = line.message.substr(alert.size());
    EXPECT_EQ(message.rfind("Gateway failure The upstream service did not answer. The upstream", 0),
              0u)
        << message;
    EXPECT_EQ(Utf8Text::CharacterCount(message), 200u);
    EXPECT_EQ(message.substr(message.size() - 3), "\u2026");
  }
}

// Another writer changes customData while the flow waits for the lookup: the flow's save meets
// the version conflict, reads again and keeps both changes.
TEST_F(RelinkingTest, ACustomDataWriteThatMeetsAnotherWriterReadsAgainAndKeepsBoth) {
  backend().SetEntityObject(device, "customData", {{"isAppleRelinked", false}});
  backend().AddTransferRecord(kUser, device, {{"Custom", "x"}});
  server().InjectFault("/api/ReadJSONFromStorage", {Fault::Kind::Delay, 300});
  AppleSignsIn(kUser, CredentialState::Transferred);
  ASSERT_TRUE(AwaitLine("Looking up exchange ID"));
  backend().SetEntityObject(device, "customData", {{"isAppleRelinked", false}, {"levelsMade", 7}});
  ASSERT_TRUE(AwaitLine("Successfully saved customData"));
  Settle();
  EXPECT_EQ(Lines("customData changed meanwhile; reading it again (retry 1 of 3)"), 1);
  EXPECT_EQ(CustomData(device), (Json{{"isAppleRelinked", true}, {"levelsMade", 7}}));
}

}  // namespace
}  // namespace lm
