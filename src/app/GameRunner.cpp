#include "app/GameRunner.h"

#include <cstdio>
#include <exception>

#include "content/Scenes.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/HeadlessDriver.h"

namespace lm {
namespace {

EngineConfig ConfigFor(const LaunchOptions& options) {
  EngineConfig config;
  config.dataDir = options.dataDir;
  config.mobile = options.mobile;
  config.screenWidth = options.width;
  config.screenHeight = options.height;
  if (!options.language.empty()) config.language = LanguageFromCode(options.language);
  return config;
}

int RunHeadless(Engine& engine, const LaunchOptions& options) {
  HeadlessDriver driver(engine);
  while (!engine.quitRequested()) {
    if (options.quitAfter && driver.simulatedSeconds() >= *options.quitAfter - 1e-9) break;
    driver.Step();
  }
  return 0;
}

}  // namespace

int RunGame(const LaunchOptions& options) {
  try {
    Engine engine(ConfigFor(options));
    RegisterScenes();
    engine.LoadSceneNow(options.scene.empty() ? kEntryScene : options.scene);
    if (!options.headless) {
      std::fprintf(stderr, "ledgemaker: only --headless runs are available in this build\n");
      return 2;
    }
    return RunHeadless(engine, options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ledgemaker: %s\n", e.what());
    return 1;
  }
}

}  // namespace lm
