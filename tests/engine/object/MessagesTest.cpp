#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Messages.h"
#include "engine/object/ObjectStore.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

class Listener : public Component {
  LM_COMPONENT(Listener, Component)

 public:
  std::vector<std::string> heard;
  virtual void OnPing() { heard.push_back("ping"); }
  void OnFlag(bool b) { heard.push_back(b ? "flag:true" : "flag:false"); }
  void OnAmount(float f) { heard.push_back("amount:" + std::to_string(static_cast<int>(f))); }
  void OnText(const std::string& s) { heard.push_back("text:" + s); }
  void OnSender(Listener* sender) {
    heard.push_back(sender ? "sender:" + sender->name() : "sender:none");
  }
  static void DeclareMessages(MessageTable::Builder<Listener>& m) {
    m.Add("OnPing", &Listener::OnPing);
    m.Add("OnFlag", &Listener::OnFlag);
    m.Add("OnAmount", &Listener::OnAmount);
    m.Add("OnText", &Listener::OnText);
    m.Add("OnSender", &Listener::OnSender);
  }
};

// Inherits the base's operations and overrides one of them.
class LoudListener : public Listener {
  LM_COMPONENT(LoudListener, Listener)

 public:
  void OnPing() override { heard.push_back("PING"); }
  void OnShout() { heard.push_back("shout"); }
  static void DeclareMessages(MessageTable::Builder<LoudListener>& m) {
    m.Add("OnShout", &LoudListener::OnShout);
  }
};

class Bystander : public Component {
  LM_COMPONENT(Bystander, Component)
};

class MessagesTest : public test::EngineTest {};

TEST_F(MessagesTest, ReachesEveryComponentWithTheOperationIncludingDerivedTypes) {
  GameObject* o = CreateGameObject("o");
  auto* plain = o->AddComponent<Listener>();
  o->AddComponent<Bystander>();
  auto* loud = o->AddComponent<LoudListener>();
  SendMessage(*o, "OnPing");
  SendMessage(*o, "OnShout");
  EXPECT_EQ(plain->heard, (std::vector<std::string>{"ping"}));
  EXPECT_EQ(loud->heard, (std::vector<std::string>{"PING", "shout"}));
  EXPECT_EQ(log_.Count(LogType::Error), 0);
}

TEST_F(MessagesTest, ArgumentsOfEachKind) {
  GameObject* o = CreateGameObject("o");
  auto* l = o->AddComponent<Listener>();
  SendMessage(*o, "OnFlag", true);
  SendMessage(*o, "OnAmount", 3.0f);
  SendMessage(*o, "OnText", std::string("x"));
  SendMessage(*o, "OnSender", static_cast<Object*>(l));
  SendMessage(*o, "OnPing", std::string("ignored"));
  EXPECT_EQ(l->heard,
            (std::vector<std::string>{"flag:true", "amount:3", "text:x", "sender:o", "ping"}));
}

TEST_F(MessagesTest, RequiredCallWithoutReceiverLogsAnErrorAndNotRequiredStaysSilent) {
  GameObject* o = CreateGameObject("lonely");
  o->AddComponent<Bystander>();
  SendMessage(*o, "OnNothing", {}, Receiver::NotRequired);
  EXPECT_EQ(log_.Count(LogType::Error), 0);
  SendMessage(*o, "OnNothing", {}, Receiver::Required);
  EXPECT_EQ(log_.Count(LogType::Error, "OnNothing"), 1);
  Step();  // the game goes on
}

TEST_F(MessagesTest, MissingOrWrongArgumentIsAnErrorAndTheCallIsSkipped) {
  GameObject* o = CreateGameObject("o");
  auto* l = o->AddComponent<Listener>();
  SendMessage(*o, "OnText");
  SendMessage(*o, "OnFlag", std::string("yes"));
  EXPECT_TRUE(l->heard.empty());
  EXPECT_EQ(log_.Count(LogType::Error), 2);
}

TEST_F(MessagesTest, InactiveObjectsGetNoMessages) {
  GameObject* o = CreateGameObject("o");
  auto* l = o->AddComponent<Listener>();
  o->SetActive(false);
  SendMessage(*o, "OnPing", {}, Receiver::NotRequired);
  EXPECT_TRUE(l->heard.empty());
}

}  // namespace
}  // namespace lm
