// A settings file holding fuzzed bytes: loading it must never crash, must end loaded, and must
// leave a file that loads again to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzFolder.h"
#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "framework/services/Global.h"
#include "framework/services/KTRGameSettings.h"

namespace {

namespace fs = std::filesystem;

struct Setup {
  Setup() {
    lm::EngineConfig config;
    config.dataDir = root.string();
    config.echoLog = false;
    engine = std::make_unique<lm::Engine>(config);
    lm::Global::KTRPersistentDataPath = root.string();
  }
  FuzzFolder folder{"settings"};
  const fs::path root = folder.path();
  std::unique_ptr<lm::Engine> engine;
};

lm::KTRGameSettings* Load() {
  return lm::CreateGameObject("settings")->AddComponent<lm::KTRGameSettings>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Setup setup;
  {
    std::ofstream file(setup.root / "settings.txt", std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  lm::KTRGameSettings* first = Load();
  if (!first->settingsLoaded) std::abort();
  // What was read, written and read again, must stay the same.
  first->SaveSettings();
  const std::string line = first->SettingsLine();
  lm::KTRGameSettings* second = Load();
  if (second->SettingsLine() != line) std::abort();
  lm::Destroy(&first->gameObject());
  lm::Destroy(&second->gameObject());
  setup.engine->RunFrame(0.0);
  return 0;
}
