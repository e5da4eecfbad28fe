#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "online/AnswerExcerpt.h"
#include "online/AzureFunctionCaller.h"
#include "online/LinkedAccountsParser.h"
#include "online/TestAzureFunctionEditor.h"
#include "support/OnlineTest.h"

namespace lm {
namespace {

using localbackend::Fault;
using Entries = std::vector<LinkedAccounts::Entry>;

TEST(LinkedAccountsParserTest, ReadsTheLookupAnswerOrRejectsItWhole) {
  const struct {
    const char* body;
    std::optional<Entries> expected;
  } cases[] = {
      {"PlayerId matches", Entries{}},
      {R"({"linkedAccounts":[]})", Entries{}},
      {R"({"linkedAccounts":[{"Platform":"AndroidDevice","PlatformUserId":"A"},
                             {"Platform":"Apple","PlatformUserId":"B"},
                             {"Platform":"AndroidDevice","PlatformUserId":"C"}]})",
       Entries{{"AndroidDevice", "C"}, {"Apple", "B"}}},
      {R"({"linkedAccounts":[{"Platform":"Custom","PlatformUserId":42,"TransferId":7}]})",
       Entries{{"Custom", "42"}}},
      {R"({"linkedAccounts":[{"Platform":"Custom","PlatformUserId":"A"},{"Platform":"Apple"}]})",
       std::nullopt},
      {R"({"linkedAccounts":[{"Platform":null,"PlatformUserId":"A"}]})", std::nullopt},
      {R"({"linkedAccounts":[{"Platform":"Custom","PlatformUserId":"A"}, 5]})", std::nullopt},
      {R"({"linkedAccounts":{}})", std::nullopt},
      {R"({"other":[]})", std::nullopt},
      {"<html>Service busy</html>", std::nullopt},
      {"[1,2]", std::nullopt},
      {"", std::nullopt},
  };
  test::LogCapture log;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    const std::optional<LinkedAccounts> read = LinkedAccountsParser::ProcessJSONData(c.body);
    ASSERT_EQ(read.has_value(), c.expected.has_value());
    if (read) {
      EXPECT_EQ(read->entries(), *c.expected);
    }
  }
  EXPECT_EQ(log.Count(LogType::Error, "Invalid platform or platformUserId in JSON."), 2);
  EXPECT_EQ(log.Count(LogType::Error, "LinkedAccounts is null or not found."), 2);
  EXPECT_EQ(log.Count(LogType::Error, "Received empty or null JSON data."), 1);
}

TEST(LinkedAccountsParserTest, LoggedBodiesAndLinesMaskDeviceIdentifiers) {
  test::LogCapture log;
  const std::string body =
      R"({"linkedAccounts":[{"Platform":"IOSDevice","PlatformUserId":"DEVICE-0123456789"},)"
      R"({"Platform":"Apple","PlatformUserId":"001.apple"}]})";
  ASSERT_TRUE(LinkedAccountsParser::ProcessJSONData(body));
  EXPECT_EQ(LinkedAccountsParser::LoggableBody(body).find("DEVICE-0123456789"), std::string::npos);
  for (const auto& line : log.lines())
    EXPECT_EQ(line.message.find("DEVICE-0123456789"), std::string::npos) << line.message;
  EXPECT_EQ(log.Count(LogType::Log, "Platform: IOSDevice, PlatformUserId: ...6789"), 1);
  EXPECT_EQ(log.Count(LogType::Log, "Platform: Apple, PlatformUserId: 001.apple"), 1);
}

TEST(AzureFunctionCallerKeyTest, EveryCodeParameterIsMaskedWhereverItStands) {
  const struct {
    const char* url;
    const char* logged;
  } cases[] = {
      {"https://f.example/api/Lookup?code=KEY&ExchangeId=e",
       "https://f.example/api/Lookup?code=...&ExchangeId=e"},
      {"https://f.example/api/Lookup?xcode=1&code=KEY",
       "https://f.example/api/Lookup?xcode=1&code=..."},
      {"https://f.example/api/Lookup?a=1&code=KEY&b=2&code=KEY2",
       "https://f.example/api/Lookup?a=1&code=...&b=2&code=..."},
      {"https://f.example/api/Lookup?Code=KEY&%63ode=KEY2&c%6Fde=KEY3",
       "https://f.example/api/Lookup?Code=...&%63ode=...&c%6Fde=..."},
      {"https://f.example/api/Lookup?code=KEY#code=KEY2",
       "https://f.example/api/Lookup?code=...#code=KEY2"},
      {"https://f.example/api/Lookup?codes=1&encode=2&code",
       "https://f.example/api/Lookup?codes=1&encode=2&code"},
      {"https://f.example/code=KEY", "https://f.example/code=KEY"},
      {"https://f.example/api/Lookup?&code=KEY&", "https://f.example/api/Lookup?&code=...&"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AzureFunctionCaller::WithoutKey(c.url), c.logged) << c.url;
  }
}

