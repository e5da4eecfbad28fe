#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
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
       "Error Linking Account: <html><body>Internal Server Error",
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

}  // namespace
}  // namespace lm
