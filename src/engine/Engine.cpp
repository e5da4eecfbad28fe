#include "engine/Engine.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/AudioMixer.h"
#include "engine/Debug.h"
#include "engine/PhysicsWorld.h"

namespace lm {
namespace {

Engine* g_current = nullptr;

std::map<std::string, SceneManager::Builder, std::less<>>& Builders() {
  static std::map<std::string, SceneManager::Builder, std::less<>> builders;
  return builders;
}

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
  app_.dataPath = ResolveDataPath(config.dataDir);
  app_.mobile = config.mobile;
  app_.platform = config.mobile ? RuntimePlatform::Android : RuntimePlatform::LinuxPlayer;
  app_.language = config.language.value_or(DetectDeviceLanguage());
  app_.screenWidth = config.screenWidth;
  app_.screenHeight = config.screenHeight;
  app_.deviceId = DeviceIdentifier(app_.dataPath);
  app_.deviceModel = config.mobile ? "Emulated phone" : "Desktop";
  app_.operatingSystem = OperatingSystemName();
  input_.SetMouseAsTouch(true);
  routines_ = std::make_unique<RoutineRunner>();
  physics_ = &AddSystem<PhysicsWorld>();
  objects_ = std::make_unique<ObjectStore>();
  AddSystem<AudioMixer>();
  g_current = this;
}

Engine::~Engine() {
  objects_->Shutdown();
  objects_.reset();
  systems_.clear();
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
  const auto it = Builders().find(name);
  if (it == Builders().end()) {
    Debug::LogError(fmt::format("Scene \"{}\" couldn't be loaded: no scene has that name", name));
    return;
  }
  objects_->UnloadScene();
  scenes_.active = name;
  // A copy: a builder may register scenes itself.
  const SceneManager::Builder builder = it->second;
  SpawnBatch batch;
  builder();
}

void Engine::RunFrame(double realSeconds) {
  TimeState& t = time_;
  ++t.frameCount;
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

void SceneManager::Register(std::string name, Builder builder) {
  Builders().insert_or_assign(std::move(name), std::move(builder));
}

bool SceneManager::IsRegistered(std::string_view name) {
  return Builders().contains(name);
}

void SceneManager::LoadScene(std::string_view name) {
  if (!IsRegistered(name)) {
    Debug::LogError(fmt::format("Scene \"{}\" couldn't be loaded: no scene has that name", name));
    return;
  }
  Engine::Current().scenes().pending = std::string(name);
}

const std::string& SceneManager::activeSceneName() {
  return Engine::Current().scenes().active;
}

// Time facade.
namespace {
TimeState& Clock() {
  return Engine::Current().time();
}
}  // namespace

float Time::deltaTime() {
  const TimeState& t = Clock();
  return static_cast<float>(t.inFixedStep ? TimeState::kFixedStep : t.deltaTime);
}
float Time::unscaledDeltaTime() {
  return static_cast<float>(Clock().unscaledDeltaTime);
}
float Time::fixedDeltaTime() {
  return static_cast<float>(TimeState::kFixedStep);
}
float Time::time() {
  return static_cast<float>(Clock().time);
}
double Time::timeAsDouble() {
  return Clock().time;
}
float Time::unscaledTime() {
  return static_cast<float>(Clock().unscaledTime);
}
float Time::realtimeSinceStartup() {
  return static_cast<float>(Clock().realtime);
}
float Time::timeScale() {
  return Clock().timeScale;
}
void Time::SetTimeScale(float scale) {
  Clock().timeScale = std::max(scale, 0.0f);
}
float Time::maximumDeltaTime() {
  return static_cast<float>(TimeState::kMaxFrameTime);
}
int Time::frameCount() {
  return Clock().frameCount;
}
bool Time::inFixedTimeStep() {
  return Clock().inFixedStep;
}

}  // namespace lm
