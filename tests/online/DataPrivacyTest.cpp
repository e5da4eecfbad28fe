#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/BuildSettingsDataPrivacy.h"
#include "online/DataPrivacy.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

// Answers each request twice, as a careless service client might.
class TwiceAnswering : public DataPrivacy {
 protected:
  void Fetch(Request request) override {
    request.Fail("first");
    request.Succeed("https://late.example");
    request.Fail("second");
  }
};

class DataPrivacyTest : public test::EngineTest {
 protected:
  void Fetch() {
    DataPrivacy::Current()->FetchPrivacyUrl(
        [this](const std::string& url) { answers.push_back("url " + url); },
        [this](const std::string& reason) { answers.push_back("error " + reason); });
  }
  std::vector<std::string> answers;
};

TEST_F(DataPrivacyTest, TheBuildSettingsAddressComesOnceAtTheEndOfTheFrame) {
  EXPECT_EQ(DataPrivacy::Current(), nullptr);
  engine().AddSystem<BuildSettingsDataPrivacy>(BuildSettings::Parse(
      R"({"analyticsPersonalDataUrl": {"value": "https://studio.example/my-data"}})", "test"));
  Fetch();
  EXPECT_TRUE(answers.empty()) << "never inside the call";
  Step();
  EXPECT_EQ(answers, std::vector<std::string>{"url https://studio.example/my-data"});
  Step(3);
  EXPECT_EQ(answers.size(), 1u);
}

TEST_F(DataPrivacyTest, WithoutAnAddressTheAnswerIsAFailure) {
  for (const char* settings :
       {"{}", R"({"analyticsPersonalDataUrl": {"value": ""}})", "not json at all"}) {
    SCOPED_TRACE(settings);
    answers.clear();
    BuildSettingsDataPrivacy module(BuildSettings::Parse(settings, "test"));
    module.FetchPrivacyUrl([this](const std::string& url) { answers.push_back("url " + url); },
                           [this](const std::string&) { answers.push_back("error"); });
    module.EndFrame();
    EXPECT_EQ(answers, std::vector<std::string>{"error"});
  }
}

TEST_F(DataPrivacyTest, OnlyTheFirstAnswerOfARequestCounts) {
  engine().AddSystem<TwiceAnswering>();
  Fetch();
  Fetch();
  Step();
  EXPECT_EQ(answers, (std::vector<std::string>{"error first", "error first"}));
}

}  // namespace
}  // namespace lm
