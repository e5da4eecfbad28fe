#include "engine/Engine.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Debug.h"
#include "engine/core/Files.h"
#include "engine/net/WebRequestSystem.h"
#include "engine/object/ObjectStore.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderRegistry.h"
#include "engine/routines/RoutineRunner.h"

namespace lm {
namespace {

Engine* g_current = nullptr;

std::string OperatingSystemName() {
  SDL_version v;
  SDL_GetVersion(&v);
  return fmt::format("{} (SDL {}.{}.{})", SDL_GetPlatform(), v.major, v.minor, v.patch);
}

}  // namespace

Engine::Engine(const EngineConfig& config) {
  if (g_current != nullptr) throw std::logic_error("an engine is already running");
  Debug::MarkMainThread();
  Debug::SetEcho(config.echoLog);
  app_.dataPath = ResolveDataPath(config.dataDir, config.companyName, config.gameName);
  app_.mobile = config.mobile;
  app_.canQuit = config.canQuit;
  app_.platform = config.mobile ? RuntimePlatform::Android : RuntimePlatform::LinuxPlayer;
  app_.language = config.language.value_or(DetectDeviceLanguage());
  app_.screenWidth = config.screenWidth;
  app_.screenHeight = config.screenHeight;
  app_.deviceId = DeviceIdentifier(app_.dataPath);
  // Saves make their new files in the data folder; a run that died mid-save left one there.
  if (const int removed = Files::RemoveLeftoverScratchFiles(app_.dataPath); removed > 0) {
    Debug::Log(fmt::format("Removed {} unfinished file(s) of an interrupted save", removed));
  }
  app_.deviceModel = config.mobile ? "Emulated phone" : "Desktop";
  app_.operatingSystem = OperatingSystemName();
  input_.SetMouseAsTouch(true);
  routines_ = std::make_unique<RoutineRunner>();
  renderRegistry_ = std::make_unique<RenderRegistry>();
  physics_ = &AddSystem<PhysicsWorld>();
  objects_ = std::make_unique<ObjectStore>();
  AddSystem<AudioMixer>();
  AddSystem<WebRequestSystem>();
  g_current = this;
}

Engine::~Engine() {
  objects_->Shutdown();
  objects_.reset();
  systems_.clear();
  renderRegistry_.reset();
  routines_.reset();
  g_current = nullptr;
}

Engine& Engine::Current() {
  if (g_current == nullptr) throw std::logic_error("no engine is running");
  return *g_current;
}

bool Engine::HasCurrent() {
  return g_current != nullptr;
}

RoutineRunner& CurrentRoutineRunner() {
  return Engine::Current().routines();
}

void Engine::LoadSceneNow(const std::string& name) {
  const SceneManager::Builder* found = SceneManager::Find(name);
  if (found == nullptr) {
    Debug::LogError(fmt::format("Scene \"{}\" couldn't be loaded: no scene has that name", name));
    return;
  }
  objects_->UnloadScene();
  scenes_.active = name;
  // A copy: a builder may register scenes itself.
  const SceneManager::Builder builder = *found;
  SpawnBatch batch;
  builder();
}

std::string Engine::StateLine() const {
  std::string line = "state scene=" + scenes_.active;
  if (stateReporter_) line += stateReporter_();
  return line;
}

void Engine::RunFrame(double realSeconds) {
  TimeState& t = time_;
  ++t.frameCount;
  for (auto& s : systems_)
    s->FeedInput();
  for (auto& s : systems_)
    s->BeginFrame();
  input_.BeginFrame();

  realSeconds = std::max(realSeconds, 0.0);
  t.unscaledDeltaTime = std::min(realSeconds, TimeState::kMaxFrameTime);
  t.deltaTime = t.unscaledDeltaTime * t.timeScale;
  t.time += t.deltaTime;
  t.unscaledTime += t.unscaledDeltaTime;
  t.realtime += realSeconds;

  objects_->RunStarts();
  t.fixedAccumulator += t.deltaTime;
  // The small tolerance keeps rounding from dropping a step at frame times that are exact
  // multiples of the fixed step.
  while (t.fixedAccumulator >= TimeState::kFixedStep - 1e-9) {
    t.fixedAccumulator -= TimeState::kFixedStep;
    t.inFixedStep = true;
    objects_->RunHook(ObjectStore::Hook::FixedUpdate);
    for (auto& s : systems_)
      s->AfterFixedStep();
    t.inFixedStep = false;
  }
  objects_->RunHook(ObjectStore::Hook::Update);
  routines_->RunInvokes();
  routines_->Step(false);
  objects_->RunHook(ObjectStore::Hook::LateUpdate);
  for (auto& s : systems_)
    s->Render();
  routines_->Step(true);
  objects_->ProcessDestroys();
  routines_->Sweep();
  if (!scenes_.pending.empty()) {
    const std::string next = std::exchange(scenes_.pending, {});
    LoadSceneNow(next);
  }
  for (auto& s : systems_)
    s->EndFrame();
}

}  // namespace lm
