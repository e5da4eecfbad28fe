#include "app/GameRunner.h"

#include <localbackend/LocalBackendServer.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/GameStateReport.h"
#include "app/LocalBackendLauncher.h"
#include "app/LogFile.h"
#include "content/Scenes.h"
#include "content/templates/DevTemplates.h"
#include "engine/Engine.h"
#include "engine/HeadlessDriver.h"
#include "engine/ScriptRunner.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/net/WebRequestSystem.h"
#include "engine/sdl/SdlPlatform.h"
#include "framework/services/Global.h"
#include "framework/services/SceneNames.h"
#include "levels/ExampleLevels.h"
#include "levels/LevelInventoryManager.h"
#include "online/BuildSettingsDataPrivacy.h"
#include "online/OnlineServices.h"
#include "online/OnlineSettings.h"

#ifdef __EMSCRIPTEN__
#include "engine/object/ObjectStore.h"
#include "engine/web/BrowserFonts.h"
#include "engine/web/BrowserFrames.h"
#include "engine/web/BrowserPages.h"
#include "engine/web/BrowserStorage.h"
#include "levelscene/LevelSaveNotice.h"
#include "menus/ScreenPlay.h"
#endif

namespace lm {
namespace {

constexpr int kScriptFailed = 1;

// Name the per-user data folder and the window.
constexpr const char* kCompanyName = "Seedling Games";
constexpr const char* kGameName = "Ledgemaker";

EngineConfig ConfigFor(const LaunchOptions& options) {
  EngineConfig config;
  config.dataDir = options.dataDir;
  config.companyName = kCompanyName;
  config.gameName = kGameName;
  config.mobile = options.mobile;
  config.screenWidth = options.width;
  config.screenHeight = options.height;
  if (!options.language.empty()) config.language = LanguageFromCode(options.language);
#ifdef __EMSCRIPTEN__
  // Only a page, not a headless run of the browser build, has no way out of its own.
  config.canQuit = options.headless;
#endif
  return config;
}

// The level scene opens the level that the registry hands over, as the level browser would.
// Returns the scene to start in.
std::string HandOverLevel(const LaunchOptions& options) {
  // A first start gets the examples here: the listing would make an empty folder.
  ExampleLevels::CopyOnFirstStart(ExampleLevels::BundledFiles());
  LevelInventoryManager::LoadMySavedLevels();
  const LevelData level = LevelInventoryManager::GetLevelData(options.level);
  if (!level.sName) {
    throw std::runtime_error("there is no level \"" + options.level + "\" in " +
                             Application::persistentDataPath() + "/myLevels");
  }
  Global::loadLvlData = level;
  Global::loadLvlAsPlay = !options.edit;
  return options.scene.empty() ? kLevelScene : options.scene;
}

bool TimeIsUp(const LaunchOptions& options, double seconds) {
  return options.quitAfter && seconds >= *options.quitAfter - 1e-9;
}

std::optional<Script> LoadScript(const LaunchOptions& options) {
  if (options.script.empty()) return std::nullopt;
  return Script::Load(options.script);
}

// The back end, the engine with its systems and the first scene of one run, as the options say.
struct GameSession {
  GameSession(const LaunchOptions& options, LogFile& log)
      : script(LoadScript(options)),
        platform(options.headless ? SdlPlatform::Mode::Headless : SdlPlatform::Mode::Window),
        engine(ConfigFor(options)) {
    log.Open(Application::persistentDataPath());
    platform.Attach(engine, {options.width, options.height}, kGameName);
    GameStateReport::Register(engine);
    const BuildSettings build = BuildSettings::LoadBundled();
    engine.AddSystem<BuildSettingsDataPrivacy>(build);
    OnlineSettings online = OnlineSettings::FromBuildSettings(build);
    localBackend =
        LocalBackendLauncher::StartIfNeeded(online, *engine.GetSystem<WebRequestSystem>());
    engine.AddSystem<OnlineServices>(std::move(online));
    if (script) runner = &engine.AddSystem<ScriptRunner>(std::move(*script));
    RegisterScenes();
    std::string scene = options.scene.empty() ? kEntryScene : options.scene;
    if (!options.level.empty()) scene = HandOverLevel(options);
    engine.LoadSceneNow(scene);
    if (options.fps) DevTemplates::ShowFramesPerSecond();
  }

  int ExitCode() const {
    if (runner != nullptr && runner->failed()) {
      std::fprintf(stderr, "ledgemaker: %s\n", runner->error().c_str());
      return kScriptFailed;
    }
    return 0;
  }

