#include "app/GameStateReport.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/render/Camera.h"
#include "levelscene/LevelManager.h"
#include "levelscene/UICtrl.h"
#include "menus/ScreenPlay.h"
#include "play/Character.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <cstdio>
#endif

namespace lm {
namespace {

// Two decimals, and never "-0.00" for a value that rounds to nothing.
std::string Pair(float x, float y) {
  const auto rounded = [](float v) {
    return std::round(static_cast<double>(v) * 100.0) / 100.0 + 0.0;
  };
  return fmt::format("{:.2f},{:.2f}", rounded(x), rounded(y));
}

int Flag(bool on) {
  return on ? 1 : 0;
}

std::string LevelScene(const UICtrl& ui) {
  std::string out = fmt::format(" mode={}", ui.GetIsCreate() ? "edit" : "play");
  // The editor has no character; a play has one from its start to leaving it.
  if (const Character* hero = ui.controllingChar.Get()) {
    const glm::vec3 feet = hero->moveSRT ? hero->moveSRT->position() : hero->transform().position();
    const bool won = ui.dialogWin && ui.dialogWin->activeSelf();
    out += fmt::format(" character={} grounded={} won={}", Pair(feet.x, feet.y),
                       Flag(hero->GetIsOnGround()), Flag(won));
  }
  const LevelManager* manager = ui.lvlMngr.Get();
  if (manager == nullptr) return out;
  if (const Camera* camera = manager->charFollowCam.Get()) {
    const glm::vec3 at = camera->transform().position();
    const float height = 2.0f * camera->orthographicSize;
    out += fmt::format(" camera={} view={}", Pair(at.x, at.y),
                       Pair(height * camera->aspect(), height));
  }
  const auto pieces = std::count_if(manager->levelAssets.begin(), manager->levelAssets.end(),
                                    [](const Ref<LevelAsset>& piece) { return bool(piece); });
  out += fmt::format(" pieces={}", pieces);
  return out;
}

std::string LevelBrowser(const ScreenPlay& browser) {
  return fmt::format(" levels={}", browser.levelCount());
}

}  // namespace

void GameStateReport::Register(Engine& engine) {
  engine.SetStateReporter(&GameStateReport::Report);
}

std::string GameStateReport::Report() {
  if (const UICtrl* ui = FindObjectOfType<UICtrl>()) return LevelScene(*ui);
  for (const ScreenPlay* browser : FindObjectsOfType<ScreenPlay>()) {
    if (browser->contentParent && browser->contentParent->activeInHierarchy())
      return LevelBrowser(*browser);
  }
  return {};
}

}  // namespace lm

#ifdef __EMSCRIPTEN__

// The page asks for the state line by calling this (web/check.mjs); it reaches the console as
// the game's standard output does.
extern "C" EMSCRIPTEN_KEEPALIVE void lm_print_state() {
  if (!lm::Engine::HasCurrent()) return;
  std::printf("%s\n", lm::Engine::Current().StateLine().c_str());
  std::fflush(stdout);
}

#endif
