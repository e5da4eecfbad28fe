#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/object/SceneManager.h"

namespace lm {

class ObjectStore;
class PhysicsWorld;
class RenderRegistry;
class RoutineRunner;

struct EngineConfig {
  std::string dataDir;  // empty: the platform's per-user folder, named after the two below
  std::string companyName;
  std::string gameName;
  bool mobile = false;
  bool canQuit = true;  // false in a page, which the player leaves through the browser
  std::optional<SystemLanguage> language;  // empty: the device's
  int screenWidth = 1280;
  int screenHeight = 720;
  bool echoLog = true;
};

// One running game: the objects, the clock, input, routines and systems. Game code reaches
// it through the static facades (Time, Input, Application, SceneManager, ...); there is one
// engine at a time.
class Engine {
 public:
  explicit Engine(const EngineConfig& config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  ObjectStore& objects() { return *objects_; }
  RoutineRunner& routines() { return *routines_; }
  TimeState& time() { return time_; }
  InputState& input() { return input_; }
  AppState& app() { return app_; }
  SceneState& scenes() { return scenes_; }
  PhysicsWorld& physics() { return *physics_; }
  RenderRegistry& renderRegistry() { return *renderRegistry_; }

  template <class S, class... Args>
  S& AddSystem(Args&&... args) {
    auto owned = std::make_unique<S>(std::forward<Args>(args)...);
    S& raw = *owned;
    systems_.push_back(std::move(owned));
    return raw;
  }
  template <class S>
  S* GetSystem() const {
    for (const auto& s : systems_) {
      if (auto* t = dynamic_cast<S*>(s.get())) return t;
    }
    return nullptr;
  }

  // Builds the scene now, replacing the objects not kept across loads (start-up and tests).
  void LoadSceneNow(const std::string& name);
  // One frame of `realSeconds` of real time, in the documented order.
  void RunFrame(double realSeconds);
  bool quitRequested() const { return app_.quitRequested; }

  // What the game adds to the state line for the scene it is in (" mode=play ..."); the engine
  // knows only the scene's name.
  void SetStateReporter(std::function<std::string()> reporter) {
    stateReporter_ = std::move(reporter);
  }
  // One line of observable state for scripts and outside checks: "state scene=NAME" and the
  // reporter's part.
  std::string StateLine() const;

 private:
  AppState app_;
  TimeState time_;
  InputState input_;
  SceneState scenes_;
  // Systems and the render lists outlive the objects (components may unregister from them when
  // freed), and the routines outlive all of them (their frames are freed last, after their
  // owners).
  std::unique_ptr<RoutineRunner> routines_;
  std::unique_ptr<RenderRegistry> renderRegistry_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  PhysicsWorld* physics_ = nullptr;  // one of the systems, always there
  std::unique_ptr<ObjectStore> objects_;
  std::function<std::string()> stateReporter_;
};

}  // namespace lm