  std::optional<Script> script;
  SdlPlatform platform;
  // Made before the engine and so gone after it: the engine's web system, which asks it in
  // memory, goes first.
  std::unique_ptr<localbackend::LocalBackendServer> localBackend;
  Engine engine;
  const ScriptRunner* runner = nullptr;
};

// Headless, a finished script ends the run: nothing else could ever give the game input.
void RunHeadless(GameSession& session, const LaunchOptions& options) {
  HeadlessDriver driver(session.engine);
  while (!session.engine.quitRequested() && !TimeIsUp(options, driver.simulatedSeconds())) {
    if (session.runner != nullptr && session.runner->finished()) break;
    driver.Step();
  }
}

#ifdef __EMSCRIPTEN__

// What the browser's storage reports between frames: files that another tab wrote are listed
// in the level browser, and a write that the browser refused is told as a failed save.
class BrowserStorageFollower {
 public:
  BrowserStorageFollower() {
    LevelInventoryManager::keptInMemoryOnly = BrowserStorage::memoryOnly();
  }

  void Follow() {
    if (const int changes = BrowserStorage::changesFromOthers(); changes != changesSeen) {
      changesSeen = changes;
      if (ScreenPlay* browser = FindObjectOfType<ScreenPlay>()) browser->RefreshLevels();
    }
    if (const int failures = BrowserStorage::failedWrites(); failures != failuresSeen) {
      failuresSeen = failures;
      if (LevelSaveNotice* notice = FindObjectOfType<LevelSaveNotice>()) notice->OnLevelNotSaved();
    }
  }

 private:
  int changesSeen = BrowserStorage::changesFromOthers();
  int failuresSeen = BrowserStorage::failedWrites();
};

// The browser runs the frames after main() has returned; the game starts in the first frame
// after the saved data has been loaded.
void RunInBrowser(const LaunchOptions& options) {
  // As long as the page: its frames run after this function has returned.
  static LogFile log;
  BrowserStorage::Mount(ResolveDataPath(options.dataDir, kCompanyName, kGameName));
  FetchWholeFontsWhenNeeded();
  RunBrowserFrames([options, session = std::shared_ptr<GameSession>(),
                    storage = std::optional<BrowserStorageFollower>()](double seconds) mutable {
    try {
      if (!session) {
        if (!BrowserStorage::loaded()) return BrowserFrame::Waiting;
        storage.emplace();
        session = std::make_shared<GameSession>(options, log);
        session->engine.app().urlOpener = OpenInNewTab;
      }
      storage->Follow();
      session->engine.RunFrame(seconds);
      return session->engine.quitRequested() ? BrowserFrame::Last : BrowserFrame::Drawn;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "ledgemaker: %s\n", e.what());
      return BrowserFrame::Last;
    }
  });
}

#endif

}  // namespace

int RunGame(const LaunchOptions& options) {
#ifndef __EMSCRIPTEN__
  // A write past the file-size limit then fails like one on a full disk, and the save says so,
  // instead of the signal ending the game.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  try {
#ifdef __EMSCRIPTEN__
    if (!options.headless) {
      RunInBrowser(options);
      return 0;
    }
#endif
    // Before the engine, which logs as it opens the data folder.
    LogFile log;
    GameSession session(options, log);
    if (options.headless) {
      RunHeadless(session, options);
    } else {
      session.platform.RunRealTime(session.engine,
                                   [&](double seconds) { return TimeIsUp(options, seconds); });
    }
    return session.ExitCode();
  } catch (const ScriptError& e) {
    std::fprintf(stderr, "ledgemaker: %s\n", e.what());
    return kScriptFailed;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ledgemaker: %s\n", e.what());
    return 1;
  }
}

int RunFromCommandLine(const std::vector<std::string>& args) {
  // The scene names are known before --scene is read.
  RegisterScenes();
#ifdef __EMSCRIPTEN__
  const ParsedCommandLine parsed = ParseCommandLine(args, UnknownLanguage::DeviceLanguage);
  if (!parsed.notice.empty()) {
    Debug::LogWarning(parsed.notice);
    ShowPageNotice(parsed.notice);
  }
#else
  const ParsedCommandLine parsed = ParseCommandLine(args);
#endif
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "ledgemaker: %s\n%s", parsed.error.c_str(), CommandLineUsage());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(CommandLineHelp().c_str(), stdout);
    return 0;
  }
  return RunGame(parsed.options);
}

}  // namespace lm
