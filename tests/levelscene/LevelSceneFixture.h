#pragma once

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "content/pieces/PieceIds.h"
#include "content/scenes/levelBase/LevelScreenLayout.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/object/SceneManager.h"
#include "engine/render/Camera.h"
#include "framework/services/Global.h"
#include "framework/services/KTRGameText.h"
#include "framework/services/SceneNames.h"
#include "framework/ui/KTRButton3D.h"
#include "framework/ui/PopUp.h"
#include "levels/LevelText.h"
#include "levelscene/EditHistoryCtrl.h"
#include "levelscene/EditorCameraCtrl.h"
#include "levelscene/LevelCreateManager.h"
#include "levelscene/LevelManager.h"
#include "levelscene/LevelSaveNotice.h"
#include "levelscene/PaletteCtrl.h"
#include "levelscene/ThumbnailCtrl.h"
#include "levelscene/UICtrl.h"
#include "support/EngineTest.h"

namespace lm::test {

struct Placed {
  PieceId id;
  float x;
  float y;
};

// The level text of those pieces.
inline std::string LevelOf(std::initializer_list<Placed> pieces) {
  std::vector<LevelPiece> out;
  for (const Placed& p : pieces)
    out.push_back({static_cast<int32_t>(p.id), {p.x, p.y, 0.0f}});
  return LevelText::Write(out);
}

// Ground from x = -8 to 3 and from 7 to 20 (a gap of three cells between), the start at
// (-6, -2), the end's door at (16, -2).
inline std::string GapLevel() {
  std::vector<LevelPiece> out;
  for (int x = -8; x <= 20; ++x) {
    if (x >= 4 && x <= 6) continue;
    const float fx = static_cast<float>(x);
    out.push_back({static_cast<int32_t>(PieceId::GroundTop), {fx, -3.0f, 0.0f}});
    out.push_back({static_cast<int32_t>(PieceId::GroundFill), {fx, -4.0f, 0.0f}});
  }
  out.push_back({static_cast<int32_t>(PieceId::LevelStart), {-6.0f, -2.0f, 0.0f}});
  out.push_back({static_cast<int32_t>(PieceId::LevelEnd), {16.0f, -2.0f, 0.0f}});
  out.push_back({static_cast<int32_t>(PieceId::Bush), {-3.0f, -2.0f, 0.0f}});
  return LevelText::Write(out);
}

inline EngineConfig Phone(int width, int height,
                          SystemLanguage language = SystemLanguage::English) {
  EngineConfig config;
  config.screenWidth = width;
  config.screenHeight = height;
  config.mobile = true;
  config.language = language;
  return config;
}

// The level scene on a phone, opened with a level handed over as the level browser hands it,
// and driven by touches. "mainMenu" is a stub that leaves an object of that name.
class LevelSceneFixture : public EngineTest {
 protected:
  static constexpr const char* kLevelName = "Test level";

  explicit LevelSceneFixture(EngineConfig config = Phone(1280, 720)) : EngineTest(config) {
    RegisterScenes();
    SceneManager::Register(kMenuScene, [] { CreateGameObject("MainMenuStub"); });
  }
  // A step also lets the editor's saves reach the disk and their outcomes reach the screen, as
  // the time between a player's touches does (the files are written on another thread).
  void Step(int frames = 1) {
    EngineTest::Step(frames);
    if (LevelCreateManager* editor = FindObjectOfType<LevelCreateManager>()) editor->FinishSaves();
  }
  // Opens the level and steps until its texts are shown; a level text of none is a new level.
  void Open(std::optional<std::string> levelText, bool asPlay) {
    Global::loadLvlData = {kLevelName, nullptr, std::nullopt, std::move(levelText)};
    Global::loadLvlAsPlay = asPlay;
    engine().LoadSceneNow("levelBase");
    ASSERT_TRUE(
        driver().StepUntil([] { return Global::gameText && Global::gameText->textLoaded; }, 30));
    Step(2);
  }

  // The level screen's components.
  static UICtrl& Screen() { return *FindObjectOfType<UICtrl>(); }
  static EditorCameraCtrl& EditorCamera() { return *FindObjectOfType<EditorCameraCtrl>(); }
  static PaletteCtrl& Palette() { return *FindObjectOfType<PaletteCtrl>(); }
  static ThumbnailCtrl& Thumbnails() { return *FindObjectOfType<ThumbnailCtrl>(); }
  static EditHistoryCtrl& History() { return *FindObjectOfType<EditHistoryCtrl>(); }
  static LevelSaveNotice& SaveNotice() { return *FindObjectOfType<LevelSaveNotice>(); }
  static LevelManager& Manager() { return *FindObjectOfType<LevelManager>(); }
  static LevelCreateManager& Editor() { return *FindObjectOfType<LevelCreateManager>(); }
  static Camera& LevelCamera() { return *Editor().placementCamera; }
  static Character* Hero() { return Screen().controllingChar.Get(); }
  static glm::vec3 Feet() { return Hero()->transform().position(); }
  static std::string Text(const std::string& id) {
    return Global::gameText->getText("getTextFromID->" + id);
  }
  // The text of the pop-up while it shows, else empty.
  static std::string ShownText(const PopUp& box) {
    return box.gameObject().activeSelf() ? box.text->text : "";
  }

  // The camera that shows the object: the dialogs', the interface's or the level's.
  static const Camera& CameraOf(const GameObject& o) {
    for (Camera* c : Camera::allCameras()) {
      if (c->gameObject().layer() == o.layer()) return *c;
    }
    throw std::runtime_error("no camera shows " + o.name());
  }
  static glm::vec2 Pixel(const Component& on) {
    return glm::vec2(CameraOf(on.gameObject()).WorldToScreenPoint(on.transform().position()));
  }
  static KTRButton3D& Button(const std::string& function) {
    for (KTRButton3D* b : FindObjectsOfType<KTRButton3D>()) {
      if (b->function == function) return *b;
    }
    throw std::runtime_error("no button shown for " + function);
  }

  void Touch(int finger, glm::vec2 at, TouchPhase phase) {
    engine().input().QueueTouch(finger, at, phase);
  }
  void Hold(int finger, const Component& on) { Touch(finger, Pixel(on), TouchPhase::Began); }
  void Lift(int finger, const Component& on) { Touch(finger, Pixel(on), TouchPhase::Ended); }
  // A finger that stays where it went down, whatever moves under it.
  void Tap(const Component& on) {
    const glm::vec2 at = Pixel(on);
    Touch(0, at, TouchPhase::Began);
    Step();
    Touch(0, at, TouchPhase::Ended);
    Step();
  }
  void TapButton(const std::string& function) { Tap(Button(function)); }

  static bool MenuLoaded() { return SceneManager::activeSceneName() == kMenuScene; }
};

}  // namespace lm::test