TEST(AnswerExcerptTest, KeepsTheTextOfAnAnswerShortAndFreeOfMarkup) {
  const std::string longText(300, 'x');
  std::string accents;
  for (int i = 0; i < 300; ++i)
    accents += "\u00e9";
  const struct {
    std::string body;
    std::string excerpt;
  } cases[] = {
      {"Account_Not_Found", "Account_Not_Found"},
      {"", ""},
      {"  <html>\r\n<body><h1>502</h1>Bad\tgateway</body></html>\n", "502 Bad gateway"},
      {"<STYLE>p{}</style><script>if (a<b) x();</SCRIPT>Busy", "Busy"},
      {"left<br>right", "left right"},
      {"an unclosed <tag and more", "an unclosed"},
      {longText, std::string(199, 'x') + "\u2026"},
      {accents, accents.substr(0, 199 * 2) + "\u2026"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AnswerExcerpt::Of(c.body), c.excerpt) << c.body.substr(0, 60);
  }
  EXPECT_EQ(AnswerExcerpt::Of(std::string(8u << 20, '<')), "");
}

class AzureFunctionCallerTest : public test::OnlineTest {
 protected:
  AzureFunctionCallerTest() {
    caller = CreateGameObject("Screen")->AddComponent<AzureFunctionCaller>();
    oldAccount = backend().CreateAccount({{"Custom", "old-custom-id"}});
    backend().AddTransferRecord("exchanged", oldAccount,
                                {{"AndroidDevice", "A"}, {"Apple", "B"}, {"IOSDevice", "C"}});
  }

  struct Outcome {
    bool done = false;
    std::optional<LinkedAccounts> accounts;
    std::string error;
    std::string responseText;
  };
  Outcome Lookup(const std::string& exchangeId, const std::string& playerId) {
    Outcome o;
    caller->LookupExchangeId(
        exchangeId, playerId,
        [&](const LinkedAccounts& a) {
          o.done = true;
          o.accounts = a;
        },
        [&](const std::string& error, const std::string& text) {
          o.done = true;
          o.error = error;
          o.responseText = text;
        });
    EXPECT_TRUE(Await([&] { return o.done; }));
    return o;
  }

  AzureFunctionCaller* caller = nullptr;
  std::string oldAccount;
};

TEST_F(AzureFunctionCallerTest, TheLookupAnswersWithTheLinkedAccountsOrTheServicesNotFoundTexts) {
  Outcome o = Lookup("exchanged", "someone-else");
  ASSERT_TRUE(o.accounts);
  EXPECT_EQ(o.accounts->entries(),
            (Entries{{"AndroidDevice", "A"}, {"Apple", "B"}, {"IOSDevice", "C"}}));

  o = Lookup("exchanged", oldAccount);
  ASSERT_TRUE(o.accounts) << "PlayerId matches";
  EXPECT_TRUE(o.accounts->empty());

  backend().AddTransferRecord("orphan", "0000000000000000", {{"Custom", "x"}});
  backend().AddTransferRecord("bare", oldAccount, {});
  const struct {
    const char* exchangeId;
    const char* text;
  } notFound[] = {{"unknown", "ExchangeId_Not_Found"},
                  {"orphan", "Account_Not_Found"},
                  {"bare", "Linked_Accounts_Not_Found"}};
  for (const auto& c : notFound) {
    SCOPED_TRACE(c.exchangeId);
    o = Lookup(c.exchangeId, "someone-else");
    EXPECT_FALSE(o.accounts);
    EXPECT_NE(o.error.find("404"), std::string::npos) << o.error;
    EXPECT_EQ(o.responseText, c.text);
  }
}

