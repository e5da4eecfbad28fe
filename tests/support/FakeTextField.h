#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/EngineSystem.h"
#include "engine/core/Application.h"
#include "engine/input/KeyboardFollower.h"
#include "engine/input/PlatformTextField.h"

namespace lm::test {

// A platform's text field that writes down what is asked of it ("place 10 70 200 50",
// "open Lev", "open Lev secure", "set Level", "close") and lets a test play the player's part
// there: a text typed or pasted, the confirm key.
class FakeTextField : public PlatformTextField {
 public:
  std::vector<std::string> calls;
  std::string text;
  glm::vec4 area{0.0f};

  // The player changes the field's text (typing, a paste, a composition).
  void PlayerTypes(std::string typed) {
    text = typed;
    typed_ = std::move(typed);
  }
  void PlayerConfirms() { confirm_ = true; }

  void Place(glm::vec4 at) override {
    area = at;
    calls.push_back(fmt::format("place {} {} {} {}", at.x, at.y, at.z, at.w));
  }
  void Open(const std::string& opened, const OnScreenKeyboard::Options& options) override {
    text = opened;
    typed_.reset();
    confirm_ = false;
    calls.push_back("open " + opened + (options.secure ? " secure" : ""));
  }
  void SetText(const std::string& set) override {
    text = set;
    calls.push_back("set " + set);
  }
  void Close() override { calls.push_back("close"); }
  std::optional<std::string> TakeText() override { return std::exchange(typed_, std::nullopt); }
  bool TakeConfirm() override { return std::exchange(confirm_, false); }

 private:
  std::optional<std::string> typed_;
  bool confirm_ = false;
};

// Follows the engine's keyboard onto a fake field at the start of every frame, as the back end
// does.
class FollowingSystem : public EngineSystem {
 public:
  FakeTextField field;

  void BeginFrame() override {
    follower_.Follow(Engine::Current().input(), Screen::height(), field);
  }

 private:
  KeyboardFollower follower_;
};

}  // namespace lm::test
