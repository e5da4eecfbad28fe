#include "content/scenes/loadGame/DemoBoard.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "content/ArtLibrary.h"
#include "content/templates/Colours.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "engine/text/TextMesh.h"
#include "framework/services/KTRText.h"
#include "startup/DemoCaption.h"

namespace lm {
namespace {

using Piece = DemoBoard::Piece;

SpriteRenderer* Place(const Piece& piece, float pixelsPerUnit, Transform* parent,
                      int sortingOrder = 0) {
  GameObject* o = CreateGameObject(std::string(piece.art), parent);
  o->transform().SetLocalPosition({piece.position, 0.0f});
  auto* sr = o->AddComponent<SpriteRenderer>();
  sr->sprite = ArtLibrary::Get(piece.art, pixelsPerUnit, piece.pivot);
  sr->sortingOrder = sortingOrder;
  return sr;
}

void BuildLevel(float ppu) {
  Transform* level = &CreateGameObject("Level")->transform();
  for (int x = -10; x < 10; ++x) {
    const float cx = static_cast<float>(x) + 0.5f;
    Place({"pieces/ground_top", {cx, DemoBoard::kGroundTop - 0.5f}, DemoBoard::kCentre}, ppu,
          level);
    Place({DemoBoard::kGroundFill.art, {cx, DemoBoard::kGroundTop - 1.5f}, DemoBoard::kCentre}, ppu,
          level);
    Place({DemoBoard::kGroundFill.art, {cx, DemoBoard::kGroundTop - 2.5f}, DemoBoard::kCentre}, ppu,
          level);
  }
  const Piece pieces[] = {
      {"pieces/stone_block", {2.5f, -2.5f}, DemoBoard::kCentre},
      {"pieces/stone_block", {3.5f, -2.5f}, DemoBoard::kCentre},
      {"pieces/stone_block", {3.5f, -1.5f}, DemoBoard::kCentre},
      {"pieces/wall_column", {7.5f, -2.5f}, DemoBoard::kCentre},
      {"pieces/wall_column", {7.5f, -1.5f}, DemoBoard::kCentre},
      {"pieces/wall_column", {7.5f, -0.5f}, DemoBoard::kCentre},
      {"pieces/wall_column", {7.5f, 0.5f}, DemoBoard::kCentre},
      {"pieces/start_marker", {-7.5f, DemoBoard::kGroundTop}, DemoBoard::kFeet},
      {"pieces/end_door", {5.5f, DemoBoard::kGroundTop}, DemoBoard::kFeet},
      {"pieces/deco_bush", {-2.5f, DemoBoard::kGroundTop}, DemoBoard::kFeet},
      {"pieces/deco_flowers", {0.5f, DemoBoard::kGroundTop}, DemoBoard::kFeet},
  };
  for (const Piece& p : pieces)
    Place(p, ppu, level);
  // The platform the character's frames stand on.
  for (size_t i = 0; i < DemoBoard::kCharacterFrames.size(); ++i) {
    const float x = DemoBoard::kFramesStart.x + DemoBoard::kFramesStep * static_cast<float>(i);
    Place({"pieces/platform_thin", {x, DemoBoard::kFramesStart.y - 0.15f}, DemoBoard::kCentre}, ppu,
          level);
  }
}

// The character goes through its animations in turn: breathing, a run, a jump, the fall and a
// wall slide, then again from the start.
void Animate(GameObject& character, float ppu) {
  const auto frames = [ppu](std::initializer_list<size_t> indices, int repeats = 1) {
    std::vector<std::shared_ptr<Sprite>> out;
    for (int r = 0; r < repeats; ++r) {
      for (const size_t i : indices) {
        out.push_back(ArtLibrary::Get(DemoBoard::kCharacterFrames[i], ppu, DemoBoard::kFeet));
      }
    }
    return out;
  };
  auto* animator = character.AddComponent<Animator>();
  animator->AddState({"Idle", frames({0, 1}, 2), 0.0f, 2.0f, false, "Run"});
  animator->AddState({"Run", frames({2, 3, 4, 5}, 4), 0.0f, 1.6f, false, "Jump"});
  animator->AddState({"Jump", frames({6}), 0.0f, 0.5f, false, "Fall"});
  animator->AddState({"Fall", frames({7}), 0.0f, 0.5f, false, "WallSlide"});
  animator->AddState({"WallSlide", frames({8}), 0.0f, 0.8f, false, "Idle"});
}

void BuildCharacter(float ppu) {
  GameObject& character =
      Place({DemoBoard::kCharacterFrames[0], {-5.5f, DemoBoard::kGroundTop}, DemoBoard::kFeet}, ppu,
            nullptr, 1)
          ->gameObject();
  character.SetName("Character");
  Animate(character, ppu);
  // Every frame of the set, small, standing on the platform.
  Transform* strip = &CreateGameObject("CharacterFrames")->transform();
  strip->SetLocalScale(glm::vec3(DemoBoard::kFramesScale));
  const float framesPpu = ppu * DemoBoard::kFramesScale;
  for (size_t i = 0; i < DemoBoard::kCharacterFrames.size(); ++i) {
    const glm::vec2 at =
        DemoBoard::kFramesStart + glm::vec2(DemoBoard::kFramesStep * static_cast<float>(i), 0.0f);
    Place({DemoBoard::kCharacterFrames[i], at / DemoBoard::kFramesScale, DemoBoard::kFeet},
          framesPpu, strip, 1);
  }
}

// Labels wrap to the width the camera shows and stand one under the other, each placed by the
// bounds of the one above as soon as that one's text is set.
void BuildLabels(const Camera& camera) {
  const float width = std::min(16.0f, 2.0f * DemoBoard::kCameraSize * camera.aspect() - 1.0f);
  // Narrow (portrait) screens get smaller letters as well as shorter lines.
  const float size = DemoBoard::kLabelSize * std::clamp(width / 12.0f, 0.5f, 1.0f);
  float top = DemoBoard::kLabelsTop;
  for (const std::string_view text : {DemoBoard::kRussian, DemoBoard::kGerman}) {
    auto* label = CreateGameObject("Label")->AddComponent<TextLabel>();
    label->text = std::string(text);
    label->fontSize = size;
    label->color = Colours::kInk;
    label->alignment = TextAlignment::Center;
    label->verticalAlignment = VerticalAlignment::Top;
    label->rectSize = {width, 0.0f};
    label->sortingOrder = 2;
    label->transform().SetPosition({0.0f, top, 0.0f});
    top -= label->textBounds().size().y + DemoBoard::kLabelGap;
  }
}

// A caption in the player's language, fitted to a box over the character frames.
void BuildCaption() {
  SpawnBatch batch;
  GameObject* o = CreateGameObject("Caption");
  o->transform().SetPosition({0.0f, DemoBoard::kCaptionY, 0.0f});
  auto* mesh = o->AddComponent<TextMesh>();
  mesh->characterSize = DemoBoard::kLabelSize;
  mesh->anchor = TextAnchor::MiddleCenter;
  mesh->alignment = TextAlignment::Center;
  mesh->sortingOrder = 2;
  auto* text = o->AddComponent<KTRText>();
  text->textString = "";
  text->textColor = Colours::kInk;
  text->maxCharWidth = 40;
  text->bindToMaxBoxSizeX = true;
  text->maxBoxSizeX = 9.0f;
  o->AddComponent<DemoCaption>()->textId = std::string(DemoBoard::kCaptionId);
}

}  // namespace

void DemoBoard::Build() {
  GameObject* cameraObject = CreateGameObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->orthographicSize = kCameraSize;
  camera->backgroundColor = Colours::kSky;

  const float ppu = ArtLibrary::PixelsPerUnitFor(kCameraSize);
  BuildLevel(ppu);
  BuildCharacter(ppu);
  BuildLabels(*camera);
  BuildCaption();
}

}  // namespace lm
