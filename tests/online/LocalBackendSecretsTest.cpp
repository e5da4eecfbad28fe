#include <gtest/gtest.h>
#include <localbackend/LocalBackend.h>
#include <localbackend/TransferService.h>

#include <algorithm>
#include <cctype>
#include <string>

#include <nlohmann/json.hpp>

namespace lm {
namespace {

using localbackend::LocalBackend;
using localbackend::TransferService;

// Whatever the marker tests put into secrets, each key, ticket, token and code carries at least
// 22 random letters or digits (over 128 bits), and no two backends hand out the same ones.
TEST(LocalBackendSecretsTest, EverySecretIsLongAndOwnToItsBackend) {
  const std::string marker(60, 'M');
  const auto secrets = [](LocalBackend& backend) {
    const nlohmann::json login = nlohmann::json::parse(
        backend
            .Api("/Client/LoginWithCustomID",
                 R"({"TitleId":"LM0CAL","CustomId":"same","CreateAccount":true})",
                 [](const char*) { return std::string(); })
            .body)["data"];
    return std::vector<std::string>{
        backend.FunctionKey(TransferService::kLookup),
        backend.FunctionKey(TransferService::kAddTag),
        login["SessionTicket"],
        login["EntityToken"]["EntityToken"],
        backend.IssueAppleToken("apple"),
        backend.IssueGoogleAuthCode("google"),
    };
  };
  LocalBackend first({"LM0CAL", marker});
  LocalBackend second({"LM0CAL", marker});
  const std::vector<std::string> ours = secrets(first);
  const std::vector<std::string> theirs = secrets(second);
  for (size_t i = 0; i < ours.size(); ++i) {
    SCOPED_TRACE(ours[i]);
    const size_t at = ours[i].find(marker);
    ASSERT_NE(at, std::string::npos);
    const std::string rest = ours[i].substr(at + marker.size());
    EXPECT_GE(std::count_if(rest.begin(), rest.end(),
                            [](unsigned char c) { return std::isalnum(c) != 0; }),
              22);
    EXPECT_NE(ours[i], theirs[i]);
  }
}

}  // namespace
}  // namespace lm