TEST_F(AzureFunctionCallerTest, EveryFaultOfTheLookupReachesTheFailureCallback) {
  const struct {
    const char* name;
    Fault fault;
    const char* error;
  } cases[] = {
      {"500", {Fault::Kind::ServerError}, "HTTP 500"},
      {"not JSON", {Fault::Kind::NotJson}, "Invalid data format."},
      {"empty", {Fault::Kind::EmptyBody}, "Invalid data format."},
      {"time-out", {Fault::Kind::Hang}, "Timeout"},
      {"dropped", {Fault::Kind::Drop}, "transfer closed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server().InjectFault("/api/ReadJSONFromStorage", c.fault);
    const Outcome o = Lookup("exchanged", "someone-else");
    EXPECT_FALSE(o.accounts);
    EXPECT_NE(o.error.find(c.error), std::string::npos) << o.error;
  }
}

TEST_F(AzureFunctionCallerTest, TagsAreAddedAndRemovedAndAnUnknownPlayerFails) {
  std::vector<std::string> heard;
  const auto ok = [&](const std::string& player, const std::string& tag) {
    heard.push_back("ok " + player + " " + tag);
  };
  const auto failed = [&](const std::string& error) { heard.push_back("failed " + error); };
  caller->AddPlayerTag(oldAccount, "AppleTransferFailure", ok, failed);
  ASSERT_TRUE(Await([&] { return heard.size() == 1; }));
  EXPECT_EQ(backend().Tags(oldAccount), std::set<std::string>{"AppleTransferFailure"});
  caller->RemovePlayerTag(oldAccount, "AppleTransferFailure", ok, failed);
  caller->AddPlayerTag("FFFFFFFFFFFFFFFF", "AppleTransferFailure", ok, failed);
  ASSERT_TRUE(Await([&] { return heard.size() == 3; }));
  EXPECT_TRUE(backend().Tags(oldAccount).empty());
  EXPECT_EQ(heard[0], "ok " + oldAccount + " AppleTransferFailure");
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "failed HTTP 404 Not Found"), 1);
  EXPECT_EQ(log_.Count(LogType::Log, "Web request failed!"), 1);
  EXPECT_EQ(log_.Count(LogType::Log, "Executing Add Player Tag: playerId " + oldAccount), 1);
}

TEST_F(AzureFunctionCallerTest, EmptyArgumentsSendNothingAndCallNobody) {
  int calls = 0;
  caller->LookupExchangeId(
      "", "p", [&](const LinkedAccounts&) { ++calls; },
      [&](const std::string&, const std::string&) { ++calls; });
  caller->AddPlayerTag(
      "", "tag", [&](const std::string&, const std::string&) { ++calls; },
      [&](const std::string&) { ++calls; });
  Step(30);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(log_.Count(LogType::Error, "ExchangeId or PlayerId is null or empty."), 1);
  EXPECT_EQ(log_.Count(LogType::Error, "playerId or tag is null or empty."), 1);
  EXPECT_EQ(backend().Calls("/api/ReadJSONFromStorage") + backend().Calls("/api/AddPlayerTag"), 0);
}

TEST_F(AzureFunctionCallerTest, AGoneCallerCancelsItsRequestAndHearsNothing) {
  server().InjectFault("/api/ReadJSONFromStorage", {Fault::Kind::Delay, 300});
  int calls = 0;
  caller->LookupExchangeId(
      "exchanged", "someone-else", [&](const LinkedAccounts&) { ++calls; },
      [&](const std::string&, const std::string&) { ++calls; });
  Step();
  Destroy(&caller->gameObject());
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
  while (std::chrono::steady_clock::now() < end)
    Step();
  EXPECT_EQ(calls, 0);
}

TEST_F(AzureFunctionCallerTest, NoLogLineHoldsAnAccessKeyAndTheTestToolLogsWhatCameBack) {
  Lookup("exchanged", "someone-else");
  auto* tool = caller->gameObject().AddComponent<TestAzureFunctionEditor>();
  tool->exchangeId = "exchanged";
  tool->playerId = "someone-else";
  (tool->TEST)();
  ASSERT_TRUE(Await([&] { return log_.Count(LogType::Log, "AndroidDevice") >= 3; }));
  EXPECT_EQ(log_.Count(LogType::Log,
                       "TestAzureFunctionEditor: exchangeId exchanged playerId "
                       "someone-else"),
            1);
  EXPECT_EQ(log_.Count(LogType::Log, "/api/ReadJSONFromStorage?code=...&ExchangeId=exchanged"), 2);
  for (const auto& line : log_.lines()) {
    EXPECT_EQ(line.message.find(kMarker), std::string::npos) << line.message;
    EXPECT_EQ(line.message.find("%3D%3D"), std::string::npos) << line.message;
  }
}

}  // namespace
}  // namespace lm
