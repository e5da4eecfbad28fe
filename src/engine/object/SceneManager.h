#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lm {

// Scenes are built in code by builder functions registered by name (the content layer
// registers them at start). A load replaces every object that is not kept across loads.
class SceneManager {
 public:
  using Builder = std::function<void()>;

  // Process-wide; registering a name again replaces its builder.
  static void Register(std::string name, Builder builder);
  static bool IsRegistered(std::string_view name);
  // The registered names, in alphabetical order.
  static std::vector<std::string> Names();
  // The builder of that name, none if there is none.
  static const Builder* Find(std::string_view name);
  // Takes effect after the current frame; an unknown name logs an error and changes nothing.
  static void LoadScene(std::string_view name);
  static const std::string& activeSceneName();
};

struct SceneState {
  std::string active;
  std::string pending;
};

}  // namespace lm
