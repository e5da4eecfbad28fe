#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/templates/WidgetTemplates.h"
#include "framework/ui/PointerScene.h"
#include "online/DataPrivacy.h"

namespace lm {

class DialogNameLevel;
class DialogSettings;
class KTRButton3D;

namespace test {

// Holds each personal-data page request until the test answers it.
class HeldDataPrivacy : public DataPrivacy {
 public:
  size_t fetches() const { return requests_.size(); }
  void Succeed(const std::string& url) { requests_.back().Succeed(url); }
  void Fail(const std::string& reason) { requests_.back().Fail(reason); }

 protected:
  void Fetch(Request request) override { requests_.push_back(std::move(request)); }

 private:
  std::vector<Request> requests_;
};

// The pointer scene with the game's services (settings, text, music, the start-up controller
// with its dialog slot) as the loading scene makes them, the text tables loaded, and the
// dialogs built from their templates in front of the camera.
class DialogScene : public PointerScene {
 protected:
  DialogScene();
  ~DialogScene() override;

  // Copies of the templates, with the priority given, opened with the scene's camera.
  DialogSettings* OpenSettings(int priority = 1);
  // The names handed to the callback go to `names`.
  DialogNameLevel* OpenNameLevel(std::vector<std::string>* names, int priority = 1);
  // A press and a release on the button's middle.
  void Click(const KTRButton3D& button);
  glm::vec2 World(const Component& c) const;
  void Type(const std::string& text);

  WidgetTemplates::Style style_;
  DialogSettings* settingsTemplate_ = nullptr;
  DialogNameLevel* nameLevelTemplate_ = nullptr;
};

}  // namespace test
}  // namespace lm
